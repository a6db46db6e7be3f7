// Small hand-made levels played through the real blocks and play rules: falling, rolling, pushing,
// digging, keys and locks, the exit, and the two ways to die.
#include "PlayWorld.h"
#include "blocks/Boulder.h"
#include "blocks/Exit.h"
#include "blocks/Lock.h"
#include "engine/BlockManager.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace brixelo::test {
namespace {

using test::PrintTo;

// Plays small levels drawn as rows of characters and checks which cells hold what after a number
// of grid ticks. The last row is y = 0 and the first column x = 0, so expected cells can be read
// off the picture. Play, or Draw followed by Place, sets up the level, Walk or Press moves the
// player, and RunTicks lets the grid act. The first input also sets the grid going, so some tests
// bump a wall just to start it. Holds and Boulders then read the result from the grid.
constexpr rt::Vec2 kRight{1, 0};
constexpr rt::Vec2 kLeft{-1, 0};
constexpr rt::Vec2 kUp{0, 1};
constexpr rt::Vec2 kDown{0, -1};

// An empty cell gives false, just as a block of another type does. Mossy boulders count as
// boulders.
bool Holds(rt::Vec2 cell, BlockType type) {
    const Block* block = PlayWorld::At(cell);
    return block != nullptr && block->CompareType(type);
}

// The cells that hold boulders, in the grid's order.
std::vector<rt::Vec2> Boulders() {
    std::vector<rt::Vec2> cells;
    for (const auto& [cell, block] : BlockManager::GetAllBlocks())
        if (block->CompareType(BlockType::Boulder)) cells.push_back(cell);
    return cells;
}

TEST(ScenarioTest, TwoBouldersInAShaftFallWithAGap) {
    PlayWorld world;
    world.Play({
        "#O# ",
        "#O# ",
        "# # ",
        "# # ",
        "# #P",
        "####",
    });
    world.Press(kLeft);
    ASSERT_TRUE(world.RunTicks(1));
    EXPECT_TRUE(Holds({1, 5}, BlockType::Boulder))
        << "the upper one acts first and finds the lower still there";
    EXPECT_TRUE(Holds({1, 3}, BlockType::Boulder));
    ASSERT_TRUE(world.RunTicks(1));
    EXPECT_TRUE(Holds({1, 4}, BlockType::Boulder));
    EXPECT_TRUE(Holds({1, 2}, BlockType::Boulder));
    // Over all six ticks the lower boulder goes 4, 3, 2, 1 and stops on the floor, while the upper
    // follows a tick behind through 5, 4, 3, 2 and rests on it. Both are down after four ticks;
    // the last two show that they stay.
    ASSERT_TRUE(world.RunTicks(4));
    EXPECT_TRUE(Holds({1, 2}, BlockType::Boulder));
    EXPECT_TRUE(Holds({1, 1}, BlockType::Boulder));
}

// A boulder kills only after falling: standing under a resting one is safe, stepping down out of its
// way is not.
struct FallCase {
    const char* name;
    rt::Vec2 step;
    bool lost;
};

class BoulderFallTest : public ::testing::TestWithParam<FallCase> {};

TEST_P(BoulderFallTest, KillsOnlyAfterAFall) {
    PlayWorld world;
    world.Play({
        "#O#",
        "#P#",
        "#.#",
        "###",
    });
    // The step left meets a wall, so the player stays at {1, 2} and holds the boulder up. The step
    // down digs to {1, 1}: the boulder falls from y = 3 to 2 and, now falling, strikes the player
    // next.
    world.Walk(GetParam().step);
    ASSERT_TRUE(world.RunTicks(4));
    EXPECT_EQ(Core::IsGameOver(), GetParam().lost);
    EXPECT_EQ(world.player().IsDead(), GetParam().lost);
}

INSTANTIATE_TEST_SUITE_P(Cases, BoulderFallTest,
                         ::testing::Values(FallCase{"StandingUnderARestingBoulder", kLeft, false},
                                           FallCase{"SteppingDownOutOfTheWay", kDown, true}),
                         test::CaseName<FallCase>);

// Each of the three pairs has free cells on both sides, so three tops choose a side and a chance
// match between runs is less likely than with one.
const std::vector<std::string> kStacks = {
    "  O   O   O  ",
    "P O   O   O  ",
    "#############",
};

std::vector<rt::Vec2> PlayStacks() {
    PlayWorld world;
    world.Play(kStacks);
    world.Press(kUp);
    world.RunTicks(6);
    return Boulders();
}

TEST(ScenarioTest, RollingOffABoulderDrawsFromTheSeededGenerator) {
    // Sides written down from runs: the play's own seed sends the first roll right, seed 2 left.
    struct RollCase {
        std::optional<int32_t> reseed; // none: the seed the play starts with
        float side;
    };
    for (const RollCase& c : {RollCase{std::nullopt, 3.0F}, RollCase{2, 1.0F}}) {
        SCOPED_TRACE(c.reseed ? "seed " + std::to_string(*c.reseed) : std::string("the play's seed"));
        PlayWorld world;
        world.Play({
            "  O  ",
            "P O  ",
            "#####",
        });
        // Seeding comes after Play, which would otherwise leave its own seed in force, and before
        // the press that starts the grid, since the first tick already draws.
        if (c.reseed) Core::RNG().Seed(*c.reseed);
        world.Press(kUp);
        ASSERT_TRUE(world.RunTicks(1));
        EXPECT_TRUE(Holds({c.side, 2}, BlockType::Boulder)) << "rolls toward x = " << c.side;
        ASSERT_TRUE(world.RunTicks(1));
        EXPECT_TRUE(Holds({c.side, 1}, BlockType::Boulder)) << "and falls on the next tick";
    }
}

TEST(ScenarioTest, TheSameInputsRollTheSameWayOnEveryRun) {
    const std::vector<rt::Vec2> first = PlayStacks();
    const std::vector<rt::Vec2> second = PlayStacks();
    EXPECT_EQ(first, second);
    EXPECT_EQ(first.size(), 6U);
}

TEST(ScenarioTest, MossyBoulderNeitherRollsNorMovesWhenPushed) {
    PlayWorld world;
    world.Play({
        "  M  ",
        " PM  ",
        "#####",
    });
    // A plain boulder could do both things here: {3, 1} is free for the push, and the upper one
    // could roll over {3, 2} and drop.
    world.Walk(kRight);
    ASSERT_TRUE(world.RunTicks(3));
    EXPECT_TRUE(Holds({2, 2}, BlockType::Boulder));
    EXPECT_TRUE(Holds({2, 1}, BlockType::Boulder));
    EXPECT_EQ(world.player().Pos(), (rt::Vec2{1, 1}));
}

TEST(ScenarioTest, MossyBoulderStillFallsAndKills) {
    PlayWorld world;
    world.Play({
        "#M#",
        "#P#",
        "#.#",
        "###",
    });
    world.Walk(kDown);
    ASSERT_TRUE(world.RunTicks(3));
    EXPECT_TRUE(world.player().IsDead());
}

// Pushing: only a supported boulder, only sideways, only one cell, and the pusher stays.
struct PushCase {
    const char* name;
    std::vector<std::string> rows;
    rt::Vec2 push;
    rt::Vec2 boulderAfter;
};

class PushTest : public ::testing::TestWithParam<PushCase> {};

TEST_P(PushTest, PushesOnlyASupportedBoulderSideways) {
    PlayWorld world;
    const rt::Vec2 spawn = world.Draw(GetParam().rows);
    world.Place(spawn);
    // The cell is checked right after a bare Press, because a grid tick would drop the boulder of
    // the Unsupported case out of {1, 1}.
    world.Press(GetParam().push);
    EXPECT_TRUE(Holds(GetParam().boulderAfter, BlockType::Boulder));
    EXPECT_EQ(world.player().Pos(), spawn) << "the pusher bumps and stays";
    EXPECT_EQ(Core::GetMovesMade(), 1) << "the first input counts";
}

INSTANTIATE_TEST_SUITE_P(Cases, PushTest,
                         ::testing::Values(PushCase{"Supported", {"PO  ", "####"}, kRight, {2, 1}},
                                           PushCase{"Unsupported", {"PO  ", "#   "}, kRight, {1, 1}},
                                           PushCase{"AgainstAWall", {"PO#", "###"}, kRight, {1, 1}},
                                           PushCase{"FromBelow", {" O ", " P ", "###"}, kUp, {1, 2}}),
                         test::CaseName<PushCase>);

TEST(ScenarioTest, AMovingBoulderCannotBePushedAgain) {
    PlayWorld world;
    world.Play({"PO   ", "#####"});
    Block* boulder = PlayWorld::At({1, 1});
    ASSERT_NE(boulder, nullptr);
    // OnInteract is given the cell the push comes from: {0, 1} lies left of the boulder, so it
    // goes right to {2, 1}. No frame runs before the second call, which finds it still moving.
    boulder->OnInteract({0, 1});
    // From its old cell, which would push it right once more.
    boulder->OnInteract({1, 1});
    EXPECT_TRUE(Holds({2, 1}, BlockType::Boulder));
    EXPECT_FALSE(Holds({3, 1}, BlockType::Boulder));
}

TEST(ScenarioTest, DiggingUnderABoulderLetsItFallOnceThePlayerLeaves) {
    PlayWorld world;
    world.Play({
        " O  ",
        "P.  ",
        "####",
    });
    world.Walk(kRight);
    ASSERT_TRUE(world.RunTicks(2));
    EXPECT_TRUE(Holds({1, 2}, BlockType::Boulder)) << "resting on the player";
    world.Walk(kRight);
    ASSERT_TRUE(world.RunTicks(1));
    EXPECT_TRUE(Holds({1, 1}, BlockType::Boulder));
    ASSERT_TRUE(world.RunTicks(2));
    EXPECT_FALSE(Core::IsGameOver());
}

TEST(ScenarioTest, TwoKeysOpenOneLockAndOneKeyIsLeft) {
    PlayWorld world;
    world.Play({"Pkk L "});
    // Three steps collect both keys and end at x = 3. The next spends a key on the lock at x = 4
    // but neither moves nor counts, and the last walks in: 3 + 0 + 1 gives the 4 moves.
    world.Walk(kRight, 3);
    EXPECT_EQ(world.core().Keys(), 2);
    world.Walk(kRight);
    EXPECT_EQ(world.player().Pos(), (rt::Vec2{3, 0})) << "the opening step stays in front of the lock";
    EXPECT_TRUE(Core::HasKey());
    EXPECT_EQ(world.core().Keys(), 1);
    world.Walk(kRight);
    EXPECT_EQ(world.player().Pos(), (rt::Vec2{4, 0}));
    EXPECT_EQ(Core::GetMovesMade(), 4);
}

TEST(ScenarioTest, ALockWithoutAKeyRefusesAndTheBumpIsNotCounted) {
    PlayWorld world;
    world.Play({"PL"});
    world.Walk(kRight, 2);
    EXPECT_EQ(world.player().Pos(), (rt::Vec2{0, 0}));
    EXPECT_EQ(Core::GetMovesMade(), 1) << "only the first bump counts";
    EXPECT_TRUE(Holds({1, 0}, BlockType::Lock));
    world.Walk(kLeft);
    EXPECT_EQ(Core::GetMovesMade(), 2);
}

TEST(ScenarioTest, AClosedExitIsOnlyACellToStandOn) {
    PlayWorld world;
    world.Play({"PE*", "###"}, {.diamondCount = 1});
    world.Walk(kRight);
    EXPECT_EQ(world.player().Pos(), (rt::Vec2{1, 1}));
    EXPECT_TRUE(Holds({1, 1}, BlockType::Exit));
    EXPECT_FALSE(Core::IsGameOver());
    world.Walk(kRight);
    world.Walk(kLeft);
    EXPECT_TRUE(Core::IsGameOver()) << "the diamond opened it";
    EXPECT_FALSE(world.player().IsDead());
    EXPECT_EQ(world.core().LastScore()->diamondScore, 10000);
}

TEST(ScenarioTest, ABoulderFallingOntoAnOccupiedExitLandsOnTheExit) {
    PlayWorld world;
    world.Play(
        {
            " O",
            "  ",
            "PE",
        },
        {.diamondCount = 1});
    world.Walk(kRight);
    // The exit keeps {1, 0} in the grid while the player stands on it, so the boulder from y = 2
    // stops at y = 1 and never strikes. The missing diamond keeps the exit closed, so standing
    // there does not win.
    ASSERT_TRUE(world.RunTicks(3));
    EXPECT_TRUE(Holds({1, 1}, BlockType::Boulder));
    EXPECT_FALSE(world.player().IsDead());
    EXPECT_TRUE(Holds({1, 0}, BlockType::Exit));
}

TEST(ScenarioTest, ARequiredCountOfZeroOpensTheExitAtPlacement) {
    PlayWorld world;
    const rt::Vec2 spawn = world.Draw({"P E"});
    auto* exit = dynamic_cast<Exit*>(PlayWorld::At({2, 0}));
    ASSERT_NE(exit, nullptr);
    // Checked between Draw and Place, because placing the player is what opens the exit when no
    // diamonds are required.
    EXPECT_FALSE(exit->IsOpen());
    world.Place(spawn);
    EXPECT_TRUE(exit->IsOpen());
}

// A player killed by a boulder explodes and takes the destroyable wall below-right with it; one caught
// in a bomb's explosion dies quietly and the wall stays.
struct DeathCase {
    const char* name;
    std::vector<std::string> rows;
    rt::Vec2 firstStep;
    bool explodes;
};

class DeathTest : public ::testing::TestWithParam<DeathCase> {};

TEST_P(DeathTest, OnlyAStruckPlayerExplodes) {
    PlayWorld world;
    world.Play(GetParam().rows);
    world.Walk(GetParam().firstStep);
    ASSERT_TRUE(world.RunTicks(4));
    EXPECT_TRUE(world.player().IsDead());
    EXPECT_EQ(Holds({2, 0}, BlockType::Wall), !GetParam().explodes);
}

// In the bomb level the step left only bumps the wall and starts the grid; the bomb then falls
// from {1, 3} towards the player at {1, 1}. In both levels the player dies at {1, 1}, diagonal to
// the wall at {2, 0}, so that wall tells whether the player exploded.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeathTest,
    ::testing::Values(DeathCase{"StruckByABoulder", {"#O##", "#P##", "#.##", "##%#"}, kDown, true},
                      DeathCase{"CaughtInABomb", {"#B##", "# ##", "#P##", "##%#"}, kLeft, false}),
    test::CaseName<DeathCase>);

} // namespace
} // namespace brixelo::test
