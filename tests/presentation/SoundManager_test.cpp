/*
 * Drives a SoundManager inside a simulated presentation world and checks what reaches the driver's
 * audio log and the mixer's parameters. Tests get a manager and registered clips from the fixture,
 * make requests through the static SoundManager calls, and step the world to let frames and track
 * lengths pass. Stored volumes come and go through callbacks handed to PresentationSettings, which
 * a test connects before it creates the manager. The last test builds its own worlds to cover
 * PlayMusic, the component that starts a scene's track.
 */
#include "presentation/PlayMusic.h"
#include "presentation/PresentationWorld.h"
#include "presentation/SoundManager.h"
#include "runtime/AudioSource.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace brixelo {
namespace {

using test::PresentationWorld;

class SoundManagerTest : public ::testing::Test {
protected:
    // Each call adds another manager on a new object, which the replacement test relies on. The
    // step gives the manager a frame to start, so the stored volumes are in the mixer by the time
    // the reference is returned.
    SoundManager& Manager() {
        auto& manager = world.Object("Sound").AddComponent<SoundManager>();
        world.Step();
        return manager;
    }
    // The length matters to the playlist tests alone, where it decides when the next track starts;
    // elsewhere the default will do.
    const rt::AudioClip& Clip(const std::string& name, double seconds = 5) {
        return world.Runtime().GetAudio().AddClip(rt::AudioClip::WithLength(name, seconds));
    }
    // Joins clip and group, as in "boom@FX", so that one comparison checks which sounds started,
    // in which group and in what order.
    std::vector<std::string> Heard() {
        std::vector<std::string> heard;
        for (const auto& sound : world.driver.AudioLog().Started())
            heard.push_back(sound.clip + "@" + sound.group);
        return heard;
    }
    // The result of GetFloat is dereferenced unchecked, so the name must be a parameter the mixer
    // has.
    float Parameter(const char* name) { return *world.Runtime().GetAudio().Mixer().GetFloat(name); }

    PresentationWorld world;
};

// In the first frame "FX" keeps boom and drops step, while "FX Minimal" is counted separately and
// takes step once. The null clip leaves no entry under "UI".
TEST_F(SoundManagerTest, TheFirstSoundOfAFrameWinsPerGroup) {
    Manager();
    const rt::AudioClip& boom = Clip("boom");
    const rt::AudioClip& step = Clip("step");
    SoundManager::PlaySound(&boom, {1, 1}, "FX");
    SoundManager::PlaySound(&step, {1, 1}, "FX");
    SoundManager::PlaySound(&step, {1, 1}, "FX Minimal");
    SoundManager::PlaySound(&step, {1, 1}, "FX Minimal");
    SoundManager::PlaySound(nullptr, {1, 1}, "UI");
    // Ends the frame and so frees the groups again; without it the last "FX" request would be
    // dropped like the second one.
    world.Step();
    SoundManager::PlaySound(&step, {1, 1}, "FX");
    EXPECT_EQ(Heard(), (std::vector<std::string>{"boom@FX", "step@FX Minimal", "step@FX"}));
}

TEST_F(SoundManagerTest, PitchIsDrawnWithinTheRange) {
    Manager();
    const rt::AudioClip& boom = Clip("boom");
    // One sound per frame: without the step, the limit of one sound per group would leave a single
    // entry instead of 20.
    for (int i = 0; i < 20; ++i) {
        SoundManager::PlaySound(&boom, {0.95F, 1.05F}, "FX");
        world.Step();
    }
    const auto& started = world.driver.AudioLog().Started();
    ASSERT_EQ(started.size(), 20U);
    // A set drops equal values, so more than one element proves that the pitch varied without
    // relying on a particular random sequence.
    std::set<float> pitches;
    for (const auto& sound : started) {
        EXPECT_GE(sound.pitch, 0.95F);
        EXPECT_LE(sound.pitch, 1.05F);
        pitches.insert(sound.pitch);
    }
    EXPECT_GT(pitches.size(), 1U) << "the pitch is drawn anew for each sound, not fixed";
}

// The fixture adds no manager by itself, so both the real and the null clip are requested with
// nobody to play them.
TEST_F(SoundManagerTest, WithoutAManagerNothingPlays) {
    SoundManager::PlaySound(&Clip("boom"), {1, 1}, "FX");
    SoundManager::PlaySound(nullptr, {1, 1}, "FX");
    world.Step();
    EXPECT_TRUE(world.driver.AudioLog().Started().empty());
}

TEST_F(SoundManagerTest, VolumesAreStoredClampedAndSetInDecibels) {
    struct Case {
        float amount;
        float stored;
        float decibels;
    };
    // The level is 20 * log10(stored). An amount of 0 is raised to 0.0001, which gives 20 * -4 =
    // -80 dB, because zero has no finite logarithm; 0.5 gives about -6.0206 dB, and 2 is cut to 1,
    // which gives 0 dB.
    const Case cases[] = {{0, 0.0001F, -80}, {0.1F, 0.1F, -20}, {0.5F, 0.5F, -6.0206F}, {1, 1, 0}, {2, 1, 0}};
    // -1 lies outside the stored range, so a store callback that is not called shows up as a
    // failure.
    float music = -1;
    float sfx = -1;
    PresentationSettings::Connect(
        {.storeMusicVolume = [&](float v) { music = v; }, .storeSfxVolume = [&](float v) { sfx = v; }});
    Manager();
    for (const Case& c : cases) {
        SoundManager::SetGlobalMusicVolume(c.amount);
        SoundManager::SetGlobalSFXVolume(c.amount);
        EXPECT_FLOAT_EQ(music, c.stored) << c.amount;
        EXPECT_FLOAT_EQ(sfx, c.stored) << c.amount;
        EXPECT_NEAR(Parameter("Music"), c.decibels, 1e-4) << c.amount;
        EXPECT_NEAR(Parameter("Sound Effects"), c.decibels, 1e-4) << c.amount;
    }
}

TEST_F(SoundManagerTest, StartingAppliesTheStoredVolumesAndPreparesTheMusicSource) {
    // Connected before the manager exists, because the volumes are read as it starts: 0.01 becomes
    // -40 dB and 0.1 becomes -20 dB.
    PresentationSettings::Connect({.musicVolume = [] { return 0.01F; }, .sfxVolume = [] { return 0.1F; }});
    SoundManager& manager = Manager();
    EXPECT_NEAR(Parameter("Music"), -40, 1e-4);
    EXPECT_NEAR(Parameter("Sound Effects"), -20, 1e-4);
    ASSERT_NE(manager.MusicSource()->Output(), nullptr);
    EXPECT_EQ(manager.MusicSource()->Output()->name, "Music");
    // The source has a volume of its own besides the mixer's: it is 0.1 here although the stored
    // music volume is 0.01.
    EXPECT_FLOAT_EQ(manager.MusicSource()->Volume(), 0.1F);
}

// A silenced group still starts its sounds, at volume 0, so the log holds two entries. Both may
// start in one frame because their groups differ, and they are logged without a step.
TEST_F(SoundManagerTest, GroupVolumeSilencesThatGroupOnly) {
    Manager();
    const rt::AudioClip& boom = Clip("boom");
    SoundManager::SetVolume("FX", 0);
    SoundManager::PlaySound(&boom, {1, 1}, "FX");
    SoundManager::PlaySound(&boom, {1, 1}, "UI");
    const auto& started = world.driver.AudioLog().Started();
    ASSERT_EQ(started.size(), 2U);
    EXPECT_FLOAT_EQ(started[0].volume, 0);
    EXPECT_FLOAT_EQ(started[1].volume, 1);
}

TEST_F(SoundManagerTest, ANewManagerReplacesTheOlderOne) {
    SoundManager& first = Manager();
    // Taken while the first manager is alive: the handle turns false once the object is gone,
    // whereas the reference `first` must not be used after the second Manager() call. The whole
    // object goes, not just the component.
    rt::Handle<rt::GameObject> firstObject = rt::HandleOf(&first.Owner());
    SoundManager& second = Manager();
    EXPECT_FALSE(firstObject);
    EXPECT_EQ(SoundManager::Instance(), &second);
}

TEST_F(SoundManagerTest, PlaylistPlaysTheFirstTrackThenLoopsTheSecond) {
    SoundManager& manager = Manager();
    const rt::AudioClip& intro = Clip("intro", 1);
    const rt::AudioClip& theme = Clip("theme", 2);
    const SoundManager::Playlist playlist{&intro, &theme};
    SoundManager::PlayMusic(playlist, false);
    EXPECT_EQ(manager.MusicClipID(), 0);
    // The source loops during the intro already, so the end of the clip would not bring the next
    // track by itself; the manager has to switch.
    EXPECT_TRUE(manager.MusicSource()->Loop());
    // The one-second intro is still current after 49 steps and replaced after 51, which pins the
    // switch to about the fiftieth.
    world.Step(49);
    EXPECT_EQ(manager.MusicSource()->Clip(), &intro);
    world.Step(2);
    EXPECT_EQ(manager.MusicSource()->Clip(), &theme);
    world.Step(500);
    EXPECT_EQ(manager.MusicSource()->Clip(), &theme) << "no further switch: the second track loops";
    // Looping adds no log entry, so a theme that was started again during the 500 steps would
    // appear here as a third one.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"intro@Music", "theme@Music"}));
    EXPECT_TRUE(world.driver.AudioLog().Started().back().loop);
}

TEST_F(SoundManagerTest, TheSamePlaylistDoesNotRestartAndAnEmptyOneIsIgnored) {
    SoundManager& manager = Manager();
    const rt::AudioClip& intro = Clip("intro", 1);
    const rt::AudioClip& theme = Clip("theme", 2);
    SoundManager::PlayMusic({&intro, &theme}, false);
    // The same clips count as the same playlist even though the flag differs, and the empty list
    // leaves the music alone, so the log stays at one start.
    SoundManager::PlayMusic({&intro, &theme}, true);
    SoundManager::PlayMusic({}, false);
    EXPECT_EQ(world.driver.AudioLog().Started().size(), 1U);
    SoundManager::PlayMusic({&theme}, false);
    EXPECT_EQ(manager.MusicSource()->Clip(), &theme);
    // The intro's switch would have come after about 50 steps and added a start of its own. The
    // two-second theme ends after about 100, so the second "theme@Music" is its replay, which is a
    // new start and not a loop.
    world.Step(100);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"intro@Music", "theme@Music", "theme@Music"}))
        << "the switch pending from the first playlist was cancelled; a one-track list replays itself";
}

TEST_F(SoundManagerTest, SceneMusicStaysSilentForEditorLevelsWhenAsked) {
    struct Case {
        bool dontPlayOnEditorRequest;
        bool fromEditor;
        bool plays;
    };
    // Silence needs both flags: the component must ask for it and the level must come from the
    // editor.
    const Case cases[] = {
        {false, false, true}, {false, true, true}, {true, false, true}, {true, true, false}};
    for (const Case& c : cases) {
        // A fresh world per case keeps the audio log and the manager apart from the previous
        // round.
        PresentationWorld local;
        local.Object("Sound").AddComponent<SoundManager>();
        const rt::AudioClip& theme =
            local.Runtime().GetAudio().AddClip(rt::AudioClip::WithLength("theme", 9));
        PlayMusic::openedFromEditor = [&] { return c.fromEditor; };
        // The fields are filled in after the component is added, which works because the track
        // starts in the following step and not on adding.
        auto& music = local.Object("Music").AddComponent<PlayMusic>();
        music.track = {&theme};
        music.dontPlayOnEditorRequest = c.dontPlayOnEditorRequest;
        local.Step();
        EXPECT_EQ(local.driver.AudioLog().Started().size(), c.plays ? 1U : 0U)
            << c.dontPlayOnEditorRequest << c.fromEditor;
    }
}

} // namespace
} // namespace brixelo
