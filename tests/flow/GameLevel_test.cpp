// Levels loaded into the game's own play scene with the game's catalogue.
#include "LoaderWorld.h"
#include "blocks/Bomb.h"
#include "blocks/Cannon.h"
#include "blocks/Player.h"
#include "blocks/Teleporter.h"
#include "flow/BlockCatalogue.h"
#include "play/Core.h"
#include "runtime/SpriteRenderer.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace brixelo {
namespace {

using test::Cell;
using test::LoaderWorld;

struct SpawnCase {
    const char* name;
    std::vector<Cell> cells;
    rt::Vec2 expected;
};

class SpawnPointTest : public ::testing::TestWithParam<SpawnCase> {};

TEST_P(SpawnPointTest, PlacesThePlayer) {
    LoaderWorld world(LoaderWorld::Setup::Game);
    world.WriteLevel("Level", GetParam().cells);
    ASSERT_TRUE(world.LoadAndSettle("Level"));
    ASSERT_NE(Core::GetPlayer(), nullptr);
    EXPECT_EQ(Core::GetPlayer()->Pos(), GetParam().expected);
    EXPECT_TRUE(Core::GetPlayer()->Enabled());
    EXPECT_EQ(world.At(static_cast<int>(GetParam().expected.x), static_cast<int>(GetParam().expected.y)),
              Core::GetPlayer());
}

INSTANTIATE_TEST_SUITE_P(
    Levels, SpawnPointTest,
    ::testing::Values(SpawnCase{"PlayerEntry", {{-2, 2, BlockType::Wall}, {3, 5, BlockType::Player}}, {3, 5}},
                      SpawnCase{
                          "LaterEntryWins",
                          {{3, 5, BlockType::Player}, {-4, 1, BlockType::Player}, {0, 0, BlockType::Sand}},
                          {-4, 1}},
                      SpawnCase{"NoPlayerEntry", {{2, 2, BlockType::Wall}}, {0, 0}}),
    test::CaseName<SpawnCase>);

TEST(GameLevelTest, HandsTheHeaderToThePlayRules) {
    LoaderWorld world(LoaderWorld::Setup::Game);
    world.WriteLevel("Level", {{0, 0, BlockType::Player}, {1, 0, BlockType::Exit}}, 4);
    ASSERT_TRUE(world.LoadAndSettle("Level"));
    ASSERT_NE(Core::Instance(), nullptr);
    EXPECT_EQ(Core::Instance()->TotalDiamonds(), 4);
    EXPECT_FALSE(Core::HasStarted());
    EXPECT_TRUE(BlockManager::Instance()->IsPaused());
}

TEST(GameLevelTest, AWinIsStoredUnderTheLoadedLevelsIdentity) {
    LoaderWorld world(LoaderWorld::Setup::Game);
    world.WriteLevel("Short", {{0, 0, BlockType::Player}, {1, 0, BlockType::Exit}});
    ASSERT_TRUE(world.LoadAndSettle("Short"));
    Core::GetPlayer()->MovePlayer({1, 0}, false);
    world.Step(5);
    ASSERT_TRUE(Core::IsGameOver());
    EXPECT_TRUE(FileHelper::LoadScore(EDataPath::PersistentData, LoaderWorld::kCategory,
                                      LoaderWorld::kCollection, "Short"));
}

TEST(GameLevelTest, EveryKindSpawnsItsClassWithTheCataloguesValues) {
    LoaderWorld world(LoaderWorld::Setup::Game);
    const std::vector<Cell> cells = {
        {0, 0, BlockType::Wall, 1},       {1, 0, BlockType::Sand},   {2, 0, BlockType::Boulder, 1},
        {3, 0, BlockType::Pickup, 1},     {4, 0, BlockType::Exit},   {5, 0, BlockType::Spider, 1},
        {6, 0, BlockType::Bomb, 1},       {7, 0, BlockType::Lock},   {8, 0, BlockType::Cannon, 2},
        {9, 0, BlockType::Teleporter, 1}, {10, 0, BlockType::Wall1}, {-5, -5, BlockType::Player}};
    world.WriteLevel("All", cells);
    ASSERT_TRUE(world.LoadAndSettle("All"));

    for (const Cell& cell : cells) {
        if (cell.type == BlockType::Player) continue;
        const BlockType kind = cell.type == BlockType::Wall1 ? BlockType::Wall : cell.type;
        Block* block = world.At(cell.x, cell.y);
        ASSERT_NE(block, nullptr) << cell.x;
        EXPECT_TRUE(block->CompareType(kind)) << cell.x;
        EXPECT_EQ(block->GetVariant(), cell.variant) << cell.x;
        EXPECT_NE(block->SpriteRenderer().GetSprite(), nullptr) << cell.x;
    }
    auto* cannon = dynamic_cast<Cannon*>(world.At(8, 0));
    ASSERT_NE(cannon, nullptr);
    EXPECT_EQ(cannon->destroyableTypes, BlockCatalogue::CannonDestroyableTypes());
    EXPECT_EQ(cannon->maxRange, BlockCatalogue::kCannonMaxRange);
    EXPECT_EQ(cannon->ticksBeforeShoot, BlockCatalogue::kCannonTicksBeforeShoot);
    auto* bomb = dynamic_cast<Bomb*>(world.At(6, 0));
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->ActiveExplosionRadius(), 2);
    auto* teleporter = dynamic_cast<Teleporter*>(world.At(9, 0));
    ASSERT_NE(teleporter, nullptr);
    EXPECT_EQ(teleporter->maxDistance, BlockCatalogue::kTeleporterMaxDistance);
}

TEST(GameLevelTest, RestartingTheGameLevelCreatesNoNewBlocks) {
    LoaderWorld world(LoaderWorld::Setup::Game);
    world.WriteLevel("Level", {{0, 0, BlockType::Player},
                               {1, 0, BlockType::Sand},
                               {2, 0, BlockType::Boulder},
                               {3, 0, BlockType::Pickup},
                               {4, 0, BlockType::Spider}});
    ASSERT_TRUE(world.LoadAndSettle("Level"));
    const std::vector<Block*> first = world.PooledBlocks();
    ASSERT_EQ(first.size(), 4U);

    LevelLoader::Restart();
    ASSERT_TRUE(world.Settle());
    EXPECT_EQ(world.PooledBlocks(), first);
    EXPECT_EQ(world.ActiveBlocks().size(), 4U);
    EXPECT_EQ(Core::GetPlayer()->Pos(), rt::Vec2(0, 0));
}

} // namespace
} // namespace brixelo
