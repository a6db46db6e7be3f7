/*
 * Lets boulders fall, land, roll, get pushed and kill in a GravityWorld that is advanced tick by
 * tick. The tests share one model: a boulder drops one cell per tick and counts those cells in
 * FallIterations, and a landing on a block uses that count to tell a fall from mere resting, then
 * sets it back to zero. Positions change at once while the picture follows by tween, so some tests
 * also step frames. In the calls here, Floor takes the row first and then the first and last
 * column.
 */
#include "blocks/Boulder.h"
#include "blocks/Diamond.h"
#include "blocks/GravityWorld.h"
#include "blocks/Sand.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace brixelo {
namespace {

using rt::Vec2;
using test::GravityWorld;
using test::LivingStandIn;

TEST(BoulderTest, TwoBouldersInAShaftFallWithAGap) {
    GravityWorld world;
    // The side walls keep the upper boulder from rolling off the lower one while it rests on it
    // during the first tick.
    for (float y = -8; y <= 3; ++y) {
        world.WallAt({-1, y});
        world.WallAt({1, y});
    }
    world.WallAt({0, -8});
    auto& upper = world.Spawn<Boulder>({0, 2});
    auto& lower = world.Spawn<Boulder>({0, 1});
    world.StartTicking();
    ASSERT_TRUE(world.RunTicks(1));
    EXPECT_EQ(upper.Pos(), (Vec2{0, 2})) << "the upper boulder acts first and finds the lower still there";
    EXPECT_EQ(lower.Pos(), (Vec2{0, 0}));
    // The delay of that first tick remains: the upper goes 2, 1, 0, -1 while the lower goes 0, -1,
    // -2, -3, which leaves one empty cell between them.
    ASSERT_TRUE(world.RunTicks(3));
    EXPECT_EQ(upper.Pos(), (Vec2{0, -1}));
    EXPECT_EQ(lower.Pos(), (Vec2{0, -3}));
    EXPECT_EQ(upper.FallIterations(), 3);
}

TEST(BoulderTest, KillsOnlyAfterAFall) {
    struct Case {
        const char* name;
        float boulderY; // the living block stands at (0, 0) on a wall
        int kills;
    };
    const Case cases[] = {
        {"resting right above", 1, 0},
        {"one free cell above", 2, 1},
        {"three free cells above", 4, 1},
    };
    for (const auto& c : cases) {
        GravityWorld world;
        world.WallAt({0, -1});
        auto& victim = world.Spawn<LivingStandIn>({0, 0});
        auto& boulder = world.Spawn<Boulder>({0, c.boulderY});
        world.StartTicking();
        ASSERT_TRUE(world.RunTicks(6));
        EXPECT_EQ(victim.kills, c.kills) << c.name;
        EXPECT_EQ(boulder.Pos(), (Vec2{0, 1})) << c.name;
        EXPECT_EQ(boulder.FallIterations(), 0) << c.name;
    }
}

TEST(BoulderTest, StepDownUnderARestingBoulderIsFatal) {
    GravityWorld world;
    world.Floor(-2, -1, 1);
    world.WallAt({-1, 0});
    world.WallAt({1, 0});
    world.WallAt({-1, -1});
    world.WallAt({1, -1});
    auto& boulder = world.Spawn<Boulder>({0, 1});
    auto& player = world.Spawn<LivingStandIn>({0, 0});
    world.StartTicking();
    ASSERT_TRUE(world.RunTicks(2));
    EXPECT_EQ(player.kills, 0);
    ASSERT_TRUE(player.Move({0, -1}, rt::Ease::Linear));
    ASSERT_TRUE(world.RunTicks(3));
    EXPECT_EQ(boulder.Pos(), (Vec2{0, 0}));
    EXPECT_EQ(player.kills, 1);
}

TEST(BoulderTest, LandingOnAWallRollsToTheFreeSideInTheSameTick) {
    GravityWorld world;
    world.WallAt({0, 0});
    // Blocks the right side, so the roll goes left without a random draw.
    world.WallAt({1, 1});
    world.WallAt({-1, -1});
    world.WallAt({-2, -1});
    world.Floor(-6, -3, 3);
    auto& boulder = world.Spawn<Boulder>({0, 3});
    world.StartTicking();
    ASSERT_TRUE(world.RunTicks(2));
    EXPECT_EQ(boulder.Pos(), (Vec2{0, 1}));
    EXPECT_EQ(boulder.FallIterations(), 2);
    EXPECT_EQ(world.camera->TotalShake(), 0);
    // The third tick does three things: it lands the boulder with a shake, clears the count of 2
    // and rolls it to (-1, 1).
    ASSERT_TRUE(world.RunTicks(1));
    EXPECT_EQ(boulder.Pos(), (Vec2{-1, 1})) << "rolled left in the landing tick";
    EXPECT_FLOAT_EQ(world.camera->TotalShake(), 0.1F) << "the landing shake came with the roll";
    EXPECT_EQ(boulder.FallIterations(), 0);
    ASSERT_TRUE(world.RunTicks(1));
    EXPECT_EQ(boulder.Pos(), (Vec2{-1, 0})) << "falls on the next tick";
}

// Columns six apart, from -30 for the first pair to 24 for the tenth. The cast to int comes before
// the subtraction because an unsigned 0 * 6 - 30 would wrap to a huge number.
float PairX(size_t i) {
    return static_cast<float>(static_cast<int>(i) * 6 - 30);
}

// Boulders resting on boulders with both sides free, far enough apart not to meet; answers where the
// upper ones went on the first tick. The lower ones rest on walls with no room to roll.
std::vector<Vec2> RollSides(size_t count) {
    GravityWorld world;
    std::vector<Boulder*> top;
    for (size_t i = 0; i < count; ++i) {
        // The floor reaches one cell past the lower boulder on both sides, so there is no gap
        // beside it to drop into. The upper one, a row higher, has free cells beside it and below
        // those.
        world.Floor(-9, PairX(i) - 1, PairX(i) + 1);
        world.Spawn<Boulder>({PairX(i), -8});
        top.push_back(&world.Spawn<Boulder>({PairX(i), -7}));
    }
    world.StartTicking();
    // EXPECT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(world.RunTicks(1));
    std::vector<Vec2> sides;
    for (Boulder* b : top)
        sides.push_back(b->Pos());
    return sides;
}

TEST(BoulderTest, RollingOffBouldersRepeatsTheSeededChoices) {
    constexpr size_t kPairs = 10;
    const std::vector<Vec2> first = RollSides(kPairs);
    EXPECT_EQ(RollSides(kPairs), first) << "a second play from the same seed rolls the same way";

    // One draw per rolling boulder, in tick order: the row is visited right to left (later-marked
    // cells first), and a non-zero draw goes right.
    rt::PlayRandom generator(rt::PlayRandom::kDefaultSeed);
    std::vector<float> expected(kPairs);
    for (size_t k = 0; k < kPairs; ++k)
        expected[kPairs - 1 - k] = generator.Next(0, 2) != 0 ? 1.0F : -1.0F;
    std::vector<float> rolled;
    for (size_t i = 0; i < kPairs; ++i) {
        rolled.push_back(first[i].x - PairX(i));
        EXPECT_EQ(first[i].y, -7.0F);
    }
    EXPECT_EQ(rolled, expected);
    // If the seed sent all boulders one way, a boulder that ignored the draw could pass too.
    EXPECT_NE(std::count(rolled.begin(), rolled.end(), 1.0F), 0) << "the seed sends some right";
    EXPECT_NE(std::count(rolled.begin(), rolled.end(), -1.0F), 0) << "and some left";
}

// With both sides free the choice is drawn at random, which
// RollingOffBouldersRepeatsTheSeededChoices covers. Just the column is compared, because a boulder
// that rolled goes on falling beside the wall.
TEST(BoulderTest, RollsToTheOnlyFreeSide) {
    struct Case {
        const char* name;
        bool leftBlocked;
        bool rightBlocked;
        float endX;
    };
    const Case cases[] = {
        {"left blocked", true, false, 1},
        {"right blocked", false, true, -1},
        {"both blocked", true, true, 0},
    };
    for (const auto& c : cases) {
        GravityWorld world;
        world.Floor(-1, -2, 2);
        world.WallAt({0, 0});
        if (c.leftBlocked) world.WallAt({-1, 1});
        if (c.rightBlocked) world.WallAt({1, 1});
        auto& boulder = world.Spawn<Boulder>({0, 1});
        world.StartTicking();
        ASSERT_TRUE(world.RunTicks(3));
        EXPECT_EQ(boulder.Pos().x, c.endX) << c.name;
    }
}

TEST(BoulderTest, DoesNotRollOffSand) {
    GravityWorld world;
    world.Floor(-1, -2, 2);
    // The layout is that of RollsToTheOnlyFreeSide with both sides open; the sand in place of the
    // wall is what keeps the boulder still.
    world.Spawn<Sand>({0, 0});
    auto& boulder = world.Spawn<Boulder>({0, 1});
    world.StartTicking();
    ASSERT_TRUE(world.RunTicks(3));
    EXPECT_EQ(boulder.Pos(), (Vec2{0, 1}));
}

TEST(BoulderTest, MossyNeverRollsAndCannotBePushedButFallsAndKills) {
    GravityWorld world;
    world.Floor(-3, -2, 2);
    world.WallAt({0, -2});
    auto& victim = world.Spawn<LivingStandIn>({0, -1});
    // Variant 1 is the mossy kind. It falls one cell to (0, 0), kills the block below and then
    // stays on top of it.
    auto& mossy = world.Spawn<Boulder>({0, 1}, 1);
    EXPECT_FALSE(mossy.CanTumble());
    EXPECT_FALSE(mossy.CanBePushed());
    world.StartTicking();
    ASSERT_TRUE(world.RunTicks(3));
    EXPECT_EQ(victim.kills, 1);
    EXPECT_EQ(mossy.Pos(), (Vec2{0, 0}));

    // A wall with both sides open is a support that a plain boulder rolls off.
    GravityWorld other;
    other.Floor(-1, -2, 2);
    other.WallAt({0, 0});
    auto& resting = other.Spawn<Boulder>({0, 1}, 1);
    other.StartTicking();
    ASSERT_TRUE(other.RunTicks(3));
    EXPECT_EQ(resting.Pos(), (Vec2{0, 1})) << "both sides are free, yet it stays";
    EXPECT_FALSE(resting.OnInteract({-1, 1}));
    EXPECT_EQ(resting.Pos(), (Vec2{0, 1}));
}

// Besides the position, the sound is checked: it plays once when the boulder moves and not at all
// when a push is refused. OnInteract answers false either way, so the pusher does not enter the
// cell even after a successful push.
TEST(BoulderTest, PushOnlyWhenSupportedFromTheSideAndNotTweening) {
    struct Case {
        const char* name;
        Vec2 from;
        bool supported;
        bool tweening;
        bool blockedBeyond;
        Vec2 end;
    };
    const Case cases[] = {
        {"from the left", {-1, 0}, true, false, false, {1, 0}},
        {"from the right", {1, 0}, true, false, false, {-1, 0}},
        {"from above", {0, 1}, true, false, false, {0, 0}},
        {"from below", {0, -1}, true, false, false, {0, 0}},
        {"nothing beneath", {-1, 0}, false, false, false, {0, 0}},
        {"still moving", {-1, 0}, true, true, false, {0, 0}},
        {"the far side is taken", {-1, 0}, true, false, true, {0, 0}},
    };
    for (const auto& c : cases) {
        GravityWorld world;
        const auto& pushSound = world.Clip("push");
        if (c.supported) world.Floor(-1, -2, 2);
        if (c.blockedBeyond) world.WallAt({1, 0});
        // The tweening case starts one cell higher and moves down, so in all cases the boulder
        // stands at (0, 0) when the push comes.
        auto& boulder = world.Spawn<Boulder>(c.tweening ? Vec2{0, 1} : Vec2{0, 0});
        boulder.move = &pushSound;
        if (c.tweening) {
            ASSERT_TRUE(boulder.Move({0, -1}, rt::Ease::Linear));
        }
        EXPECT_FALSE(boulder.OnInteract(c.from)) << c.name;
        EXPECT_EQ(boulder.Pos(), c.end) << c.name;
        const bool pushed = !(boulder.Pos() == Vec2{0, 0});
        EXPECT_EQ(world.Played(pushSound), pushed ? 1 : 0) << c.name;
    }
}

TEST(BoulderTest, PushedOffALedgeFallsOnTheNextTick) {
    GravityWorld world;
    // A sand ledge: a boulder does not roll off sand by itself.
    world.Spawn<Sand>({-1, -1});
    world.Spawn<Sand>({0, -1});
    world.Floor(-5, -1, 3);
    auto& boulder = world.Spawn<Boulder>({0, 0});
    world.StartTicking();
    ASSERT_TRUE(world.RunTicks(2));
    ASSERT_FALSE(boulder.OnInteract({-1, 0}));
    EXPECT_EQ(boulder.Pos(), (Vec2{1, 0}));
    // Lets the push tween end, so the fall that follows starts from a settled boulder.
    world.Step(3);
    ASSERT_FALSE(boulder.IsTweening());
    ASSERT_TRUE(world.RunTicks(1));
    EXPECT_EQ(boulder.Pos(), (Vec2{1, -1}));
}

// One tick falls, the next lands, and the remaining two would reveal a second thud or a roll.
TEST(BoulderTest, LandingOnANonSolidBlockShakesAndStays) {
    struct Case {
        const char* name;
        bool exit;
    };
    for (const Case c : {Case{"sand", false}, Case{"closed exit", true}}) {
        GravityWorld world;
        const auto& thud = world.Clip("thud");
        world.Floor(-1, -1, 1);
        if (c.exit) {
            world.Spawn<Exit>({0, 0});
        } else {
            world.Spawn<Sand>({0, 0});
        }
        auto& boulder = world.Spawn<Boulder>({0, 2});
        boulder.hitGround = &thud;
        world.StartTicking();
        ASSERT_TRUE(world.RunTicks(4));
        EXPECT_EQ(boulder.Pos(), (Vec2{0, 1})) << c.name;
        EXPECT_EQ(world.Played(thud), 1) << c.name;
        EXPECT_FLOAT_EQ(world.camera->TotalShake(), 0.1F) << c.name;
        // Calling back() on an empty vector is undefined, so this must stop the test first.
        ASSERT_FALSE(world.started.empty());
        EXPECT_EQ(world.started.back().group->name, "FX Minimal") << c.name;
    }
}

TEST(BoulderTest, TheLandingJiggleEndsAtTheRestOffset) {
    GravityWorld world;
    world.Floor(-1, -1, 1);
    world.Spawn<Sand>({0, 0});
    auto& boulder = world.Spawn<Boulder>({0, 2});
    world.StartTicking();
    ASSERT_TRUE(world.RunTicks(2));
    // Two frames after the landing the picture is off its rest position, though the boulder's own
    // position no longer changes; twenty more are enough to bring it back exactly.
    world.Step(2);
    EXPECT_NE(boulder.Picture().LocalPosition(), Block::kPictureOffset) << "shaking";
    world.Step(20);
    EXPECT_EQ(boulder.Picture().LocalPosition(), Block::kPictureOffset);
}

// Two cells down, at -41, the boulder stops with no block beneath it. Landing on a block would
// have reset the count; stopping at the bounds leaves it at 2.
TEST(BoulderTest, LandingAtTheBoundsKeepsTheFallCount) {
    GravityWorld world;
    auto& boulder = world.Spawn<Boulder>({0, -39});
    world.StartTicking();
    ASSERT_TRUE(world.RunTicks(4));
    EXPECT_EQ(boulder.Pos(), (Vec2{0, -41}));
    EXPECT_EQ(boulder.FallIterations(), 2);
}

TEST(BoulderTest, ConfigureResetsTheFallCount) {
    GravityWorld world;
    // Nothing lies below, so after two ticks it is still falling with a count of 2.
    auto& boulder = world.Spawn<Boulder>({0, 5});
    world.StartTicking();
    ASSERT_TRUE(world.RunTicks(2));
    ASSERT_EQ(boulder.FallIterations(), 2);
    boulder.Configure(0);
    EXPECT_EQ(boulder.FallIterations(), 0);
    // 7 matches no variant, so the flags set by variant 0 one call earlier remain.
    boulder.Configure(7);
    EXPECT_TRUE(boulder.CanTumble()) << "an unknown variant keeps the flags";
}

} // namespace
} // namespace brixelo
