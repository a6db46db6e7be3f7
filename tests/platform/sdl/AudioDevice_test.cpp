/*
 * Builds small WAV files in a temporary folder and loads them by bare name through the audio
 * device. The same clip is loaded once without a device, where it keeps its own format, and once
 * with one, where it is converted to the preferred format. Missing and malformed files must give
 * no clip.
 */
#include "platform/headless/DirectoryResources.h"
#include "platform/sdl/AudioDevice.h"
#include "support/TempDir.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace brixelo::platform {
namespace {

// Appends the lowest `bytes` bytes of value, least significant first, as WAV headers and samples
// need: 22050 is 0x5622, so four bytes come out as 22 56 00 00.
void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A 16-bit PCM WAV of `frames` mono frames at `rate`.
std::vector<uint8_t> Wav(int rate, int frames) {
    std::vector<uint8_t> wav = {'R', 'I', 'F', 'F'};
    // The RIFF size counts everything after this field: 4 for "WAVE", 24 for the format chunk, 8
    // for the data chunk's header, then two bytes per frame. For 2205 frames that is 36 + 4410 =
    // 4446.
    PutLe(wav, 36 + static_cast<uint32_t>(frames) * 2, 4);
    for (char c : std::string("WAVEfmt "))
        wav.push_back(static_cast<uint8_t>(c));
    PutLe(wav, 16, 4);
    PutLe(wav, 1, 2); // PCM
    PutLe(wav, 1, 2); // mono
    PutLe(wav, static_cast<uint32_t>(rate), 4);
    // Bytes per second: one channel of two bytes, so 44100 at a rate of 22050. The frame size and
    // the bits per sample that follow must agree with it.
    PutLe(wav, static_cast<uint32_t>(rate) * 2, 4);
    PutLe(wav, 2, 2);
    PutLe(wav, 16, 2);
    for (char c : std::string("data"))
        wav.push_back(static_cast<uint8_t>(c));
    PutLe(wav, static_cast<uint32_t>(frames) * 2, 4);
    for (int i = 0; i < frames; ++i)
        PutLe(wav, static_cast<uint16_t>(i % 2 == 0 ? 8000 : -8000), 2);
    return wav;
}

class AudioDeviceTest : public testing::Test {
protected:
    void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a clip is loaded. It creates no folders; tests that use a subfolder make it first.
        std::ofstream(dir.Path() + "/" + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    test::TempDir dir;
    DirectoryResources resources{dir.Path()};
};

TEST_F(AudioDeviceTest, WithoutADeviceClipsKeepTheirFormatAndLength) {
    std::filesystem::create_directories(dir.Path() + "/Sounds");
    Write("Sounds/Dig.wav", Wav(22050, 2205));
    AudioDevice device(resources, false);
    EXPECT_FALSE(device.HasDevice());
    const auto clip = device.LoadClip("Dig");
    ASSERT_TRUE(clip.has_value());
    EXPECT_EQ(clip->sampleRate, 22050);
    EXPECT_EQ(clip->channels, 1);
    EXPECT_EQ(clip->frames, 2205);
    // 2205 frames at 22050 per second is exactly a tenth of a second.
    EXPECT_DOUBLE_EQ(clip->LengthSeconds(), 0.1);
}

TEST_F(AudioDeviceTest, OnADeviceClipsTakeItsFormatAndKeepTheirLength) {
    std::filesystem::create_directories(dir.Path() + "/Music");
    Write("Music/Theme.wav", Wav(22050, 2205));
    AudioDevice device(resources, true);
    if (!device.HasDevice()) GTEST_SKIP() << "no audio device, not even SDL's dummy one";
    const auto clip = device.LoadClip("Theme");
    ASSERT_TRUE(clip.has_value());
    EXPECT_EQ(clip->sampleRate, AudioDevice::kPreferredRate);
    EXPECT_EQ(clip->channels, AudioDevice::kPreferredChannels);
    // Conversion to another rate may round the number of frames, so the length is allowed to
    // differ by two milliseconds.
    EXPECT_NEAR(clip->LengthSeconds(), 0.1, 0.002);
}

TEST_F(AudioDeviceTest, MissingOrBrokenSoundsLoadAsNothing) {
    // Starts with the right tag but ends inside the four-byte size that should follow it.
    Write("Broken.wav", {'R', 'I', 'F', 'F', 1, 2, 3});
    AudioDevice device(resources, false);
    EXPECT_FALSE(device.LoadClip("Missing").has_value());
    EXPECT_FALSE(device.LoadClip("Broken").has_value());
    EXPECT_FALSE(device.LoadClip("../Dig").has_value());
}

} // namespace
} // namespace brixelo::platform
