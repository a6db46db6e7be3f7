/*
 * Keeps the clip store and the list of sounding voices. A source fills in a voice and hands it to
 * StartVoice, which numbers it, stores it and tells the subscribers; later calls reach it by id or
 * by source. No voice is advanced over time: whether one has ended is worked out from its start
 * time when asked.
 */
#include "runtime/Audio.h"

#include <algorithm>
#include <cmath>

namespace brixelo::rt {

bool AudioVoice::PlayingAt(double now) const {
    // Tested first, so a pitch of 0 never reaches the division below.
    if (loop || pitch == 0) return true;
    if (clip == nullptr) return false;
    // The sign of the pitch does not matter: a 3-second clip at 1.5 or -1.5 ends after 2 seconds.
    return now < startTime + clip->LengthSeconds() / std::abs(pitch);
}

const AudioClip& Audio::AddClip(AudioClip clip) {
    auto found = std::ranges::find_if(clips_, [&](const auto& c) { return c->name == clip.name; });
    // Assigns into the existing object, so pointers to the clip stay good and see the new data.
    if (found != clips_.end()) return **found = std::move(clip);
    clips_.push_back(std::make_unique<AudioClip>(std::move(clip)));
    return *clips_.back();
}

const AudioClip* Audio::FindClip(const std::string& name) const {
    auto found = std::ranges::find_if(clips_, [&](const auto& c) { return c->name == name; });
    return found == clips_.end() ? nullptr : found->get();
}

const AudioClip* Audio::LoadClip(const std::string& name) {
    if (const AudioClip* known = FindClip(name)) return known;
    if (!loader_) return nullptr;
    std::optional<AudioClip> loaded = loader_(name);
    if (!loaded) return nullptr;
    // Stored under the requested name, whatever the loader called it, so the next request finds it
    // without loading.
    loaded->name = name;
    return &AddClip(std::move(*loaded));
}

uint64_t Audio::StartVoice(AudioVoice voice) {
    // Finished voices are dropped here, so the list stays as long as what is audible.
    std::erase_if(voices_, [&](const AudioVoice& v) { return !v.PlayingAt(voice.startTime); });
    voice.id = nextVoiceId_++;
    voices_.push_back(voice);
    // Subscribers get the local copy, which stays valid even if a callback starts or stops voices.
    started_.Notify(voice);
    return voice.id;
}

void Audio::StopVoice(uint64_t id) {
    std::erase_if(voices_, [id](const AudioVoice& v) { return v.id == id; });
}

AudioVoice* Audio::FindVoice(uint64_t id) {
    auto found = std::ranges::find(voices_, id, &AudioVoice::id);
    // Points into the vector, so use it before the next start or stop.
    return found == voices_.end() ? nullptr : &*found;
}

void Audio::StopVoicesOf(const AudioSource& source) {
    std::erase_if(voices_, [&](const AudioVoice& v) { return v.source == &source; });
}

void Audio::SetSourceVolume(const AudioSource& source, float volume) {
    for (AudioVoice& v : voices_)
        if (v.source == &source) v.volume = volume * v.volumeScale;
}

} // namespace brixelo::rt
