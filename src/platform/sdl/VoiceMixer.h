// The sound mixing of the SDL backend, free of any device: voices that read float samples at their own
// rate and pitch (linear interpolation between neighbouring samples), each at its gain, summed into an
// interleaved output block and clamped. The device callback calls it; tests call it directly.
#pragma once

#include "runtime/Audio.h"
#include "runtime/AudioMixer.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace brixelo::platform {

// Interleaved float samples of one clip, shared between the loader and the voices that play it.
struct ClipSamples {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<float> samples;

    int64_t Frames() const { return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0; }
};

struct MixVoice {
    uint64_t id = 0;
    std::shared_ptr<const ClipSamples> clip;
    double position = 0; // in clip frames
    float pitch = 1;
    float gain = 1;
    bool loop = false;
    bool finished = false;
};

class VoiceMixer {
public:
    // The voice's loudness: its own volume times the gain of its group's decibel parameter.
    static float VoiceGain(const rt::AudioVoice& voice, const rt::AudioMixer& mixer);

    // Adds every voice into `out` (`channels` interleaved samples per frame at `sampleRate`), advancing
    // each voice; a voice at pitch 0 holds, silent. A voice that reaches the end of its clip without looping
    // is marked finished. The sum is clamped to [-1, 1].
    static void Mix(std::span<MixVoice> voices, std::span<float> out, int channels, int sampleRate);

private:
    static void MixOne(MixVoice& voice, std::span<float> out, int channels, int sampleRate);
};

} // namespace brixelo::platform
