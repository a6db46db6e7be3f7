/*
 * Resamples voices to the device's rate and sums them into one block. Mix passes over voices that
 * cannot sound, MixOne adds the others one at a time, and the finished sum is clamped once.
 * Samples are added to what the block already holds, so the caller must fill it with silence
 * first.
 */
#include "platform/sdl/VoiceMixer.h"

#include <algorithm>
#include <cmath>

namespace brixelo::platform {

namespace {

// The sample of `channel` at whole frame `frame`; past the end a looping clip wraps, another holds its
// last frame.
float SampleAt(const ClipSamples& clip, int64_t frame, int channel, bool loop) {
    const int64_t frames = clip.Frames();
    // With 10 frames, frame 10 reads frame 0 when looping, which blends the loop's seam, and frame
    // 9 otherwise.
    if (frame >= frames) frame = loop ? frame % frames : frames - 1;
    return clip.samples[static_cast<size_t>(frame * clip.channels + channel)];
}

} // namespace

float VoiceMixer::VoiceGain(const rt::AudioVoice& voice, const rt::AudioMixer& mixer) {
    return std::max(0.0F, voice.volume) * mixer.GroupGain(voice.group);
}

void VoiceMixer::Mix(std::span<MixVoice> voices, std::span<float> out, int channels, int sampleRate) {
    if (channels <= 0 || sampleRate <= 0) return;
    for (MixVoice& voice : voices)
        if (!voice.finished && voice.pitch != 0 && voice.clip && voice.clip->Frames() > 0)
            MixOne(voice, out, channels, sampleRate);
    // Clamping waits for all voices, so that loud ones of opposite sign can still cancel out.
    for (float& sample : out)
        sample = std::clamp(sample, -1.0F, 1.0F);
}

void VoiceMixer::MixOne(MixVoice& voice, std::span<float> out, int channels, int sampleRate) {
    const ClipSamples& clip = *voice.clip;
    const auto frames = static_cast<double>(clip.Frames());
    // A negative pitch plays forwards at its size.
    const double step = std::abs(voice.pitch) * clip.sampleRate / sampleRate;
    const size_t outFrames = out.size() / static_cast<size_t>(channels);
    for (size_t i = 0; i < outFrames; ++i) {
        // The end is noticed only when another frame is needed: a voice that runs out exactly with
        // the block is marked finished by the next call.
        if (voice.position >= frames) {
            if (!voice.loop) {
                voice.finished = true;
                return;
            }
            // Keeps the overshoot, so a loop stays in time: position 10.5 of 10 frames goes on at
            // 0.5.
            voice.position = std::fmod(voice.position, frames);
        }
        const auto whole = static_cast<int64_t>(voice.position);
        const auto fraction = static_cast<float>(voice.position - static_cast<double>(whole));
        for (int c = 0; c < channels; ++c) {
            // A mono clip feeds every output channel; a stereo clip on a mono output gives only
            // its first channel.
            const int source = c % clip.channels;
            const float a = SampleAt(clip, whole, source, voice.loop);
            const float b = SampleAt(clip, whole + 1, source, voice.loop);
            out[i * static_cast<size_t>(channels) + static_cast<size_t>(c)] +=
                (a + (b - a) * fraction) * voice.gain;
        }
        voice.position += step;
    }
}

} // namespace brixelo::platform
