// Checks that every clip and track the game names exists under resources as the WAV format the mixer
// reads, is audible, starts and ends without a click, and that music loops without a seam.
#include "brixelo-sound/ClipNames.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace brixelo::clips {
namespace {

// Seconds takes one sample per frame, which holds for mono only; a rate of 0, left when no format
// chunk was read, gives 0 instead of a division by zero.
struct Wav {
    int sampleRate = 0;
    int channels = 0;
    int bits = 0;
    std::vector<float> samples;
    double Seconds() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0; }
};

// Little-endian, read from the highest byte down: 0x22 0x56 gives 0x56, then 0x5622, which is
// 22050. The cast to uint8_t stops bytes above 0x7F from sign-extending over the higher bits. The
// caller keeps at + count within the string.
uint32_t Read(const std::string& bytes, size_t at, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
    return value;
}

// A file that cannot be opened reads as an empty string and fails the size check, so missing and
// malformed files both come back as nullopt.
std::optional<Wav> Load(std::string_view folder, std::string_view name) {
    const std::string path = std::string(BRIXELO_RESOURCES_DIR) + "/" + std::string(folder) +
                             std::string(name) + std::string(kExtension);
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return std::nullopt;
    Wav wav;
    // Walks the chunks after the 12-byte RIFF header and passes over unknown ids. Fewer than 8
    // bytes left cannot hold a chunk header, so they end the walk.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const uint32_t size = Read(bytes, at + 4, 4);
        const size_t body = at + 8;
        if (body + size > bytes.size()) return std::nullopt;
        if (id == "fmt ") {
            if (Read(bytes, body, 2) != 1) return std::nullopt; // PCM only
            wav.channels = static_cast<int>(Read(bytes, body + 2, 2));
            wav.sampleRate = static_cast<int>(Read(bytes, body + 4, 4));
            wav.bits = static_cast<int>(Read(bytes, body + 14, 2));
        } else if (id == "data" && wav.bits == 16) {
            // Reached only once a format chunk has set 16 bits, so that chunk must come before the
            // data; otherwise samples stays empty.
            for (size_t i = 0; i + 1 < size; i += 2)
                wav.samples.push_back(static_cast<float>(static_cast<int16_t>(Read(bytes, body + i, 2))) /
                                      32768.0F);
        }
        // RIFF pads chunks to an even length without counting the pad byte: a size of 5 moves on
        // by 6.
        at = body + size + (size & 1);
    }
    return wav;
}

float Peak(const Wav& wav) {
    float peak = 0;
    for (float s : wav.samples)
        peak = std::max(peak, std::abs(s));
    return peak;
}

// EXPECT rather than ASSERT, so one run reports each mismatch and the caller carries on.
void ExpectMixerFormat(const Wav& wav, std::string_view name) {
    EXPECT_EQ(wav.channels, 1) << name;
    EXPECT_EQ(wav.bits, 16) << name;
    EXPECT_TRUE(wav.sampleRate == 22050 || wav.sampleRate == 44100) << name;
}

TEST(SoundClips, EveryClipTheGameNamesIsAnAudibleWavWithoutClicks) {
    for (std::string_view name : kSoundClips) {
        const std::optional<Wav> wav = Load(kSoundFolder, name);
        ASSERT_TRUE(wav.has_value()) << name;
        ExpectMixerFormat(*wav, name);
        // Must stop the test here, since front and back below are undefined on an empty vector.
        ASSERT_FALSE(wav->samples.empty()) << name;
        EXPECT_GT(Peak(*wav), 0.2F) << name;
        EXPECT_LT(wav->Seconds(), 3.0) << name;
        EXPECT_LT(std::abs(wav->samples.front()), 0.02F) << name;
        EXPECT_LT(std::abs(wav->samples.back()), 0.02F) << name;
    }
}

TEST(SoundClips, NamesAreUniqueAndTheFolderHoldsNoOtherClips) {
    // The set drops duplicates, so the sizes match only when each name occurs once. It then serves
    // the reverse check: files in the folder that no clip name asks for.
    const std::set<std::string_view> names(kSoundClips.begin(), kSoundClips.end());
    EXPECT_EQ(names.size(), kSoundClips.size());
    const std::filesystem::path folder = std::filesystem::path(BRIXELO_RESOURCES_DIR) / kSoundFolder;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string stem = entry.path().stem().string();
        EXPECT_TRUE(names.contains(stem)) << "no clip is named " << stem;
        EXPECT_EQ(entry.path().extension(), kExtension);
    }
}

TEST(MusicTracks, EveryTrackIsAMinuteOrMoreAndLoopsWithoutASeam) {
    for (std::string_view name : kMusicTracks) {
        const std::optional<Wav> wav = Load(kMusicFolder, name);
        ASSERT_TRUE(wav.has_value()) << name;
        ExpectMixerFormat(*wav, name);
        EXPECT_GE(wav->Seconds(), 60.0) << name;
        EXPECT_GT(Peak(*wav), 0.5F) << name;
        // Across the loop point the wave moves no more than it does anywhere else.
        float largestStep = 0;
        // The limit comes from the track itself: if neighbours differ by at most 0.1, ending on
        // 0.3 and starting on 0.25 passes, while starting on 0.1 fails.
        for (size_t i = 1; i < wav->samples.size(); ++i)
            largestStep = std::max(largestStep, std::abs(wav->samples[i] - wav->samples[i - 1]));
        EXPECT_LE(std::abs(wav->samples.front() - wav->samples.back()), largestStep) << name;
    }
}

} // namespace
} // namespace brixelo::clips
