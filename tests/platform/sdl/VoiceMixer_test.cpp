/*
 * Mixes short clips into small buffers and compares the samples. Mix reads each voice at a step
 * set by its pitch and clip rate, adds the voices at their gains and clamps the sum; the playing
 * position and the finished flag stay in the voices, so consecutive calls continue one another.
 * VoiceGain is checked separately, as the product of a voice's volume and its group's level. The
 * helpers default to a rate of 100 for clip and device, which makes one clip sample last one
 * output frame at pitch 1.
 */
#include "platform/sdl/VoiceMixer.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace brixelo::platform {
namespace {

// Samples of a clip with two channels are interleaved, left and right in turn.
std::shared_ptr<const ClipSamples> Clip(std::vector<float> samples, int rate = 100, int channels = 1) {
    return std::make_shared<ClipSamples>(ClipSamples{rate, channels, std::move(samples)});
}

MixVoice Voice(std::shared_ptr<const ClipSamples> clip, float pitch = 1, float gain = 1, bool loop = false) {
    MixVoice voice;
    voice.clip = std::move(clip);
    voice.pitch = pitch;
    voice.gain = gain;
    voice.loop = loop;
    return voice;
}

// Takes the voices by reference because mixing advances them; a second call with the same vector
// plays the next block.
std::vector<float> MixMono(std::vector<MixVoice>& voices, size_t frames, int rate = 100) {
    std::vector<float> out(frames, 0.0F);
    VoiceMixer::Mix(voices, out, 1, rate);
    return out;
}

void ExpectSamples(const std::vector<float>& actual, const std::vector<float>& expected) {
    // A fatal failure leaves this helper before the loop could index past the shorter vector.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-6) << "sample " << i;
}

// The step per frame is the pitch's magnitude times clip rate over device rate. Pitch 1.5 reads
// positions 0, 1.5, 3 and 4.5, and the ramp gives 0.15 halfway between 0.1 and 0.2. A negative
// pitch still plays forwards.
TEST(VoiceMixerTest, PitchResamplesByLinearInterpolation) {
    struct Case {
        float pitch;
        int clipRate;
        std::vector<float> expected;
    };
    // A ramp 0, 0.1, ... 0.7 at the device's rate of 100 unless the clip has its own.
    const Case cases[] = {
        {1, 100, {0, 0.1F, 0.2F, 0.3F}},
        {2, 100, {0, 0.2F, 0.4F, 0.6F}},
        {0.5F, 100, {0, 0.05F, 0.1F, 0.15F}},
        {1.5F, 100, {0, 0.15F, 0.3F, 0.45F}},
        {-2, 100, {0, 0.2F, 0.4F, 0.6F}},
        // A clip at half the device's rate plays at its own speed: every sample lasts two frames.
        {1, 50, {0, 0.05F, 0.1F, 0.15F}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << ", clip rate " << c.clipRate);
        std::vector<MixVoice> voices{
            Voice(Clip({0, 0.1F, 0.2F, 0.3F, 0.4F, 0.5F, 0.6F, 0.7F}, c.clipRate), c.pitch)};
        ExpectSamples(MixMono(voices, 4), c.expected);
    }
}

TEST(VoiceMixerTest, VoicesGoOnWhereTheLastBlockStopped) {
    std::vector<MixVoice> voices{Voice(Clip({0, 0.1F, 0.2F, 0.3F, 0.4F, 0.5F}), 1.5F)};
    ExpectSamples(MixMono(voices, 2), {0, 0.15F});
    // The first block read positions 0 and 1.5, so this one starts at 3, not at the clip's
    // beginning.
    ExpectSamples(MixMono(voices, 2), {0.3F, 0.45F});
}

TEST(VoiceMixerTest, AVoiceEndsWithItsClipUnlessItLoops) {
    std::vector<MixVoice> once{Voice(Clip({0.5F, 0.25F}))};
    ExpectSamples(MixMono(once, 4), {0.5F, 0.25F, 0, 0});
    EXPECT_TRUE(once[0].finished);
    std::vector<MixVoice> looped{Voice(Clip({0.5F, 0.25F}), 1, 1, true)};
    ExpectSamples(MixMono(looped, 5), {0.5F, 0.25F, 0.5F, 0.25F, 0.5F});
    EXPECT_FALSE(looped[0].finished);
}

TEST(VoiceMixerTest, VoicesAddUpAtTheirGainsAndTheSumIsClamped) {
    std::vector<MixVoice> voices{Voice(Clip({0.5F, 0.5F, -0.5F}), 1, 0.5F),
                                 Voice(Clip({0.2F, 0.9F, -0.9F}), 1, 1)};
    // 0.5 * 0.5 + 0.2 = 0.45; the next sums are 0.25 + 0.9 = 1.15 and its negative, which are cut
    // to 1 and -1.
    ExpectSamples(MixMono(voices, 3), {0.45F, 1, -1});
}

TEST(VoiceMixerTest, AHeldVoiceIsSilentAndStays) {
    // Pitch 0 would read the sample 0.5 for ever; the voice adds nothing instead, and is not
    // marked as finished.
    std::vector<MixVoice> voices{Voice(Clip({0.5F, 0.5F}), 0)};
    ExpectSamples(MixMono(voices, 3), {0, 0, 0});
    EXPECT_FALSE(voices[0].finished);
}

TEST(VoiceMixerTest, MonoClipsFillEveryOutputChannel) {
    std::vector<MixVoice> voices{Voice(Clip({0.25F, 0.5F})), Voice(Clip({0.1F, -0.1F, 0.2F, -0.2F}, 100, 2))};
    std::vector<float> out(4, 0.0F);
    VoiceMixer::Mix(voices, out, 2, 100);
    // The mono sample goes to both sides of a frame: 0.25 + 0.1 and 0.25 - 0.1, then 0.5 + 0.2 and
    // 0.5 - 0.2.
    ExpectSamples(out, {0.35F, 0.15F, 0.7F, 0.3F});
}

TEST(VoiceMixerTest, GainIsTheVoiceVolumeTimesItsGroupsDecibels) {
    rt::AudioMixer mixer;
    // Decibels turn into a factor as 10^(dB / 20), so -6.0206 halves the volume. The lowest level
    // counts as full silence, not as a tiny factor.
    mixer.SetFloat(rt::mixer::kSoundEffectsVolume, -6.0206F);
    mixer.SetFloat(rt::mixer::kMusicVolume, rt::AudioMixer::kMinDecibels);
    struct Case {
        std::string_view group;
        float volume;
        float gain;
    };
    const Case cases[] = {
        {rt::mixer::kFx, 1, 0.5F},
        {rt::mixer::kUi, 0.5F, 0.25F},
        {rt::mixer::kFxMinimal, 0.8F, 0.4F},
        {rt::mixer::kMusic, 1, 0},
        {"", 0.7F, 0.7F},
        {rt::mixer::kFx, -1, 0},
    };
    for (const Case& c : cases) {
        rt::AudioVoice voice;
        // A voice without a group keeps its own volume; a negative volume gives a gain of 0.
        voice.group = c.group.empty() ? nullptr : mixer.FindGroup(c.group);
        voice.volume = c.volume;
        EXPECT_NEAR(VoiceMixer::VoiceGain(voice, mixer), c.gain, 1e-4) << "group \"" << c.group << "\"";
    }
}

} // namespace
} // namespace brixelo::platform
