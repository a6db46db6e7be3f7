/*
 * Turns play requests into voices in the runtime's audio model. Play and PlayOneShot both go
 * through Start, which copies the source's current settings into a voice. The source remembers
 * only the id of its main voice; one-shots are reached through the source pointer they carry.
 * Volume and loop changes are pushed to running voices, while a new pitch or output counts from
 * the next start.
 */
#include "runtime/AudioSource.h"

#include "runtime/Runtime.h"

#include <algorithm>

namespace brixelo::rt {

Audio& AudioSource::Model() const {
    return GetRuntime().GetAudio();
}

double AudioSource::Now() const {
    return GetRuntime().Time().Realtime();
}

void AudioSource::SetClip(const AudioClip* clip) {
    if (clip == clip_) return;
    clip_ = clip;
    // Stops only the main voice and forgets its id; one-shots play on.
    Model().StopVoice(std::exchange(mainVoice_, 0));
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    // The voice may have ended and been dropped; then only the flag for the next Play changes.
    if (AudioVoice* voice = Model().FindVoice(mainVoice_)) voice->loop = loop;
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0F, 1.0F);
    Model().SetSourceVolume(*this, volume_);
}

void AudioSource::Play() {
    if (clip_ == nullptr || !IsActiveAndEnabled()) return;
    // Before the first play the id is 0, which matches no voice because ids count up from 1.
    Model().StopVoice(mainVoice_);
    mainVoice_ = Start(*clip_, 1, loop_);
}

void AudioSource::PlayOneShot(const AudioClip* clip, float volumeScale) {
    if (clip == nullptr || !IsActiveAndEnabled()) return;
    Start(*clip, volumeScale, false);
}

uint64_t AudioSource::Start(const AudioClip& clip, float volumeScale, bool loop) {
    AudioVoice voice;
    voice.clip = &clip;
    voice.group = output_;
    voice.source = this;
    voice.pitch = pitch_;
    voice.volumeScale = volumeScale;
    // The scale is also kept in the voice, so SetSourceVolume can redo this product: volume 0.5 at
    // scale 0.8 gives 0.4.
    voice.volume = volume_ * volumeScale;
    voice.loop = loop;
    voice.frame = GetRuntime().Time().FrameCount();
    voice.startTime = Now();
    return Model().StartVoice(voice);
}

void AudioSource::Stop() {
    Model().StopVoicesOf(*this);
    mainVoice_ = 0;
}

bool AudioSource::IsPlaying() const {
    const double now = Now();
    return std::ranges::any_of(Model().Voices(),
                               [&](const AudioVoice& v) { return v.source == this && v.PlayingAt(now); });
}

} // namespace brixelo::rt
