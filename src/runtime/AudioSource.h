// A component that plays clips on one mixer group: its own clip (optionally looping) and one-shots
// over it, at its volume and pitch. Disabling or destroying it silences it.
#pragma once

#include "runtime/Audio.h"
#include "runtime/Component.h"

#include <cstdint>

namespace brixelo::rt {

class AudioSource final : public Component {
public:
    const AudioClip* Clip() const { return clip_; }
    // A new clip stops the one playing.
    void SetClip(const AudioClip* clip);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop);
    float Volume() const { return volume_; }
    // Clamped to [0, 1]; applies to what is playing too.
    void SetVolume(float volume);
    float Pitch() const { return pitch_; }
    // Applies to the sounds started from now on.
    void SetPitch(float pitch) { pitch_ = pitch; }
    const AudioMixerGroup* Output() const { return output_; }
    void SetOutput(const AudioMixerGroup* group) { output_ = group; }

    // Plays the source's clip from the start, replacing the previous play of it. Only while active.
    void Play();
    // Plays `clip` once over whatever the source is playing. Only while active.
    void PlayOneShot(const AudioClip* clip, float volumeScale = 1);
    void Stop();
    // Whether anything started by this source is still sounding.
    bool IsPlaying() const;

protected:
    void OnDisable() override { Stop(); }

private:
    uint64_t Start(const AudioClip& clip, float volumeScale, bool loop);
    Audio& Model() const;
    double Now() const;

    const AudioClip* clip_ = nullptr;
    const AudioMixerGroup* output_ = nullptr;
    bool loop_ = false;
    float volume_ = 1;
    float pitch_ = 1;
    uint64_t mainVoice_ = 0;
};

} // namespace brixelo::rt
