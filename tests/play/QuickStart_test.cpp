// A first move made while the grid's start-up delay still runs: the player waits for the tick, so the
// first tick comes as many steps after the first move as it does after a later start.
#include "PlayWorld.h"
#include "engine/BlockManager.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>

namespace brixelo::test {
namespace {

using test::PrintTo;

struct Start {
    const char* name;
    int framesBeforePlacing;
};

class QuickStartTest : public ::testing::TestWithParam<Start> {};

// Steps from the first counted move to the first tick, with the direction held from the placement on.
int StepsFromFirstMoveToFirstTick(int framesBeforePlacing) {
    PlayWorld world;
    const rt::Vec2 spawn = world.Draw({"P....#"});
    world.Step(framesBeforePlacing);
    Core::WarpPlayer(spawn, true);
    world.Hold({1, 0});
    int frames = 0;
    for (; Core::GetMovesMade() == 0 && frames < 200; ++frames)
        world.Step();
    EXPECT_GT(Core::GetMovesMade(), 0);
    int steps = 0;
    for (; BlockManager::ElapsedTicks() == 0 && steps < 200; ++steps)
        world.Step();
    return steps;
}

TEST_P(QuickStartTest, FirstTickComesAsManyStepsAfterTheFirstMove) {
    const int late = StepsFromFirstMoveToFirstTick(60);
    EXPECT_EQ(StepsFromFirstMoveToFirstTick(GetParam().framesBeforePlacing), late);
}

INSTANTIATE_TEST_SUITE_P(Starts, QuickStartTest,
                         ::testing::Values(Start{"AtOnce", 0}, Start{"WithinTheDelay", 10},
                                           Start{"LateInTheDelay", 20}),
                         test::CaseName<Start>);

TEST(QuickStartTest, TapWithinTheStartUpDelayIsNotTaken) {
    PlayWorld world;
    const rt::Vec2 spawn = world.Draw({"P....#"});
    Core::WarpPlayer(spawn, true);
    world.Hold({1, 0});
    world.Step(3);
    world.Hold({});
    world.Step(40);
    EXPECT_EQ(Core::GetMovesMade(), 0);
    EXPECT_EQ(world.player().Pos(), spawn);
}

} // namespace
} // namespace brixelo::test
