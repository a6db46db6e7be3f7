// A sound: its name, format and samples. The headless backend needs only the name and the length;
// a device backend fills the samples when it loads the clip.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace brixelo::rt {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    int channels = 1;
    int64_t frames = 0;         // samples per channel
    std::vector<float> samples; // interleaved; empty when only the length is known

    double LengthSeconds() const { return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0; }

    static AudioClip WithLength(std::string name, double seconds, int sampleRate = 44100) {
        return {std::move(name), sampleRate, 1, static_cast<int64_t>(seconds * sampleRate), {}};
    }
    static AudioClip FromSamples(std::string name, int sampleRate, int channels, std::vector<float> samples) {
        const auto frames = channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0;
        return {std::move(name), sampleRate, channels, frames, std::move(samples)};
    }
};

} // namespace brixelo::rt
