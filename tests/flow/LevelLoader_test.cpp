/*
 * Drives the level loader through whole loads in a headless world: a test writes level files,
 * issues a request, steps frames until the load settles, then reads the recorded port calls, the
 * grid and the block pools. Block pointers and the creation counter tell a reused block from a new
 * one, while the ordered call list shows how often the screen was covered and with which settings.
 * Parameterised suites cover unreadable files and the answer about the next level. A level file
 * has to be written before the frames that read it.
 */
#include "LoaderWorld.h"
#include "flow/LevelLoader.h"
#include "runtime/Log.h"
#include "support/CaseNames.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace brixelo {
namespace {

using test::PrintTo;

using test::CaseName;
using test::Cell;
using test::LoaderWorld;
using ::testing::ElementsAre;

// Four entries but three blocks: the test catalogue has no template for the player, so the counts
// below expect 3. The spider's variant 1 differs from the default 0, which shows that variants
// reach the block.
const std::vector<Cell> kSmallLevel = {{0, 0, BlockType::Wall},
                                       {1, 0, BlockType::Sand},
                                       {2, 0, BlockType::Spider, 1},
                                       {3, 3, BlockType::Player}};

TEST(LevelLoaderTest, LoadFadesLoadsTheScenesAndSpawnsEveryEntry) {
    LoaderWorld world;
    world.WriteLevel("One", kSmallLevel);

    // Load only starts the work and returns; the scenes and blocks appear during the frames that
    // Settle steps.
    EXPECT_TRUE(LevelLoader::Load(LoaderWorld::Request("One")));
    EXPECT_TRUE(LevelLoader::IsLoading());
    ASSERT_TRUE(world.Settle());

    // ElementsAre compares the whole list in order, so an extra, missing or swapped port call
    // fails here.
    EXPECT_THAT(world.ports.calls, ElementsAre("order 100", "hide 0.25", "display 0.35", "volume FX 1.00",
                                               "volume FX Minimal 1.00"));
    EXPECT_NE(world.Runtime().Scenes().GetSceneByName("Level Loader"), nullptr);
    EXPECT_NE(world.Runtime().Scenes().GetSceneByName("Core"), nullptr);
    // Core is loaded beside the loader's scene, which stays the active one.
    EXPECT_EQ(world.Runtime().Scenes().ActiveScene()->Name(), "Level Loader");
    ASSERT_NE(world.At(2, 0), nullptr);
    EXPECT_TRUE(world.At(2, 0)->CompareType(BlockType::Spider));
    EXPECT_EQ(world.At(2, 0)->GetVariant(), 1);
    EXPECT_EQ(world.ActiveBlocks().size(), 3U);
    EXPECT_EQ(LevelLoader::Current().level, "One");
    EXPECT_EQ(LevelLoader::LevelAuthor(), "Tester");
    EXPECT_EQ(LevelLoader::Current().collection, "Tests");
}

TEST(LevelLoaderTest, TwoEntriesAtOneCellSpawnTwoBlocks) {
    LoaderWorld world;
    world.WriteLevel("Stacked", {{4, 4, BlockType::Wall}, {4, 4, BlockType::Sand}});
    ASSERT_TRUE(world.LoadAndSettle("Stacked"));
    EXPECT_EQ(world.ActiveBlocks().size(), 2U);
    // The grid keeps the first one registered there.
    EXPECT_TRUE(world.At(4, 4)->CompareType(BlockType::Wall));
}

TEST(LevelLoaderTest, RestartReusesTheBlocksOfThePreviousAttempt) {
    LoaderWorld world;
    world.WriteLevel("One", kSmallLevel);
    ASSERT_TRUE(world.LoadAndSettle("One"));
    // Pointers are kept, not just counts: equal pointers after the restart prove that the same
    // objects came back, in the same order within the pool container.
    const std::vector<Block*> first = world.PooledBlocks();
    const std::vector<Block*> cells = {world.At(0, 0), world.At(1, 0), world.At(2, 0)};
    ASSERT_EQ(world.created, 3);

    LevelLoader::Restart();
    ASSERT_TRUE(world.Settle());

    EXPECT_EQ(world.created, 3);
    EXPECT_EQ(world.PooledBlocks(), first);
    EXPECT_EQ(world.ActiveBlocks().size(), 3U);
    EXPECT_EQ((std::vector<Block*>{world.At(0, 0), world.At(1, 0), world.At(2, 0)}), cells);
}

// Three blocks of one kind are interchangeable to their pool, so the counts alone would not notice
// a swap. Comparing pointers by cell does: the wall from x = 0 has to return to x = 0, not to x =
// 2.
TEST(LevelLoaderTest, RestartHandsEveryBlockBackToItsOwnCell) {
    LoaderWorld world;
    world.WriteLevel("Walls", {{0, 0, BlockType::Wall}, {1, 0, BlockType::Wall}, {2, 0, BlockType::Wall}});
    ASSERT_TRUE(world.LoadAndSettle("Walls"));
    const std::vector<Block*> cells = {world.At(0, 0), world.At(1, 0), world.At(2, 0)};

    LevelLoader::Restart();
    ASSERT_TRUE(world.Settle());

    EXPECT_EQ((std::vector<Block*>{world.At(0, 0), world.At(1, 0), world.At(2, 0)}), cells);
}

TEST(LevelLoaderTest, ALargerLevelCreatesOnlyTheBlocksItNeedsInAddition) {
    LoaderWorld world;
    world.WriteLevel("One", kSmallLevel);
    world.WriteLevel("Two", {{0, 0, BlockType::Wall}, {5, 0, BlockType::Wall}, {6, 0, BlockType::Wall}});
    ASSERT_TRUE(world.LoadAndSettle("One"));
    ASSERT_TRUE(world.LoadAndSettle("Two"));
    // One wall came from the pool, two are new; the sand and the spider wait in theirs.
    EXPECT_EQ(world.created, 5);
    // Of the five blocks created so far, three walls are in play and two blocks of other kinds are
    // idle.
    EXPECT_EQ(world.ActiveBlocks().size(), 3U);
    EXPECT_EQ(LevelLoader::InactiveObjects(BlockType::Sand).size(), 1U);
    EXPECT_EQ(LevelLoader::InactiveObjects(BlockType::Spider).size(), 1U);
}

TEST(LevelLoaderTest, LeavingALevelReturnsItsBlocksAndTheLastReturnedIsReusedFirst) {
    LoaderWorld world;
    world.WriteLevel("One", kSmallLevel);
    ASSERT_TRUE(world.LoadAndSettle("One"));
    Block* sand = world.At(1, 0);
    ASSERT_NE(sand, nullptr);

    // Going to the scene manager directly leaves out Load and its fades, so two frames are enough
    // to see the blocks return.
    world.Runtime().Scenes().LoadSceneAsync("Core Replay");
    world.Step(2);
    EXPECT_TRUE(world.ActiveBlocks().empty());
    EXPECT_EQ(LevelLoader::InactiveObjects(BlockType::Sand), std::vector<Block*>{sand});

    // A block that leaves play returns at once; the next spawn of its kind takes it.
    world.Runtime().Scenes().LoadSceneAsync("Level Loader");
    world.Step(5);
    ASSERT_NE(world.At(1, 0), nullptr);
    // Deactivating the owner is what returns the block. No frame is stepped before the pool is
    // read, so the return has to happen within this call.
    world.At(0, 0)->Owner().SetActive(false);
    // The back of the inactive list is the block returned last, and the spawn at (7, 7) has to
    // take that one.
    Block* wall = LevelLoader::InactiveObjects(BlockType::Wall).back();
    LevelLoader::SpawnBlockGlobal({7, 7, 0}, 0, BlockType::Wall, 0);
    EXPECT_EQ(world.At(7, 7), wall);
}

TEST(LevelLoaderTest, QuittingLeavesTheBlocksWhereTheyAre) {
    LoaderWorld world;
    world.WriteLevel("One", kSmallLevel);
    ASSERT_TRUE(world.LoadAndSettle("One"));
    // The scene change below is the one that empties the level in the test above; after the quit
    // notice the same change leaves all three blocks active.
    LevelLoader::Instance()->OnApplicationQuit();
    world.Runtime().Scenes().LoadSceneAsync("Core Replay");
    world.Step(2);
    EXPECT_EQ(world.ActiveBlocks().size(), 3U);
}

TEST(LevelLoaderTest, ASecondCoreRequestStartsAfterTheFirstAndAReplayRequestIsDropped) {
    LoaderWorld world;
    world.WriteLevel("One", kSmallLevel);
    world.WriteLevel("Two", {{9, 9, BlockType::Wall}});
    ASSERT_TRUE(LevelLoader::Load(LoaderWorld::Request("One")));
    // A few frames in, the first load is still running, which is what makes the next two requests
    // compete with it.
    world.Step(3);

    // False means "not started now", not "refused": this Core request is kept and runs later,
    // while the replay request below also gets false but never runs.
    EXPECT_FALSE(LevelLoader::Load(LoaderWorld::Request("Two")));
    EXPECT_FALSE(LevelLoader::Load(LoaderWorld::Request("One", "Core Replay")));
    EXPECT_EQ(LevelLoader::Current().level, "One");

    // The first load finishes, then the queued one runs: two covers, two uncovers, no replay order.
    for (int i = 0; i < 400 && LevelLoader::Current().level != "Two"; ++i)
        world.Step();
    EXPECT_EQ(LevelLoader::Current().level, "Two");
    ASSERT_TRUE(world.Settle());
    EXPECT_THAT(world.ports.calls, ElementsAre("order 100", "hide 0.25", "display 0.35", "volume FX 1.00",
                                               "volume FX Minimal 1.00", "order 100", "hide 0.25",
                                               "display 0.35", "volume FX 1.00", "volume FX Minimal 1.00"));
    EXPECT_NE(world.At(9, 9), nullptr);
    // Level Two has a single wall at (9, 9), so an occupied (0, 0) would be a leftover of level
    // One.
    EXPECT_EQ(world.At(0, 0), nullptr);
}

TEST(LevelLoaderTest, ReplayLoadsAdditivelyQuietlyAndBehind) {
    LoaderWorld world;
    world.WriteLevel("One", kSmallLevel);
    // An empty scene standing for whatever is open when a replay starts. Request asks for additive
    // mode with "Core Replay", so this scene must still be loaded at the end.
    world.Runtime().Scenes().Register("Main Menu", [](rt::Scene&) {});
    ASSERT_TRUE(world.driver.LoadScene("Main Menu"));
    ASSERT_TRUE(LevelLoader::Load(LoaderWorld::Request("One", "Core Replay")));
    ASSERT_TRUE(world.Settle());
    // The same sequence as a normal load, but with sorting order 1 instead of 100 and both volume
    // groups at 0.
    EXPECT_THAT(world.ports.calls, ElementsAre("order 1", "hide 0.25", "display 0.35", "volume FX 0.00",
                                               "volume FX Minimal 0.00"));
    EXPECT_NE(world.Runtime().Scenes().GetSceneByName("Main Menu"), nullptr);
    EXPECT_NE(world.Runtime().Scenes().GetSceneByName("Core Replay"), nullptr);
    EXPECT_EQ(world.ActiveBlocks().size(), 3U);
}

TEST(LevelLoaderTest, KindWithoutTemplateIsLoggedAndSkipped) {
    LoaderWorld world;
    std::vector<std::string> errors;
    // The sink writes into errors by reference, so errors is declared first and outlives it.
    rt::Log::SinkScope sink([&](rt::LogLevel level, std::string_view text) {
        if (level == rt::LogLevel::Error) errors.emplace_back(text);
    });
    world.WriteLevel("Odd", {{0, 0, BlockType::Bomb},
                             {1, 0, BlockType::Wall},
                             {2, 0, static_cast<BlockType>(42)},
                             {3, 0, BlockType::None}});
    ASSERT_TRUE(world.LoadAndSettle("Odd"));
    // A known kind is reported by name and an unknown one by number; the None entry is skipped
    // without an error.
    EXPECT_THAT(errors, ElementsAre("No block template for type Bomb.", "No block template for type 42."));
    EXPECT_EQ(world.ActiveBlocks().size(), 1U);
}

// Numbers from a file are untrusted: the extremes of int32 as types and as coordinates load without
// overflow, the unknown types are skipped and the cells beyond the placeable range are dropped.
TEST(LevelLoaderTest, ExtremeNumbersInALevelAreSkippedNotOverflowed) {
    LoaderWorld world;
    std::vector<std::string> errors;
    rt::Log::SinkScope sink([&](rt::LogLevel level, std::string_view text) {
        if (level == rt::LogLevel::Error) errors.emplace_back(text);
    });
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    world.WriteLevel("Extremes", {{0, 0, static_cast<BlockType>(kMax)},
                                  {1, 0, static_cast<BlockType>(kMin)},
                                  {kMax, 0, BlockType::Wall},
                                  {0, kMin, BlockType::Sand},
                                  {2, 0, BlockType::Wall}});
    ASSERT_TRUE(world.LoadAndSettle("Extremes"));
    // Just the two unknown types are logged as errors. The wall at the largest x and the sand at
    // the smallest y are dropped without one, which leaves the wall at (2, 0).
    EXPECT_THAT(errors, ElementsAre("No block template for type 2147483647.",
                                    "No block template for type -2147483648."));
    ASSERT_EQ(world.ActiveBlocks().size(), 1U);
    EXPECT_NE(world.At(2, 0), nullptr);
}

TEST(LevelLoaderTest, AreaFillSpawnsThroughTheLoader) {
    LoaderWorld world;
    world.WriteLevel("One", {{0, 0, BlockType::Wall}});
    ASSERT_TRUE(world.LoadAndSettle("One"));
    // The fill reaches from x = -1 to x = 1 around the centre. The wall already at (0, 0) keeps
    // its cell, so sand goes only where the grid is free.
    BlockManager::FillArea({0, 0}, 1, 0, BlockType::Sand, 0);
    ASSERT_NE(world.At(-1, 0), nullptr);
    EXPECT_TRUE(world.At(-1, 0)->CompareType(BlockType::Sand));
    EXPECT_TRUE(world.At(0, 0)->CompareType(BlockType::Wall));
    EXPECT_NE(world.At(1, 0), nullptr);
}

// The bytes become the level file unchanged, and reason is the part of the window text that
// follows the common "Failed to load" sentence.
struct FailureCase {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* reason;
};

class LevelLoaderFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(LevelLoaderFailureTest, UnreadableLevelShowsTheWindowAndLeadsToTheMenu) {
    LoaderWorld world;
    world.WriteLevel("Good", kSmallLevel);
    // A good level comes first so that there are blocks in play; otherwise the later check for no
    // active blocks would prove nothing.
    ASSERT_TRUE(world.LoadAndSettle("Good"));
    world.WriteRaw("Bad", GetParam().bytes);
    world.ports.calls.clear();

    // Load accepts the request even though the file is bad: the failure shows up while loading, in
    // the window, and not in the return value.
    ASSERT_TRUE(world.LoadAndSettle("Bad"));

    EXPECT_EQ(world.ports.windowText, std::string("Failed to load level \"Bad\". ") + GetParam().reason);
    EXPECT_TRUE(world.ports.windowConfirmOnly);
    EXPECT_TRUE(world.ActiveBlocks().empty());
    EXPECT_TRUE(BlockManager::Instance()->IsPaused());
    // Calling an empty std::function throws, so the test stops here if the window was given no
    // callback. The call below plays the part of the confirming player.
    ASSERT_TRUE(world.ports.windowAnswer);
    world.ports.windowAnswer(true);
    EXPECT_EQ(world.ports.calls.back(), "main menu");
}

constexpr const char* kDamaged = "The level file is damaged and cannot be read.";

// Compresses properly but holds an object without any cell arrays, so it gets past decompression,
// unlike the Corrupt bytes, and must still count as damaged. It runs when the parameters are
// generated, before a test has built its LoaderWorld.
std::vector<uint8_t> NoArrays() {
    return FileHelper::Compress(std::vector<uint8_t>{'{', '}'});
}

// A file of zero bytes is reported as not found rather than as damaged.
INSTANTIATE_TEST_SUITE_P(Files, LevelLoaderFailureTest,
                         ::testing::Values(FailureCase{"Corrupt", {1, 2, 3, 4}, kDamaged},
                                           FailureCase{"Empty", {}, "The level could not be found."},
                                           FailureCase{"WithoutCells", NoArrays(), kDamaged}),
                         CaseName<FailureCase>);

struct NextCase {
    const char* name;
    const char* level;
    bool editor;
    bool manifest;
    LevelLoader::NextLevelState expected;
};

class NextLevelStateTest : public ::testing::TestWithParam<NextCase> {};

TEST_P(NextLevelStateTest, Answers) {
    LoaderWorld world;
    const NextCase& c = GetParam();
    // WriteLevel comes before SetOrder because it creates the manifest that SetOrder changes.
    // Without this block the collection has no manifest at all.
    if (c.manifest) {
        for (const char* name : {"A", "B", "C"})
            world.WriteLevel(name, {});
        world.SetOrder({"A", "B", "C"});
    }
    LoadRequest request = LoaderWorld::Request(c.level);
    request.editorRequest = c.editor;
    // No frame is stepped, so the answer has to follow from the request and the manifest alone;
    // level "Z" needs no file for that.
    ASSERT_TRUE(LevelLoader::Load(request));
    EXPECT_EQ(LevelLoader::GetNextLevelState(), c.expected);
}

using State = LevelLoader::NextLevelState;
// The editor flag outranks the position: "C" is last and would give GameDone, yet an editor
// request gives IsEditor. A level that is not listed, or a missing manifest, counts as the end of
// the game.
INSTANTIATE_TEST_SUITE_P(Cases, NextLevelStateTest,
                         ::testing::Values(NextCase{"First", "A", false, true, State::NextLevel},
                                           NextCase{"Middle", "B", false, true, State::NextLevel},
                                           NextCase{"Last", "C", false, true, State::GameDone},
                                           NextCase{"NotInManifest", "Z", false, true, State::GameDone},
                                           NextCase{"EditorLast", "C", true, true, State::IsEditor},
                                           NextCase{"EditorWithoutManifest", "A", true, false,
                                                    State::IsEditor},
                                           NextCase{"NoManifest", "A", false, false, State::GameDone}),
                         CaseName<NextCase>);

TEST(LevelLoaderTest, LoadNextAdvancesAndStopsAtTheEnd) {
    LoaderWorld world;
    world.WriteLevel("A", {{0, 0, BlockType::Wall}});
    world.WriteLevel("B", {{1, 1, BlockType::Sand}});
    world.SetOrder({"A", "B"});
    ASSERT_TRUE(world.LoadAndSettle("A"));

    LevelLoader::LoadNext();
    ASSERT_TRUE(world.Settle());
    EXPECT_EQ(LevelLoader::Current().level, "B");
    EXPECT_NE(world.At(1, 1), nullptr);

    // Cleared so that the list stays empty only if the second LoadNext starts nothing; a load
    // would record its sorting order and fades within the 60 frames.
    world.ports.calls.clear();
    LevelLoader::LoadNext();
    world.Step(60);
    EXPECT_EQ(LevelLoader::Current().level, "B");
    EXPECT_TRUE(world.ports.calls.empty());
}

TEST(LevelLoaderTest, ReturnToEditorOpensTheEditorAndForgetsTheLevel) {
    LoaderWorld world;
    LoadRequest request = LoaderWorld::Request("Lvl");
    // Differs from the default collection, so the editor call shows that the name comes from the
    // request.
    request.collection = "Col";
    ASSERT_TRUE(LevelLoader::Load(request));
    world.ports.calls.clear();
    LevelLoader::ReturnToEditor();
    EXPECT_THAT(world.ports.calls, ElementsAre("editor Lvl Col"));
    EXPECT_EQ(LevelLoader::Current().level, "");
}

} // namespace
} // namespace brixelo
