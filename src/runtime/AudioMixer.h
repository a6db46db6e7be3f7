// The mixer: named output groups, each attenuated by one exposed volume parameter in decibels.
// The game's layout: "FX", "FX Minimal" and "UI" follow "Sound Effects"; "Music" follows "Music".
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace brixelo::rt {

namespace mixer {
inline constexpr std::string_view kFx = "FX";
inline constexpr std::string_view kFxMinimal = "FX Minimal";
inline constexpr std::string_view kUi = "UI";
inline constexpr std::string_view kMusic = "Music";
inline constexpr std::string_view kMusicVolume = "Music";
inline constexpr std::string_view kSoundEffectsVolume = "Sound Effects";
} // namespace mixer

struct AudioMixerGroup {
    std::string name;
    std::string volumeParameter; // "" when the group is never attenuated
};

class AudioMixer {
public:
    // Volume parameters live in this range; the floor is silence.
    static constexpr float kMinDecibels = -80;
    static constexpr float kMaxDecibels = 20;

    // The game's groups and parameters, every parameter at 0 dB.
    AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Exact name match; the first group of that name.
    const AudioMixerGroup* FindGroup(std::string_view name) const;
    const std::deque<AudioMixerGroup>& Groups() const { return groups_; }

    // False when no parameter of that name is exposed. Values are clamped to the parameter range.
    bool SetFloat(std::string_view parameter, float decibels);
    std::optional<float> GetFloat(std::string_view parameter) const;

    // The linear gain the group applies; 1 for no group (straight to the output).
    float GroupGain(const AudioMixerGroup* group) const;

    static float DecibelsToGain(float decibels);

private:
    struct Parameter {
        std::string name;
        float decibels = 0;
    };
    const Parameter* FindParameter(std::string_view name) const;

    std::deque<AudioMixerGroup> groups_; // a deque, so sources can keep pointers to groups
    std::deque<Parameter> parameters_;
};

} // namespace brixelo::rt
