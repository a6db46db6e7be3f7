// Writes mono 16-bit PCM WAV files.
#pragma once

#include "Synth.h"

#include <string>

namespace brixelo::sound {

// Samples are clamped to [-1, 1] and rounded; false when the file cannot be written.
bool WriteWav(const std::string& path, const Buffer& samples, int sampleRate = kSampleRate);

} // namespace brixelo::sound
