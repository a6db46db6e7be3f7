// The audio model: clips, the mixer, and the voices that audio sources started. Backends read it: a
// device backend mixes the playing voices, the headless one records the starts.
#pragma once

#include "runtime/AudioClip.h"
#include "runtime/AudioMixer.h"
#include "runtime/Subscription.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brixelo::rt {

class AudioSource;

// One sound playing on a source.
struct AudioVoice {
    uint64_t id = 0;
    const AudioClip* clip = nullptr;
    const AudioMixerGroup* group = nullptr; // null: straight to the output
    const AudioSource* source = nullptr;    // identity only
    float pitch = 1;
    float volumeScale = 1; // the one-shot's own scale
    float volume = 1;      // source volume × volumeScale
    bool loop = false;
    int64_t frame = 0;    // the rendered frame it started in
    double startTime = 0; // real seconds

    // Non-looping voices end after the clip's length at their pitch; a pitch of 0 holds them.
    bool PlayingAt(double now) const;
};

class Audio {
public:
    using ClipLoader = std::function<std::optional<AudioClip>(const std::string& name)>;

    Audio() = default;
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    AudioMixer& Mixer() { return mixer_; }
    const AudioMixer& Mixer() const { return mixer_; }

    // Clips live as long as the model. Adding a name again replaces the data, keeping the address.
    const AudioClip& AddClip(AudioClip clip);
    const AudioClip* FindClip(const std::string& name) const;
    // A known clip, else one from the backend's loader; null when neither has it.
    const AudioClip* LoadClip(const std::string& name);
    void SetClipLoader(ClipLoader loader) { loader_ = std::move(loader); }

    // Voices, for audio sources.
    uint64_t StartVoice(AudioVoice voice);
    void StopVoice(uint64_t id);
    AudioVoice* FindVoice(uint64_t id);
    void StopVoicesOf(const AudioSource& source);
    void SetSourceVolume(const AudioSource& source, float volume);

    // Voices started and not yet stopped or found finished.
    const std::vector<AudioVoice>& Voices() const { return voices_; }
    // Called with every voice as it starts.
    [[nodiscard]] Subscription OnVoiceStarted(std::function<void(const AudioVoice&)> callback) {
        return started_.Add(std::move(callback));
    }

private:
    AudioMixer mixer_;
    std::vector<std::unique_ptr<AudioClip>> clips_;
    ClipLoader loader_;
    std::vector<AudioVoice> voices_;
    uint64_t nextVoiceId_ = 1;
    CallbackList<const AudioVoice&> started_;
};

} // namespace brixelo::rt
