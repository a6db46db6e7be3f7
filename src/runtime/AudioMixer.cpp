/*
 * Turns a group's volume parameter into a linear gain. SetFloat stores clamped decibels under a
 * parameter name; GroupGain goes from the group to its parameter and converts the value at each
 * call. Groups that name the same parameter therefore change together, with nothing to update in
 * the groups themselves.
 */
#include "runtime/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace brixelo::rt {

namespace {
// A template so that const and mutable containers share one search: the result is a pointer to the
// element, const when the container is.
template <class Parameters>
auto FindNamed(Parameters& parameters, std::string_view name) -> decltype(&*parameters.begin()) {
    auto found = std::ranges::find_if(parameters, [&](const auto& p) { return p.name == name; });
    return found == parameters.end() ? nullptr : &*found;
}
} // namespace

AudioMixer::AudioMixer() {
    // Only the names are given, so each level keeps its default of 0.
    parameters_ = {{std::string(mixer::kMusicVolume)}, {std::string(mixer::kSoundEffectsVolume)}};
    const std::string effects(mixer::kSoundEffectsVolume);
    groups_ = {
        {std::string(mixer::kFx), effects},
        {std::string(mixer::kFxMinimal), effects},
        {std::string(mixer::kUi), effects},
        {std::string(mixer::kMusic), std::string(mixer::kMusicVolume)},
    };
}

const AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
    return FindNamed(groups_, name);
}

const AudioMixer::Parameter* AudioMixer::FindParameter(std::string_view name) const {
    return FindNamed(parameters_, name);
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    Parameter* found = FindNamed(parameters_, parameter);
    if (found == nullptr) return false;
    found->decibels = std::clamp(decibels, kMinDecibels, kMaxDecibels);
    return true;
}

std::optional<float> AudioMixer::GetFloat(std::string_view parameter) const {
    const Parameter* found = FindParameter(parameter);
    if (found == nullptr) return std::nullopt;
    return found->decibels;
}

float AudioMixer::GroupGain(const AudioMixerGroup* group) const {
    if (group == nullptr) return 1;
    const Parameter* parameter = FindParameter(group->volumeParameter);
    // A group whose parameter is not found plays unattenuated instead of going silent.
    return parameter == nullptr ? 1 : DecibelsToGain(parameter->decibels);
}

float AudioMixer::DecibelsToGain(float decibels) {
    // The formula would still give 0.0001 at -80, so the floor is turned into exact silence here.
    if (decibels <= kMinDecibels) return 0;
    // Every 20 dB is a factor of ten: -20 gives 0.1, 0 gives 1 and 20 gives 10.
    return std::pow(10.0F, decibels / 20.0F);
}

} // namespace brixelo::rt
