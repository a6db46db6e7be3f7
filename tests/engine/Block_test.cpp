/*
 * Follows single blocks through enabling, moving, warping and disabling, and checks that block,
 * grid and picture agree at each stage. A move changes the block's cell and its grid entry at
 * once, while the object slides there over the next steps and OnMoved is reported later still. The
 * timing tests therefore count fixed steps, and they depend on whether a tick falls between the
 * move and its report.
 */
#include "engine/Block.h"
#include "engine/BlockManager.h"
#include "support/GridWorld.h"

#include <gtest/gtest.h>

namespace brixelo {
namespace {

using rt::Vec2;
using test::GridWorld;
using test::ProbeBlock;

Block* At(Vec2 cell) {
    // Starts as null and the result of TryGet is ignored, so an empty cell simply comes back as
    // null.
    Block* found = nullptr;
    BlockManager::TryGet(cell, found);
    return found;
}

TEST(BlockTest, EnablingRegistersAndSnapsToTheCell) {
    GridWorld world;
    ProbeBlock& block = world.Probe({2, -3});
    EXPECT_EQ(At({2, -3}), &block);
    EXPECT_EQ(block.Pos(), (Vec2{2, -3}));
    EXPECT_EQ(block.Picture().LocalPosition(), Block::kPictureOffset);
    EXPECT_EQ(block.Picture().Parent(), &block.Owner());
}

TEST(BlockTest, DisablingUnregistersAndEnablingRegistersAgain) {
    GridWorld world;
    ProbeBlock& block = world.Probe({1, 1});
    block.Owner().SetActive(false);
    EXPECT_EQ(At({1, 1}), nullptr);
    // Enabling has to restore the right to tick as well as the grid entry, so it is taken away
    // here to make the check at the end mean something.
    block.SetTickable(false);
    block.Owner().SetActive(true);
    EXPECT_EQ(At({1, 1}), &block);
    EXPECT_TRUE(block.CanTick());
}

TEST(BlockTest, MoveUpdatesTheGridAtOnceAndAnimatesThePicture) {
    GridWorld world;
    ProbeBlock& block = world.Probe({0, 0});
    EXPECT_TRUE(block.Move({1, 0}, rt::Ease::Linear));
    EXPECT_TRUE(block.IsTweening());
    EXPECT_EQ(block.Pos(), (Vec2{1, 0}));
    EXPECT_EQ(At({1, 0}), &block);
    EXPECT_EQ(At({0, 0}), nullptr);
    // The grid is already one cell ahead of what is on screen: the object has not moved until
    // steps are run.
    EXPECT_EQ(block.Owner().Position(), rt::Vec3(0, 0, 0));
    world.Step(2);
    EXPECT_GT(block.Owner().Position().x, 0);
    EXPECT_LT(block.Owner().Position().x, 1);
    world.Step(10);
    EXPECT_EQ(block.Owner().Position(), rt::Vec3(1, 0, 0));
    EXPECT_FALSE(block.IsTweening());
}

TEST(BlockTest, RefusedMovesChangeNothing) {
    struct Case {
        const char* name;
        Vec2 from;
        Vec2 direction;
    };
    // The bounds exclude 42, so one step beyond 41 is refused on either axis. The block at (1, 0)
    // stands in each world but is in the way only in the first case.
    const Case cases[] = {
        {"into an occupied cell", {0, 0}, {1, 0}},
        {"out of the right bound", {41, 0}, {1, 0}},
        {"out of the lower bound", {0, -41}, {0, -1}},
    };
    for (const auto& c : cases) {
        GridWorld world;
        world.Probe({1, 0});
        ProbeBlock& block = world.Probe(c.from);
        EXPECT_FALSE(block.Move(c.direction, rt::Ease::Linear)) << c.name;
        EXPECT_EQ(block.Pos(), c.from) << c.name;
        EXPECT_EQ(At(c.from), &block) << c.name;
        EXPECT_FALSE(block.IsTweening()) << c.name;
    }
}

TEST(BlockTest, AnExplodedBlockCannotMove) {
    GridWorld world;
    ProbeBlock& block = world.Probe({0, 0});
    BlockManager::ExplodeArea({0, 0}, 0, 0, false, false);
    // The lost right to tick is what counts, not the inactive object: a block that is merely
    // switched off still moves, as a later test shows.
    EXPECT_FALSE(block.Move({1, 0}, rt::Ease::Linear));
    EXPECT_EQ(block.Pos(), (Vec2{0, 0}));
}

TEST(BlockTest, IgnoreSpaceStandsInTheCellWithoutTakingIt) {
    GridWorld world;
    ProbeBlock& mover = world.Probe({0, 0});
    ProbeBlock& exit = world.Probe({1, 0});
    EXPECT_TRUE(mover.Move({1, 0}, rt::Ease::Linear, true));
    EXPECT_EQ(mover.Pos(), (Vec2{1, 0}));
    EXPECT_EQ(At({1, 0}), &exit);
    // The mover has given up its old entry and got no new one, so for now the grid does not know
    // it at all.
    EXPECT_EQ(At({0, 0}), nullptr);

    world.Step(5);
    EXPECT_TRUE(mover.Move({1, 0}, rt::Ease::Linear));
    // The next ordinary move enters it in the grid again. Leaving (1, 0) may only remove an entry
    // that points to the mover itself.
    EXPECT_EQ(At({2, 0}), &mover);
    EXPECT_EQ(At({1, 0}), &exit) << "leaving does not take the other block's entry";
}

TEST(BlockTest, MovingMarksBothNeighbourhoodsTargetFirst) {
    GridWorld world;
    ProbeBlock& block = world.Probe({0, 0});
    world.StartUp();
    BlockManager::Pause(false);
    ASSERT_TRUE(world.RunTicks(1));
    ProbeBlock& nearOld = world.Probe({-1, 0});
    ProbeBlock& nearNew = world.Probe({3, 0});
    // This tick uses up the marks made by placing the two neighbours, so that later updates can
    // only come from the moves.
    ASSERT_TRUE(world.RunTicks(1));
    const int oldBefore = nearOld.updates;
    const int newBefore = nearNew.updates;
    ASSERT_TRUE(block.Move({1, 0}, rt::Ease::Linear));
    // The moves go from 0 by way of 1 to 2. The block at -1 borders only on the first cell and the
    // one at 3 only on the last, yet both must be updated, once each.
    ASSERT_TRUE(block.Move({1, 0}, rt::Ease::Linear));
    ASSERT_TRUE(world.RunTicks(1));
    EXPECT_EQ(nearOld.updates, oldBefore + 1);
    EXPECT_EQ(nearNew.updates, newBefore + 1);
}

TEST(BlockTest, DisablingMidMoveJumpsToTheEnd) {
    GridWorld world;
    ProbeBlock& block = world.Probe({0, 0});
    ASSERT_TRUE(block.Move({0, 1}, rt::Ease::Linear));
    world.Step(2);
    ASSERT_LT(block.Owner().Position().y, 1);
    block.Owner().SetActive(false);
    // Disabling does not leave the object between two cells: it finishes the slide at the target,
    // and removes the entry there.
    EXPECT_EQ(block.Owner().Position(), rt::Vec3(0, 1, 0));
    EXPECT_FALSE(block.IsTweening());
    EXPECT_EQ(At({0, 1}), nullptr);
}

TEST(BlockTest, AnInactiveBlockThatMayTickSettlesItsMoveAtOnce) {
    GridWorld world;
    ProbeBlock& block = world.Probe({0, 0});
    block.Owner().SetActive(false);
    // Switching the object off leaves the right to tick in place, so the move below is accepted.
    ASSERT_TRUE(block.CanTick());
    EXPECT_TRUE(block.Move({1, 0}, rt::Ease::Linear));
    EXPECT_FALSE(block.IsTweening()) << "no wait can run on an inactive block";
    EXPECT_EQ(block.Owner().Position(), rt::Vec3(1, 0, 0));
    EXPECT_EQ(block.Pos(), (Vec2{1, 0}));
}

TEST(BlockTest, OnMovedIsNeverCalledForABlockDisabledBeforeTheMoveSettles) {
    GridWorld world;
    ProbeBlock& block = world.Probe({0, 0});
    ASSERT_TRUE(block.Move({0, 1}, rt::Ease::Linear));
    world.Step(1);
    block.Owner().SetActive(false);
    world.Step(20);
    // Enabling the block again must not bring the dropped report back to life.
    block.Owner().SetActive(true);
    world.Step(20);
    EXPECT_EQ(block.moved, 0);
}

TEST(BlockTest, OnMovedComesTwoFixedStepsAfterAMoveWithoutTicks) {
    GridWorld world;
    ProbeBlock& block = world.Probe({0, 0});
    world.StartUp();
    const int64_t next = world.Runtime().Time().FixedStepCount();
    ASSERT_TRUE(block.Move({1, 0}, rt::Ease::Linear));
    world.Step(1);
    EXPECT_EQ(block.moved, 0);
    EXPECT_TRUE(block.IsTweening());
    world.Step(1);
    EXPECT_EQ(block.moved, 1);
    // The number read before the move belongs to the step that runs next, so the report in the
    // second step carries next + 1.
    EXPECT_EQ(block.movedAtFixedStep, next + 1);
    EXPECT_FALSE(block.IsTweening());
    world.Step(10);
    EXPECT_EQ(block.moved, 1);
}

TEST(BlockTest, OnMovedOfAMoveMadeInATickWaitsOneStepMore) {
    GridWorld world;
    ProbeBlock& block = world.Probe({0, 0});
    int64_t movedInStep = -1;
    block.onUpdate = [&](ProbeBlock& self) {
        // Only the first update moves the block; later ones would start new moves and blur the
        // count.
        if (movedInStep >= 0) return;
        movedInStep = self.GetRuntime().Time().FixedStepCount();
        self.Move({1, 0}, rt::Ease::Linear);
    };
    world.StartTicking();
    ASSERT_TRUE(world.RunTicks(1));
    ASSERT_GE(movedInStep, 0);
    // Five steps stop just short of the next tick, which comes with the sixth, so no other tick
    // disturbs the wait.
    world.Step(5);
    EXPECT_EQ(block.moved, 1);
    // The step in which the tick runs does not count. A move made in step s is reported in s + 2,
    // while one made between steps, ahead of step n, is reported in n + 1.
    EXPECT_EQ(block.movedAtFixedStep, movedInStep + 2);
}

TEST(BlockTest, TicksBetweenAMoveAndItsReportDelayTheReport) {
    GridWorld world;
    ProbeBlock& block = world.Probe({0, 0});
    world.StartTicking();
    ASSERT_TRUE(world.RunTicks(1));
    world.Step(5); // the next tick comes with the next step
    const int64_t next = world.Runtime().Time().FixedStepCount();
    ASSERT_TRUE(block.Move({1, 0}, rt::Ease::Linear));
    world.Step(6);
    // The tick falls in step next, right after the move, and pushes the report from next + 1 to
    // next + 2.
    EXPECT_EQ(block.movedAtFixedStep, next + 2);
}

TEST(BlockTest, WarpJumpsAtOnceAndKeepsAnOccupiedTarget) {
    GridWorld world;
    ProbeBlock& block = world.Probe({0, 0});
    ProbeBlock& teleporter = world.Probe({5, 5});
    ASSERT_TRUE(block.Move({1, 0}, rt::Ease::Linear));
    block.Warp({5, 5});
    // The first move is still under way here. The warp has to cancel it, or the object would go on
    // sliding towards (1, 0).
    EXPECT_EQ(block.Owner().Position(), rt::Vec3(5, 5, 0));
    EXPECT_EQ(block.Pos(), (Vec2{5, 5}));
    // As with a move that ignores space, the block stands in the cell without an entry. The warp
    // to a free cell below gives it one again.
    EXPECT_EQ(At({5, 5}), &teleporter);
    EXPECT_EQ(At({1, 0}), nullptr);
    world.Step(10);
    EXPECT_EQ(block.Owner().Position(), rt::Vec3(5, 5, 0)) << "the old move does not pull the picture back";

    block.Warp({-3, 2});
    EXPECT_EQ(At({-3, 2}), &block);
}

TEST(BlockTest, ConfigureStoresTheVariant) {
    GridWorld world;
    ProbeBlock& block = world.Spawn<ProbeBlock>({0, 0}, 3);
    EXPECT_EQ(block.GetVariant(), 3);
}

} // namespace
} // namespace brixelo
