/*
 * Checks mixer levels and the life of playing sounds without a sound device. A source passes its
 * clips to the runtime's audio model, where each playing sound is a voice, and the mixer turns a
 * decibel parameter into the gain of the source's group. Tests read the voices for what sounds now
 * and the headless backend's log for what was started and in which frame. Time moves only when the
 * driver steps, so the end of a sound can be placed between two frames.
 */
#include "platform/headless/HeadlessDriver.h"
#include "runtime/AudioSource.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace brixelo::rt {
namespace {

using platform::HeadlessDriver;

struct GainCase {
    float decibels;
    float gain;
};
// GoogleTest finds this by its name and uses it to show the parameter in its messages.
void PrintTo(const GainCase& c, std::ostream* out) {
    *out << c.decibels << " dB";
}

class DecibelGainTest : public testing::TestWithParam<GainCase> {};

TEST_P(DecibelGainTest, GroupsFollowTheirParameter) {
    AudioMixer mixer;
    ASSERT_TRUE(mixer.SetFloat(mixer::kSoundEffectsVolume, GetParam().decibels));
    for (auto group : {mixer::kFx, mixer::kFxMinimal, mixer::kUi})
        EXPECT_NEAR(mixer.GroupGain(mixer.FindGroup(group)), GetParam().gain, 1e-4F) << group;
    // Music has a parameter of its own, so it keeps full gain while the sound effects change.
    EXPECT_FLOAT_EQ(mixer.GroupGain(mixer.FindGroup(mixer::kMusic)), 1);
}

// The gain is 10 to the power of dB / 20: -20 gives 0.1, and 40 is first cut to 20 and gives 10.
INSTANTIATE_TEST_SUITE_P(Decibels, DecibelGainTest,
                         testing::Values(GainCase{0, 1}, GainCase{-6.0206F, 0.5F}, GainCase{-20, 0.1F},
                                         GainCase{20.0F * std::log10(0.0001F),
                                                  0}, // the lowest volume is silence
                                         GainCase{-200, 0}, GainCase{40, 10})); // clamped to [-80, 20]

TEST(AudioMixerTest, OnlyTheTwoExposedParametersExist) {
    AudioMixer mixer;
    EXPECT_TRUE(mixer.SetFloat(mixer::kMusicVolume, -10));
    EXPECT_EQ(mixer.GetFloat(mixer::kMusicVolume), -10);
    EXPECT_EQ(mixer.GetFloat(mixer::kSoundEffectsVolume), 0);
    // An unknown name is refused and reads back as no value, which differs from the 0 of a
    // parameter that was not set.
    EXPECT_FALSE(mixer.SetFloat("Master", -10));
    EXPECT_EQ(mixer.GetFloat("Master"), std::nullopt);
    // Group names have to match whole; the beginning of "FX Minimal" finds nothing.
    EXPECT_EQ(mixer.FindGroup("FX Min"), nullptr);
    EXPECT_EQ(mixer.FindGroup("FX")->name, "FX");
    EXPECT_FLOAT_EQ(mixer.GroupGain(nullptr), 1);
}

class AudioSourceTest : public testing::Test {
protected:
    AudioSource& MakeSource(std::string_view group) {
        auto& source = driver.Runtime().CreateObject("sound").AddComponent<AudioSource>();
        source.SetOutput(Model().Mixer().FindGroup(group));
        return source;
    }
    Audio& Model() { return driver.Runtime().GetAudio(); }

    test::TempDir dir;
    HeadlessDriver driver{dir.Path()};
};

TEST_F(AudioSourceTest, TheHeadlessBackendRecordsEveryStart) {
    const AudioClip& dig = Model().AddClip(AudioClip::WithLength("dig", 0.2));
    AudioSource& source = MakeSource(mixer::kFxMinimal);
    source.SetVolume(0.5F);
    // Frames count from 0, so after three steps the one-shot falls in frame 3, and after one more
    // step Play falls in frame 4.
    driver.Step(3);
    source.SetPitch(1.02F);
    source.PlayOneShot(&dig, 0.8F);
    source.PlayOneShot(nullptr);
    driver.Step();
    source.SetClip(&dig);
    source.SetLoop(true);
    source.Play();

    const auto& started = driver.AudioLog().Started();
    ASSERT_EQ(started.size(), 2U);
    EXPECT_EQ(started[0].clip, "dig");
    EXPECT_EQ(started[0].group, "FX Minimal");
    EXPECT_FLOAT_EQ(started[0].pitch, 1.02F);
    // The source's volume times the one-shot's own: 0.5 * 0.8 = 0.4. The one-shot without a clip
    // left no entry, so the log holds two starts.
    EXPECT_FLOAT_EQ(started[0].volume, 0.4F);
    EXPECT_FALSE(started[0].loop);
    EXPECT_EQ(started[0].frame, 3);
    EXPECT_TRUE(started[1].loop);
    EXPECT_EQ(driver.AudioLog().StartedInFrame(4).size(), 1U);
}

TEST_F(AudioSourceTest, AOneShotEndsAfterItsLengthAtItsPitch) {
    const AudioClip& boom = Model().AddClip(AudioClip::WithLength("boom", 0.5));
    AudioSource& source = MakeSource(mixer::kFx);
    source.SetPitch(2);
    source.PlayOneShot(&boom);
    driver.Step(12, 0.02); // 0.24 s
    EXPECT_TRUE(source.IsPlaying());
    driver.Step(1, 0.02); // 0.26 s > 0.5 s / 2
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, PlayReplacesItsClipWhileOneShotsOverlap) {
    const AudioClip& music = Model().AddClip(AudioClip::WithLength("music", 10));
    const AudioClip& other = Model().AddClip(AudioClip::WithLength("other", 10));
    const AudioClip& click = Model().AddClip(AudioClip::WithLength("click", 10));
    AudioSource& source = MakeSource(mixer::kMusic);
    source.SetClip(&music);
    source.Play();
    source.PlayOneShot(&click);
    // Playing again replaces the source's own voice but leaves the one-shot alone, so there are
    // two voices and not three.
    source.Play();
    EXPECT_EQ(Model().Voices().size(), 2U);
    source.SetClip(&other); // a new clip silences the old one
    ASSERT_EQ(Model().Voices().size(), 1U);
    EXPECT_EQ(Model().Voices()[0].clip, &click);
    // A change of the source's volume reaches a one-shot that is already sounding.
    source.SetVolume(0.1F);
    EXPECT_FLOAT_EQ(Model().Voices()[0].volume, 0.1F);
}

TEST_F(AudioSourceTest, ADisabledSourceIsSilentAndCannotPlay) {
    const AudioClip& loop = Model().AddClip(AudioClip::WithLength("loop", 1));
    AudioSource& source = MakeSource(mixer::kMusic);
    source.SetClip(&loop);
    source.SetLoop(true);
    source.Play();
    driver.Step(100);
    EXPECT_TRUE(source.IsPlaying());
    // Disabling removes the voice at once, without a step, and the Play that follows adds neither
    // a voice nor a log entry.
    source.SetEnabled(false);
    EXPECT_TRUE(Model().Voices().empty());
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(driver.AudioLog().Started().size(), 1U);
}

TEST_F(AudioSourceTest, ClipsAreLoadedOnceThroughTheBackendLoader) {
    int loads = 0;
    Model().SetClipLoader([&](const std::string& name) -> std::optional<AudioClip> {
        ++loads;
        if (name != "win") return std::nullopt;
        // 16000 samples in two channels are 8000 per channel, one second at 8000 Hz. The clip
        // comes without a name and gets the one it was asked for by.
        return AudioClip::FromSamples("", 8000, 2, std::vector<float>(16000, 0.0F));
    });
    const AudioClip* win = Model().LoadClip("win");
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->name, "win");
    EXPECT_DOUBLE_EQ(win->LengthSeconds(), 1.0);
    EXPECT_EQ(Model().LoadClip("win"), win);
    EXPECT_EQ(Model().LoadClip("missing"), nullptr);
    // One call for "win" and one for "missing"; the second request for "win" returned the same
    // clip without asking the loader.
    EXPECT_EQ(loads, 2);
}

} // namespace
} // namespace brixelo::rt
