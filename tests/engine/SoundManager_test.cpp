/*
 * Plays clips through the static SoundManager call and counts the voices that result, with a
 * manager in the world and without one.
 */
#include "presentation/SoundManager.h"
#include "runtime/GameObject.h"
#include "runtime/Runtime.h"
#include "support/GridWorld.h"

#include <gtest/gtest.h>

namespace brixelo {
namespace {

TEST(SoundManagerTest, AtMostOneSoundPerGroupPerFrame) {
    test::GridWorld world;
    rt::Runtime& runtime = world.Runtime();
    runtime.CreateObject("Sound").AddComponent<SoundManager>();
    const rt::AudioClip& a = runtime.GetAudio().AddClip(rt::AudioClip::WithLength("a", 5));
    const rt::AudioClip& b = runtime.GetAudio().AddClip(rt::AudioClip::WithLength("b", 5));
    SoundManager::PlaySound(&a, {1, 1}, "FX");
    SoundManager::PlaySound(&b, {1, 1}, "FX");
    // Another group has its own allowance, so this one plays although "FX" is already used up in
    // this frame.
    SoundManager::PlaySound(&b, {0.5F, 0.5F}, "FX Minimal");
    SoundManager::PlaySound(nullptr, {1, 1}, "UI");
    const auto& voices = runtime.GetAudio().Voices();
    // Four calls leave two voices: the second "FX" sound is dropped, and the null clip is passed
    // over.
    ASSERT_EQ(voices.size(), 2U);
    EXPECT_EQ(voices[0].clip, &a);
    EXPECT_EQ(voices[1].group->name, "FX Minimal");
    EXPECT_FLOAT_EQ(voices[1].pitch, 0.5F);
    // One step opens a new frame, and with it "FX" may sound again. The two earlier clips are long
    // enough to be still playing, which makes three.
    world.Step();
    SoundManager::PlaySound(&b, {1, 1}, "FX");
    EXPECT_EQ(runtime.GetAudio().Voices().size(), 3U);
}

TEST(SoundManagerTest, WithoutAManagerNothingPlays) {
    test::GridWorld world;
    const rt::AudioClip& a = world.Runtime().GetAudio().AddClip(rt::AudioClip::WithLength("a", 5));
    SoundManager::PlaySound(&a, {1, 1}, "FX");
    EXPECT_TRUE(world.Runtime().GetAudio().Voices().empty());
}

} // namespace
} // namespace brixelo
