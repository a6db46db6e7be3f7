// Levels loaded into the game's own play scene with the game's catalogue.
#include "LoaderWorld.h"
#include "blocks/Bomb.h"
#include "blocks/Cannon.h"
#include "blocks/Player.h"
#include "blocks/Teleporter.h"
#include "flow/BlockCatalogue.h"
#include "play/Core.h"
#include "play/HudView.h"
#include "presentation/GameCamera.h"
#include "runtime/Camera.h"
#include "runtime/Graphics.h"
#include "runtime/SpriteRenderer.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace brixelo {
namespace {

using test::PrintTo;

using test::Cell;
using test::LoaderWorld;

// One level and the place where its player must stand after loading. The name becomes part of the
// test's name.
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
    // The player must also be found through the block lookup at its cell. The expected coordinates
    // are whole numbers, so the casts lose nothing.
    EXPECT_EQ(world.At(static_cast<int>(GetParam().expected.x), static_cast<int>(GetParam().expected.y)),
              Core::GetPlayer());
}

// The first case has a single player entry. With two entries, at (3, 5) and (-4, 1), the later one
// decides and the player stands at (-4, 1). With none, the player is placed at (0, 0).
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
    // The 4 goes into the level's header. There is no pickup among the cells, so a total of 4 can
    // only come from the header and not from counting blocks.
    world.WriteLevel("Level", {{0, 0, BlockType::Player}, {1, 0, BlockType::Exit}}, 4);
    ASSERT_TRUE(world.LoadAndSettle("Level"));
    ASSERT_NE(Core::Instance(), nullptr);
    EXPECT_EQ(Core::Instance()->TotalDiamonds(), 4);
    // A loaded level waits: the play has not started and the blocks are paused.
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
    // The score must be found under the loaded level's data path, category, collection and name; a
    // result stored under any other identity would not turn up here.
    EXPECT_TRUE(FileHelper::LoadScore(EDataPath::PersistentData, LoaderWorld::kCategory,
                                      LoaderWorld::kCollection, "Short"));
}

TEST(GameLevelTest, EveryKindSpawnsItsClassWithTheCataloguesValues) {
    LoaderWorld world(LoaderWorld::Setup::Game);
    // Each block gets its own cell in the row y = 0, so it can be looked up by position. The
    // player stands apart at (-5, -5), away from blocks that could affect it.
    const std::vector<Cell> cells = {
        {0, 0, BlockType::Wall, 1},       {1, 0, BlockType::Sand},   {2, 0, BlockType::Boulder, 1},
        {3, 0, BlockType::Pickup, 1},     {4, 0, BlockType::Exit},   {5, 0, BlockType::Spider, 1},
        {6, 0, BlockType::Bomb, 1},       {7, 0, BlockType::Lock},   {8, 0, BlockType::Cannon, 2},
        {9, 0, BlockType::Teleporter, 1}, {10, 0, BlockType::Wall1}, {-5, -5, BlockType::Player}};
    world.WriteLevel("All", cells);
    ASSERT_TRUE(world.LoadAndSettle("All"));

    for (const Cell& cell : cells) {
        // The player is placed by the loader rather than created from a catalogue template, so the
        // checks for spawned blocks do not apply to it.
        if (cell.type == BlockType::Player) continue;
        // Wall1 shares the wall's template, so the block at (10, 0) reports itself as Wall.
        const BlockType kind = cell.type == BlockType::Wall1 ? BlockType::Wall : cell.type;
        Block* block = world.At(cell.x, cell.y);
        ASSERT_NE(block, nullptr) << cell.x;
        EXPECT_TRUE(block->CompareType(kind)) << cell.x;
        EXPECT_EQ(block->GetVariant(), cell.variant) << cell.x;
        EXPECT_NE(block->SpriteRenderer().GetSprite(), nullptr) << cell.x;
    }
    // The cast gives null for a block of another class, so it is asserted before the catalogue's
    // values are read from it.
    auto* cannon = dynamic_cast<Cannon*>(world.At(8, 0));
    ASSERT_NE(cannon, nullptr);
    EXPECT_EQ(cannon->destroyableTypes, BlockCatalogue::CannonDestroyableTypes());
    EXPECT_EQ(cannon->maxRange, BlockCatalogue::kCannonMaxRange);
    EXPECT_EQ(cannon->ticksBeforeShoot, BlockCatalogue::kCannonTicksBeforeShoot);
    auto* bomb = dynamic_cast<Bomb*>(world.At(6, 0));
    ASSERT_NE(bomb, nullptr);
    // The bomb was written with variant 1, for which the radius is 2.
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
    // The level has five entries, but the player is not one of the pooled blocks, which leaves
    // four.
    ASSERT_EQ(first.size(), 4U);

    LevelLoader::Restart();
    ASSERT_TRUE(world.Settle());
    // The vectors hold pointers, so equality means that the very same objects are in use again, in
    // the same order. Checking the active blocks as well shows that all four are back in play.
    EXPECT_EQ(world.PooledBlocks(), first);
    EXPECT_EQ(world.ActiveBlocks().size(), 4U);
    EXPECT_EQ(Core::GetPlayer()->Pos(), rt::Vec2(0, 0));
}

// A walled room `width` cells wide and `height` high, its top-left cell at (0, 0), the player just inside.
std::vector<Cell> Room(int width, int height) {
    std::vector<Cell> cells{{1, -1, BlockType::Player}};
    // For a room of 10 by 7, x runs from 0 to 9 and y from 0 down to -6. A cell becomes a wall
    // where x is 0 or 9 or y is 0 or -6, which makes 30 walls around an empty inside.
    for (int x = 0; x < width; ++x)
        for (int y = 0; y > -height; --y)
            if (x == 0 || y == 0 || x == width - 1 || y == -height + 1)
                cells.push_back({x, y, BlockType::Wall});
    return cells;
}

// The room's size in cells and the screen it is viewed on, in pixels.
struct ViewCase {
    const char* name;
    int width;
    int height;
    rt::Vec2Int screen;
};

class LevelInViewTest : public ::testing::TestWithParam<ViewCase> {};

TEST_P(LevelInViewTest, TheViewStaysOnTheLevelAndItsTopRowBelowTheBar) {
    const ViewCase& c = GetParam();
    LoaderWorld world(LoaderWorld::Setup::Game);
    // Set before the level is loaded, so the camera works with this screen shape from the start.
    world.Runtime().GetGraphics().SetScreenSize(c.screen);
    world.WriteLevel("Room", Room(c.width, c.height));
    ASSERT_TRUE(world.LoadAndSettle("Room"));
    // Gives the camera time to come to rest before its position is measured.
    world.Step(300);

    const rt::Camera* camera = world.Runtime().GetGraphics().MainCamera();
    ASSERT_NE(camera, nullptr);
    const rt::Vec2 half = camera->HalfViewSize();
    const rt::Vec3 at = camera->Owner().Position();
    // The bar covers the top of the view, so only the part below it counts as room for the level.
    // Its height is worked out from the view's half size.
    const float bar = HudView::TopBarHeight(half);
    const float margin = GameCamera::kLevelMargin;
    const auto width = static_cast<float>(c.width);
    const auto height = static_cast<float>(c.height);
    // Allows for a camera that has not quite reached its goal and for rounding.
    constexpr float kSlack = 0.12F;
    // Cells cover x from 0 to the width and y from the height below 0 up to 0.
    if (width + 2 * margin <= 2 * half.x) {
        // A level 10 cells wide covers x from 0 to 10, so its centre is at 5.
        EXPECT_NEAR(at.x, width / 2, kSlack) << "a level that fits is centred";
    } else {
        // The view's left edge may lie at most one margin to the left of x = 0.
        EXPECT_GE(at.x - half.x, -margin - kSlack) << "no empty space beyond the level's left";
    }
    // The bar takes away height but no width, so only this comparison subtracts it.
    if (height + 2 * margin <= 2 * half.y - bar) {
        // The free part of the view reaches from its bottom edge up to the bar, so its middle lies
        // half a bar below the camera. For a level 7 cells high that middle should be at -3.5.
        EXPECT_NEAR(at.y - bar / 2, -height / 2, kSlack) << "centred in the room below the bar";
        EXPECT_LE(at.y - half.y, -height - margin + kSlack) << "the bottom row shows";
    } else {
        // The sum is the upper end of the free part of the view, just under the bar. It may rise
        // at most one margin above the level's top edge at y = 0.
        EXPECT_LE(at.y + half.y - bar, margin + kSlack) << "no empty space above the level";
    }
    // Holds whether or not the level fits: if the free part ended below y = 0, the bar would hide
    // some of the top row.
    EXPECT_GE(at.y + half.y - bar, -kSlack) << "the top row lies below the bar";
}

// The same small room is tried on a wide and on an upright screen, then a much larger room. The
// test picks its branch from the measured view, not from the case's name.
INSTANTIATE_TEST_SUITE_P(Levels, LevelInViewTest,
                         ::testing::Values(ViewCase{"SmallLandscape", 10, 7, {1280, 720}},
                                           ViewCase{"SmallPortrait", 10, 7, {720, 1280}},
                                           ViewCase{"WideAndTall", 60, 40, {1280, 720}}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(LevelFollowTest, TheOtherSettingCentresThePlayer) {
    // Declared before the world, so it exists before the level is loaded and is destroyed only
    // after the world.
    const test::FollowCamera follow;
    LoaderWorld world(LoaderWorld::Setup::Game);
    world.Runtime().GetGraphics().SetScreenSize({1280, 720});
    world.WriteLevel("Room", Room(10, 7));
    ASSERT_TRUE(world.LoadAndSettle("Room"));
    world.Step(300);
    const rt::Vec3 at = world.Runtime().GetGraphics().MainCamera()->Owner().Position();
    // The player starts in cell (1, -1). A cell extends one unit to the right and one unit down
    // from its coordinates, so its centre is at (1.5, -1.5).
    EXPECT_NEAR(at.x, 1.5F, 0.05F);
    EXPECT_NEAR(at.y, -1.5F, 0.05F);
}

} // namespace
} // namespace brixelo
