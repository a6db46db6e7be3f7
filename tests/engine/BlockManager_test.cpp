/*
 * Exercises the static BlockManager calls: when ticks fall, in which order blocks are updated
 * within one, and what explosions, area fills and lookups do to the grid. Tests that need a grid
 * build a GridWorld first, place probe blocks in it, then start the clock with StartTicking and
 * move it on with RunTicks or Step. What happened is read back from the probes' update counters,
 * from a log they share, or from the cells a RecordingEffects component collected. Placing a block
 * also marks its surroundings, so a newly placed block is updated in the first tick.
 */
#include "engine/BlockManager.h"
#include "engine/VectorExtentions.h"
#include "presentation/GameCamera.h"
#include "presentation/SoundManager.h"
#include "runtime/Runtime.h"
#include "support/GridWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <vector>

namespace brixelo {
namespace {

using rt::Vec2;
using test::FallingProbe;
using test::GridWorld;
using test::ProbeBlock;
using test::RecordingEffects;

// Steps one fixed step at a time and answers after how many the tick counter first changes.
int StepsUntilNextTick(GridWorld& world) {
    // Any change of the counter ends the wait, a fall back to zero included, so a test that pauses
    // has to do it before calling this.
    const int32_t before = BlockManager::ElapsedTicks();
    for (int steps = 1; steps <= 100; ++steps) {
        world.Step();
        if (BlockManager::ElapsedTicks() != before) return steps;
    }
    // A clock that stands still yields -1 after 100 steps, which fails the comparison in the
    // caller instead of looping on.
    return -1;
}

TEST(BlockManagerTest, FirstTickAfterPauseOnTheEleventhStepThenEverySixth) {
    GridWorld world;
    world.StartTicking();
    EXPECT_EQ(StepsUntilNextTick(world), 11);
    // Only the first wait is longer: the three ticks fall on steps 11, 17 and 23 after
    // StartTicking.
    EXPECT_EQ(StepsUntilNextTick(world), 6);
    EXPECT_EQ(StepsUntilNextTick(world), 6);
    EXPECT_EQ(BlockManager::ElapsedTicks(), 3);
}

TEST(BlockManagerTest, PauseResetsTheCountdownAndTheCount) {
    GridWorld world;
    world.StartTicking();
    ASSERT_TRUE(world.RunTicks(2));
    // Three of the six steps towards the third tick are used up here. A countdown that survived
    // Pause would tick after three more steps, not after the eleven expected below.
    world.Step(3);
    BlockManager::Pause(false);
    EXPECT_EQ(BlockManager::ElapsedTicks(), 0);
    EXPECT_EQ(StepsUntilNextTick(world), 11);

    BlockManager::Pause(true);
    // Fifty steps are far more than the eleven a running clock needs for its first tick.
    world.Step(50);
    EXPECT_EQ(BlockManager::ElapsedTicks(), 0);
}

TEST(BlockManagerTest, NoTickBeforeTheStartUpDelayEvenWhenResumed) {
    GridWorld world;
    BlockManager::Pause(false);
    // 0.5 s of frames: without the delay eleven steps would already have ticked.
    world.Step(25);
    EXPECT_EQ(BlockManager::ElapsedTicks(), 0);
    const int steps = StepsUntilNextTick(world);
    // Had the 25 steps above counted towards the countdown, the wait would be over sooner than
    // this. The upper limit leaves two steps of play for the moment at which the delay itself runs
    // out.
    EXPECT_GE(steps, 11);
    EXPECT_LE(steps, 13);
}

TEST(BlockManagerTest, EmptyTicksStillCount) {
    GridWorld world;
    world.StartTicking();
    // The world holds no blocks at all, so the counter must not depend on there being anything to
    // update.
    ASSERT_TRUE(world.RunTicks(3));
    EXPECT_EQ(BlockManager::ElapsedTicks(), 3);
}

TEST(BlockManagerTest, HigherRowsFirstAndSpidersLast) {
    GridWorld world;
    std::vector<std::string> log;
    world.Probe({0, 0}, "low", &log);
    ProbeBlock& spider = world.Probe({5, 3}, "spider", &log);
    spider.executionOrder = -1000;
    world.Probe({2, 3}, "high", &log);
    world.Probe({8, 1}, "middle", &log);
    world.Probe({12, 3}, "late spider", &log).executionOrder = -1000;
    // The order is set on a block that is already placed, so it has to be read when the tick sorts
    // and not when the block enters the grid.
    world.Probe({-6, 0}, "nudged", &log).executionOrder = 0.5F;
    world.StartTicking();
    ASSERT_TRUE(world.RunTicks(1));
    // The result fits a key of row plus executionOrder, largest first, taking 0 where none is set:
    // high 3, middle 1, nudged 0 + 0.5, low 0, and both spiders 3 - 1000 = -997. Equal keys run in
    // reverse marking order, which puts the late spider before the first.
    EXPECT_EQ(log, (std::vector<std::string>{"high", "middle", "nudged", "low", "late spider", "spider"}));
}

TEST(BlockManagerTest, ManyBlocksInARowKeepReverseMarkingOrder) {
    // With a spider the keys span a thousand rows, which takes the comparison sort instead of buckets.
    for (const bool withSpider : {false, true}) {
        GridWorld world;
        std::vector<std::string> log;
        // A spacing of 3 keeps the 3x3 neighbourhoods apart: -39 covers columns -40 to -38, and
        // -36 covers -37 to -35. No block's cell is marked early by its neighbour, so marking
        // order equals placing order.
        for (int x = -39; x <= 39; x += 3)
            world.Probe({static_cast<float>(x), 2}, std::to_string(x), &log);
        world.Probe({0, 9}, "top", &log);
        if (withSpider) world.Probe({0, -9}, "spider", &log).executionOrder = -1000;
        world.StartTicking();
        ASSERT_TRUE(world.RunTicks(1));
        std::vector<std::string> expected{"top"};
        // Equal rows come out from the last placed to the first. Both ways of sorting have to
        // agree on this, or adding a single spider would change how all other blocks play out.
        for (int x = 39; x >= -39; x -= 3)
            expected.push_back(std::to_string(x));
        if (withSpider) expected.emplace_back("spider");
        EXPECT_EQ(log, expected) << (withSpider ? "with a spider" : "without a spider");
    }
}

TEST(BlockManagerTest, OnlyBlocksNearChangedCellsAreUpdated) {
    GridWorld world;
    ProbeBlock& a = world.Probe({0, 0});
    ProbeBlock& b = world.Probe({10, 0});
    world.StartTicking();
    ASSERT_TRUE(world.RunTicks(1));
    EXPECT_EQ(a.updates, 1);
    EXPECT_EQ(b.updates, 1);
    BlockManager::AddUpdateCheck({9.5F, 0.2F}); // cell (10, 1): b is a neighbour
    // The mark is used up by the first of these two ticks, so b goes from 1 to 2 and not to 3,
    // while a, ten columns away, stays at 1.
    ASSERT_TRUE(world.RunTicks(2));
    EXPECT_EQ(a.updates, 1);
    EXPECT_EQ(b.updates, 2);
}

TEST(BlockManagerTest, TwoBouldersInAShaftFallWithAGap) {
    GridWorld world;
    // Walls on both sides of column 0 leave the boulders no way but down.
    for (int y = -6; y <= 3; ++y) {
        world.Probe({-1, static_cast<float>(y)});
        world.Probe({1, static_cast<float>(y)});
    }
    auto& upper = world.Spawn<FallingProbe>({0, 2});
    auto& lower = world.Spawn<FallingProbe>({0, 1});
    world.StartTicking();
    // The upper boulder comes first because its row is higher, and it finds (0, 1) still taken.
    // Only then does the lower one drop to (0, 0).
    ASSERT_TRUE(world.RunTicks(1));
    EXPECT_EQ(upper.Pos(), (Vec2{0, 2}));
    EXPECT_EQ(lower.Pos(), (Vec2{0, 0}));
    // Now (0, 1) is free when the upper boulder's turn comes, so both fall one cell and the gap of
    // one cell between them stays.
    ASSERT_TRUE(world.RunTicks(1));
    EXPECT_EQ(upper.Pos(), (Vec2{0, 1}));
    EXPECT_EQ(lower.Pos(), (Vec2{0, -1}));
}

TEST(BlockManagerTest, BlockExplodedEarlierInATickIsNotUpdated) {
    GridWorld world;
    ProbeBlock& bomber = world.Probe({0, 5});
    ProbeBlock& victim = world.Probe({3, 0});
    // Row 5 is updated before row 0, so the victim is already due in this tick when it explodes.
    // Extents of 0 and 0 hit just the one cell.
    bomber.onUpdate = [](ProbeBlock&) { BlockManager::ExplodeArea({3, 0}, 0, 0, false, false); };
    world.StartTicking();
    ASSERT_TRUE(world.RunTicks(1));
    EXPECT_EQ(bomber.updates, 1);
    EXPECT_EQ(victim.updates, 0);
    // An explosion does three things to a block: it takes away its right to tick, switches its
    // object off and removes its entry from the grid.
    EXPECT_FALSE(victim.CanTick());
    EXPECT_FALSE(victim.Owner().ActiveSelf());
    Block* found = nullptr;
    EXPECT_FALSE(BlockManager::TryGet({3, 0}, found));
}

TEST(BlockManagerTest, ExplodeAreaScansTopRowFirstLeftToRight) {
    GridWorld world;
    auto& effects = world.Runtime().CreateObject("Effects").AddComponent<RecordingEffects>();
    BlockManager::ExplodeArea({0, 0}, 0, 0, false, false);
    EXPECT_EQ(effects.explosions, (std::vector<Vec2>{{0, 0}}));
    effects.explosions.clear();
    // The two numbers are extents to each side of the centre: 1 and 1 give 3x3 cells, 2 and 0
    // below give a strip of five. Empty cells show an explosion too, as no block stands in this
    // world.
    BlockManager::ExplodeArea({5, 5}, 1, 1, false, false);
    EXPECT_EQ(effects.explosions,
              (std::vector<Vec2>{{4, 6}, {5, 6}, {6, 6}, {4, 5}, {5, 5}, {6, 5}, {4, 4}, {5, 4}, {6, 4}}));
    effects.explosions.clear();
    BlockManager::ExplodeArea({0, 0}, 2, 0, false, false);
    EXPECT_EQ(effects.explosions, (std::vector<Vec2>{{-2, 0}, {-1, 0}, {0, 0}, {1, 0}, {2, 0}}));
}

TEST(BlockManagerTest, ExplodeAreaRemovesOnlyDestroyableBlocks) {
    GridWorld world;
    ProbeBlock& sand = world.Probe({0, 0});
    ProbeBlock& plainWall = world.Probe({1, 0});
    plainWall.destroyable = false;
    auto& exit = world.Spawn<test::SturdyBlock>({-1, 0});
    ProbeBlock& outside = world.Probe({3, 0});
    BlockManager::ExplodeArea({0, 0}, 1, 1, false, false);

    Block* found = nullptr;
    EXPECT_FALSE(BlockManager::TryGet({0, 0}, found));
    EXPECT_FALSE(sand.Owner().ActiveSelf());
    EXPECT_TRUE(BlockManager::TryGet({1, 0}, found) && found == &plainWall);
    EXPECT_TRUE(BlockManager::TryGet({-1, 0}, found) && found == &exit);
    EXPECT_TRUE(outside.Owner().ActiveSelf());
    // A block that refuses destruction keeps both its entry and its right to tick.
    EXPECT_TRUE(plainWall.CanTick());
}

TEST(BlockManagerTest, NestedExplosionLeavesTheOuterScanToGoOn) {
    // A block that, like a bomb, sets off its own explosion when reached.
    class Chain : public ProbeBlock {
    public:
        bool IsDestroyable() override {
            if (!fired) {
                // Set before the nested call, so there is one nested explosion however often the
                // block is asked.
                fired = true;
                BlockManager::ExplodeArea(Pos() + Vec2{2, 0}, 0, 0, false, false);
            }
            return true;
        }
        bool fired = false;
    };
    GridWorld world;
    auto& effects = world.Runtime().CreateObject("Effects").AddComponent<RecordingEffects>();
    world.Spawn<Chain>({0, 0});
    ProbeBlock& far = world.Probe({2, 0});
    ProbeBlock& near = world.Probe({1, 0});
    BlockManager::ExplodeArea({0, 0}, 1, 0, false, false);
    // The scan reaches (-1, 0) and (0, 0), the block there sets off (2, 0), and the outer scan
    // then goes on to (1, 0). The outer call must therefore not share its position or its list of
    // cells with the nested one.
    EXPECT_EQ(effects.explosions, (std::vector<Vec2>{{-1, 0}, {0, 0}, {2, 0}, {1, 0}}));
    EXPECT_FALSE(far.Owner().ActiveSelf());
    EXPECT_FALSE(near.Owner().ActiveSelf());
}

TEST(BlockManagerTest, ExplosionShakesTheCameraWhenAsked) {
    GridWorld world;
    auto& camera = world.Runtime().CreateObject("Camera").AddComponent<GameCamera>();
    BlockManager::ExplodeArea({0, 0}, 1, 1, false, false);
    EXPECT_EQ(camera.TotalShake(), 0);
    BlockManager::ExplodeArea({0, 0}, 1, 1, true, false);
    // The shake is added once per explosion, not once for each of the nine cells.
    EXPECT_FLOAT_EQ(camera.TotalShake(), 0.3F);
}

TEST(BlockManagerTest, ExplosionPlaysItsSoundOnceOnFxWhenAsked) {
    GridWorld world;
    world.Runtime().CreateObject("Sound").AddComponent<SoundManager>();
    const rt::AudioClip& boom = world.Runtime().GetAudio().AddClip(rt::AudioClip::WithLength("boom", 1));
    world.manager->SetExplosionSound(&boom);
    BlockManager::ExplodeArea({0, 0}, 1, 1, false, false);
    EXPECT_TRUE(world.Runtime().GetAudio().Voices().empty());
    BlockManager::ExplodeArea({0, 0}, 1, 1, false, true);
    const auto& voices = world.Runtime().GetAudio().Voices();
    // Nine cells explode but one voice plays. The size is asserted first because the checks below
    // index into the list.
    ASSERT_EQ(voices.size(), 1U);
    EXPECT_EQ(voices[0].clip, &boom);
    ASSERT_NE(voices[0].group, nullptr);
    EXPECT_EQ(voices[0].group->name, "FX");
    // The pitch may differ from one explosion to the next, so only its range of 5 % around 1 is
    // fixed.
    EXPECT_GE(voices[0].pitch, 0.95F);
    EXPECT_LE(voices[0].pitch, 1.05F);
}

TEST(BlockManagerTest, FillAreaSpawnsOnlyIntoEmptyCells) {
    GridWorld world;
    std::vector<std::tuple<rt::Vec3, BlockType, int>> spawned;
    BlockManager::SetSpawnHook([&](rt::Vec3 position, BlockType type, int variant) {
        spawned.emplace_back(position, type, variant);
        // Placing a block from within the hook fills the cell while the fill is still running, and
        // leaves the whole area occupied for the second half of the test.
        world.Probe(position.XY());
    });
    ProbeBlock& kept = world.Probe({1, 1});
    // The centre is rounded up to (1, 0), so the fill covers columns 0 to 2 and rows -1 to 1.
    BlockManager::FillArea({0.4F, -0.2F}, 1, 1, BlockType::Pickup, 0);
    // The hook holds references to locals of this test, so it has to be taken out before they go.
    BlockManager::SetSpawnHook(nullptr);

    // Top row first, left to right. Of the nine cells (1, 1) is left out, because a block already
    // stands there.
    const std::vector<Vec2> expectedCells = {{0, 1}, {2, 1},  {0, 0},  {1, 0},
                                             {2, 0}, {0, -1}, {1, -1}, {2, -1}};
    ASSERT_EQ(spawned.size(), expectedCells.size());
    for (size_t i = 0; i < spawned.size(); ++i) {
        EXPECT_EQ(std::get<0>(spawned[i]), rt::Vec3(expectedCells[i].x, expectedCells[i].y, 0)) << i;
        EXPECT_EQ(std::get<1>(spawned[i]), BlockType::Pickup);
    }
    Block* found = nullptr;
    EXPECT_TRUE(BlockManager::TryGet({1, 1}, found) && found == &kept);

    spawned.clear();
    // This hook records without placing anything. A cell wrongly taken for empty would show up in
    // the list.
    BlockManager::SetSpawnHook([&](rt::Vec3 position, BlockType type, int variant) {
        spawned.emplace_back(position, type, variant);
    });
    BlockManager::FillArea({1, 0}, 1, 1, BlockType::Sand, 0);
    BlockManager::SetSpawnHook(nullptr);
    EXPECT_EQ(spawned.size(), 0U) << "a full area spawns nothing";
}

TEST(BlockManagerTest, BoundsAreExclusiveAtFortyTwo) {
    // The position is compared as it is: 41.9 lies inside, although rounding it up would give 42
    // and put it outside.
    const std::pair<Vec2, bool> cases[] = {
        {{41, 0}, true}, {{42, 0}, false},  {{-41, 0}, true},   {{-42, 0}, false},
        {{0, 41}, true}, {{0, -42}, false}, {{41.9F, 0}, true}, {{41, 41}, true},
    };
    for (const auto& [p, inside] : cases)
        EXPECT_EQ(BlockManager::IsWithinBounds(p), inside) << p.x << ", " << p.y;
}

TEST(BlockManagerTest, TryGetRoundsEachCoordinateUp) {
    GridWorld world;
    ProbeBlock& block = world.Probe({3, 3});
    Block* found = nullptr;
    EXPECT_TRUE(BlockManager::TryGet({2.2F, 3}, found));
    EXPECT_EQ(found, &block);
    // 3.2 rounds up to the empty cell 4. The miss also has to clear the pointer left by the hit
    // before it, as the next check shows.
    EXPECT_FALSE(BlockManager::TryGet({3.2F, 3}, found));
    EXPECT_EQ(found, nullptr);
}

TEST(BlockManagerTest, AddKeepsTheFirstBlockAndAllowsOutOfBoundsKeys) {
    GridWorld world;
    ProbeBlock& a = world.Probe({0, 0});
    ProbeBlock& b = world.Probe({0, 0});
    Block* found = nullptr;
    EXPECT_TRUE(BlockManager::TryGet({0, 0}, found) && found == &a);
    // The second block got no entry when it was placed on the first one's cell. Add takes it under
    // another key, and does not hold that key to the limits of IsWithinBounds.
    BlockManager::Add({60, -70}, &b);
    EXPECT_TRUE(BlockManager::TryGet({60, -70}, found) && found == &b);
    size_t entries = 0;
    for (const auto& entry : BlockManager::GetAllBlocks())
        entries += entry.second != nullptr ? 1 : 0;
    EXPECT_EQ(entries, 2U);
    BlockManager::ClearData();
    EXPECT_TRUE(BlockManager::GetAllBlocks().Empty());
}

TEST(BlockManagerTest, SecondManagerReplacesTheFirst) {
    GridWorld world;
    BlockManager* first = world.manager;
    auto& second = world.Runtime().CreateObject("Second").AddComponent<BlockManager>();
    EXPECT_EQ(BlockManager::Instance(), &second);
    // With the managers on different objects, the whole object of the old one goes.
    EXPECT_TRUE(first->Owner().Destroyed());
}

TEST(BlockManagerTest, SecondManagerOnTheSameObjectKeepsTheObject) {
    GridWorld world;
    BlockManager* first = world.manager;
    auto& second = first->Owner().AddComponent<BlockManager>();
    EXPECT_EQ(BlockManager::Instance(), &second);
    EXPECT_FALSE(second.Owner().Destroyed());
    // Here both share an object, so only the old component may be destroyed; destroying the object
    // would take the new manager with it.
    EXPECT_TRUE(first->Destroyed());
}

TEST(BlockManagerTest, WithoutAManagerEverythingIsSilent) {
    GridWorld world;
    // From here on the static calls find no manager: lookups miss, commands do nothing, and the
    // counter and the block list read as zero and empty.
    world.manager->Owner().Destroy();
    Block* found = nullptr;
    EXPECT_FALSE(BlockManager::TryGet({0, 0}, found));
    BlockManager::AddUpdateCheck({0, 0});
    BlockManager::ExplodeArea({0, 0}, 1, 1, true, true);
    EXPECT_EQ(BlockManager::ElapsedTicks(), 0);
    EXPECT_TRUE(BlockManager::GetAllBlocks().Empty());
}

} // namespace
} // namespace brixelo
