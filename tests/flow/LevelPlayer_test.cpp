// The headless play driver: a level stored from memory plays to its end, a restart plays it again from
// the same start (and from the level file as it is then), and a level that cannot be read is the load's
// result.
#include "flow/LevelLoader.h"
#include "flow/LevelPlayer.h"
#include "platform/headless/HeadlessDriver.h"
#include "runtime/FileSystem.h"
#include "storage/FileHelper.h"
#include "storage/Level.h"
#include "support/Corridor.h"
#include "support/TempDir.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace brixelo {
namespace {

constexpr rt::Vec2 kRight{1, 0};
constexpr int kStepLimit = 400;

using test::Corridor;

LevelPlayer::Snapshot PlayRightToTheEnd(LevelPlayer& player) {
    while (player.GetResult() == LevelPlayer::Result::Playing && player.StepsRun() < kStepLimit)
        player.Step(kRight);
    return player.TakeSnapshot();
}

class LevelPlayerTest : public testing::Test {
protected:
    test::TempDir root;
    platform::HeadlessDriver driver{root.Path()};
    LevelPlayer player{driver.Runtime()};
};

TEST_F(LevelPlayerTest, PlaysALevelToItsEndAndARestartPlaysItAgainFromTheStart) {
    const auto loaded = player.LoadLevel(Corridor(), "corridor", kRight);
    ASSERT_TRUE(loaded) << loaded.error;
    EXPECT_EQ(player.TakeSnapshot().player, rt::Vec2(1, 1));

    const LevelPlayer::Snapshot first = PlayRightToTheEnd(player);
    ASSERT_EQ(first.result, LevelPlayer::Result::Won);
    EXPECT_EQ(first.moves, 2);
    EXPECT_EQ(first.diamonds, 1);
    ASSERT_TRUE(first.score.has_value());

    // Straight after the load, while the loader still uncovers the screen.
    ASSERT_TRUE(player.LoadLevel(Corridor(), "corridor", kRight));
    const auto restarted = player.Restart(kRight);
    ASSERT_TRUE(restarted) << restarted.error;
    EXPECT_EQ(player.StepsRun(), 0);
    EXPECT_EQ(player.GetResult(), LevelPlayer::Result::Playing);
    EXPECT_EQ(player.TakeSnapshot().player, rt::Vec2(1, 1));
    const LevelPlayer::Snapshot second = PlayRightToTheEnd(player);
    EXPECT_EQ(second.step, first.step);
    EXPECT_EQ(second.moves, first.moves);
    EXPECT_EQ(second.ticks, first.ticks);
    EXPECT_EQ(second.blocks, first.blocks);
}

TEST_F(LevelPlayerTest, ARestartReadsTheLevelFileAgainWhenItChanged) {
    ASSERT_TRUE(player.LoadLevel(Corridor(), "corridor"));
    const LevelPlayer::BlockEntry diamond{2, 1, static_cast<int32_t>(BlockType::Pickup), 0};
    const LevelPlayer::BlockEntry sand{2, 1, static_cast<int32_t>(BlockType::Sand), 0};
    const auto before = player.TakeSnapshot().blocks;
    ASSERT_EQ(std::count(before.begin(), before.end(), diamond), 1);

    // The editor saves over the level between two attempts.
    Level::Data changed = Corridor().ToData();
    for (size_t i = 0; i < changed.type->size(); ++i)
        if ((*changed.x)[i] == 2 && (*changed.y)[i] == 1)
            (*changed.type)[i] = static_cast<int32_t>(BlockType::Sand);
    ASSERT_TRUE(rt::fs::WriteAtomic(
        FileHelper::LevelFilePath(LevelPlayer::kStoredCategory, LevelPlayer::kStoredCollection, "corridor"),
        FileHelper::EncodeLevel(changed)));
    ASSERT_TRUE(player.Restart());
    const auto blocks = player.TakeSnapshot().blocks;
    EXPECT_EQ(std::count(blocks.begin(), blocks.end(), diamond), 0);
    EXPECT_EQ(std::count(blocks.begin(), blocks.end(), sand), 1);
}

TEST_F(LevelPlayerTest, ALevelThatCannotBeReadIsTheLoadsResult) {
    const auto missing = player.Load({"Nowhere", "Nothing", false, "Editor", EDataPath::PersistentData,
                                      LevelLoader::kCoreScene, rt::LoadMode::Single});
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.error, LevelLoader::FailureText("Nowhere", ObtainFileResult::Empty));

    const auto noFile = player.LoadFile(root.Path() + "/none.bytes");
    EXPECT_FALSE(noFile);
    EXPECT_EQ(noFile.error, "cannot open level \"" + root.Path() + "/none.bytes\"");

    // The player is still usable after a failure.
    const auto loaded = player.LoadLevel(Corridor(), "corridor");
    EXPECT_TRUE(loaded) << loaded.error;
}

} // namespace
} // namespace brixelo
