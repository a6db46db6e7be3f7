/*
 * Builds the whole WAV image in memory, a 44-byte header followed by the samples, and hands it to
 * the stream in one write, with every number going through one little-endian helper.
 */
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace brixelo::sound {

namespace {

void Put(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

} // namespace

bool WriteWav(const std::string& path, const Buffer& samples, int sampleRate) {
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out its own tag and size field, so 44 - 8 = 36.
    Put(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    Put(out, 16, 4);
    Put(out, 1, 2); // PCM
    Put(out, 1, 2); // mono
    Put(out, static_cast<uint32_t>(sampleRate), 4);
    Put(out, static_cast<uint32_t>(sampleRate) * 2, 4);
    Put(out, 2, 2);
    Put(out, 16, 2);
    out += "data";
    Put(out, dataBytes, 4);
    for (float s : samples) {
        // Clamping first keeps the product within int16_t: 1 gives 32767, -1 gives -32767.
        const auto value = static_cast<int16_t>(std::lround(std::clamp(s, -1.0F, 1.0F) * 32767.0F));
        Put(out, static_cast<uint16_t>(value), 2);
    }
    std::ofstream file(path, std::ios::binary);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(file);
}

} // namespace brixelo::sound
