// Hazards played through the loader with the game's catalogue: what the blocks' own tests cannot show
// with stand-ins, such as diamonds spawned through the loader's pools and the catalogue's tuning.
#include "LoaderWorld.h"
#include "blocks/Player.h"
#include "play/Core.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace brixelo {
namespace {

using test::PrintTo;

using test::Cell;
using test::LoaderWorld;

// The first input bumps into a wall: it starts the attempt and the grid without moving the player.
void StartWithABump(LoaderWorld& world) {
    Core::GetPlayer()->MovePlayer({1, 0}, false);
    world.Step();
    ASSERT_TRUE(Core::HasStarted());
}

int CountPickups(LoaderWorld& world, int fromX, int toX, int fromY, int toY) {
    int count = 0;
    for (int x = fromX; x <= toX; ++x)
        for (int y = fromY; y <= toY; ++y)
            if (Block* block = world.At(x, y); block != nullptr && block->CompareType(BlockType::Pickup))
                ++count;
    return count;
}

struct SpiderCase {
    const char* name;
    int variant;
    int diamonds;
};

class SpiderUnderBoulderTest : public ::testing::TestWithParam<SpiderCase> {};

// A spider boxed in by destroyable walls on a floor, a boulder two cells above it.
TEST_P(SpiderUnderBoulderTest, KilledByAFallingBoulder) {
    LoaderWorld world(LoaderWorld::Setup::Game);
    std::vector<Cell> cells = {{0, 0, BlockType::Spider, GetParam().variant},
                               {0, 2, BlockType::Boulder},
                               {-1, 0, BlockType::Wall, 1},
                               {1, 0, BlockType::Wall, 1},
                               {0, -1, BlockType::Wall, 1},
                               {10, 0, BlockType::Player},
                               {11, 0, BlockType::Wall}};
    for (int x = -2; x <= 2; ++x)
        cells.push_back({x, -2, BlockType::Wall});
    world.WriteLevel("Spider", cells);
    ASSERT_TRUE(world.LoadAndSettle("Spider"));
    StartWithABump(world);

    // The boulder falls one cell, the spider bumps into it; on the next tick the boulder lands on it.
    ASSERT_TRUE(world.RunTicks(2));

    Block* centre = world.At(0, 0);
    EXPECT_TRUE(centre == nullptr || centre->CompareType(BlockType::Pickup));
    EXPECT_EQ(CountPickups(world, -1, 1, -1, 1), GetParam().diamonds);
    EXPECT_EQ(LevelLoader::InactiveObjects(BlockType::Spider).size(), 1U);
    EXPECT_EQ(LevelLoader::InactiveObjects(BlockType::Boulder).size(), 1U);
    EXPECT_EQ(Core::GetPlayer()->Pos(), rt::Vec2(10, 0));
}

INSTANTIATE_TEST_SUITE_P(Variants, SpiderUnderBoulderTest,
                         ::testing::Values(SpiderCase{"LeavesDiamonds", 0, 9}, SpiderCase{"Animated", 1, 0}),
                         test::CaseName<SpiderCase>);

TEST(HazardScenarioTest, DiamondsLeftByASpiderComeFromThePool) {
    LoaderWorld world(LoaderWorld::Setup::Game);
    std::vector<Cell> cells = {
        {0, 0, BlockType::Spider},  {0, 2, BlockType::Boulder},  {-1, 0, BlockType::Wall, 1},
        {1, 0, BlockType::Wall, 1}, {0, -1, BlockType::Wall, 1}, {10, 0, BlockType::Player},
        {11, 0, BlockType::Wall},   {20, 5, BlockType::Pickup},  {20, 4, BlockType::Wall}};
    for (int x = -2; x <= 2; ++x)
        cells.push_back({x, -2, BlockType::Wall});
    world.WriteLevel("Spider", cells);
    ASSERT_TRUE(world.LoadAndSettle("Spider"));
    Block* pooledDiamond = world.At(20, 5);
    // Returned to its pool, the diamond is the first one the spider's death takes.
    pooledDiamond->Owner().SetActive(false);
    StartWithABump(world);
    ASSERT_TRUE(world.RunTicks(2));

    int reused = 0;
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            reused += world.At(x, y) == pooledDiamond ? 1 : 0;
    EXPECT_EQ(reused, 1);
}

TEST(HazardScenarioTest, ATeleporterReachesItsPartnerAcrossTheWholeWorld) {
    LoaderWorld world(LoaderWorld::Setup::Game);
    world.WriteLevel("Far", {{-41, 0, BlockType::Player},
                             {-40, 0, BlockType::Teleporter},
                             {0, 0, BlockType::Wall},
                             {41, 0, BlockType::Teleporter, 1}});
    ASSERT_TRUE(world.LoadAndSettle("Far"));
    Core::GetPlayer()->MovePlayer({1, 0}, false);
    world.Step();
    EXPECT_EQ(Core::GetPlayer()->Pos(), rt::Vec2(41, 0));
    EXPECT_EQ(Core::GetMovesMade(), 1);
}

TEST(HazardScenarioTest, ACannonShotStopsAtSandButKillsThePlayerInRange) {
    LoaderWorld world(LoaderWorld::Setup::Game);
    world.WriteLevel("Cannon", {{0, 0, BlockType::Cannon, 2},
                                {2, 0, BlockType::Sand},
                                {-3, 0, BlockType::Player},
                                {-4, 0, BlockType::Wall},
                                {-3, -1, BlockType::Wall}});
    ASSERT_TRUE(world.LoadAndSettle("Cannon"));
    Core::GetPlayer()->MovePlayer({-1, 0}, false);
    world.Step();
    ASSERT_TRUE(world.RunTicks(1));
    EXPECT_NE(world.At(2, 0), nullptr);
    EXPECT_TRUE(Core::IsGameOver());
}

} // namespace
} // namespace brixelo
