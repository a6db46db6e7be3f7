#include "blocks/HazardWorld.h"
#include "blocks/Spider.h"
#include "runtime/GameObject.h"
#include "runtime/SpriteRenderer.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace brixelo {
namespace {

using rt::Vec2;
using test::HazardWorld;

std::vector<Vec2> Walk(HazardWorld& world, const Spider& spider, int ticks) {
    std::vector<Vec2> path;
    for (int i = 0; i < ticks; ++i) {
        // EXPECT is used because the fatal ASSERT macros need a function that returns void.
        EXPECT_TRUE(world.RunTicks(1));
        path.push_back(spider.Pos());
    }
    return path;
}

TEST(SpiderTest, CirclesAWallBlockOnceThenWalksStraightOnAfterFourRightTurns) {
    HazardWorld world;
    world.Wall({0, 0});
    Spider& spider = world.Make<Spider>({-1, 0});
    world.StartTicking();
    // The right turns come at ticks 2, 4, 6 and 8. Tick 9 reaches (-1, 1) again, and with the four
    // turns used up tick 10 goes on to (-1, 2) instead of turning to (0, 1).
    const std::vector<Vec2> expected = {{-1, 1},  {0, 1},  {1, 1},  {1, 0},  {1, -1}, {0, -1},
                                        {-1, -1}, {-1, 0}, {-1, 1}, {-1, 2}, {-1, 3}};
    EXPECT_EQ(Walk(world, spider, static_cast<int>(expected.size())), expected);
    EXPECT_EQ(spider.WallRotations(), Spider::kMaxWallRotations);
}

TEST(SpiderTest, FollowsACorridorBumpsIntoItsEndWaitsAndTurnsBack) {
    HazardWorld world;
    for (float x = -1; x <= 6; ++x) {
        world.Wall({x, 1});
        world.Wall({x, -1});
    }
    world.Wall({6, 0});
    Spider& spider = world.Make<Spider>({0, 0});
    world.StartTicking();
    // Tick 5 reaches the end. Tick 6 bumps and turns from right to up, tick 7 waits, tick 8 bumps
    // and turns from up to left, tick 9 waits, and tick 10 walks back.
    const std::vector<Vec2> expected = {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {5, 0},
                                        {5, 0}, {5, 0}, {5, 0}, {4, 0}, {3, 0}};
    EXPECT_EQ(Walk(world, spider, static_cast<int>(expected.size())), expected);
    EXPECT_EQ(spider.Facing(), Direction(2)) << "walks back to the left";
}

TEST(SpiderTest, WalledInItBumpsAndTurnsLeftThenWaitsATick) {
    HazardWorld world;
    for (const Vec2 cell : {Vec2{1, 0}, Vec2{0, 1}, Vec2{-1, 0}, Vec2{0, -1}})
        world.Wall(cell);
    Spider& spider = world.Make<Spider>({0, 0});
    world.StartTicking();
    struct Expect {
        int facing;
        bool pausing;
    };
    // Facings: 0 right, 1 up, 2 left, 3 down; the first bump faces it up against a wall on its right.
    const Expect expected[] = {{2, true}, {2, false}, {3, true}, {3, false}, {0, true}, {0, false}};
    // A bump sets the pause flag and the skipped tick clears it, so the facing changes on every
    // second tick. The turn count stays 0 because no right turn is possible.
    for (const Expect& e : expected) {
        ASSERT_TRUE(world.RunTicks(1));
        EXPECT_EQ(spider.Pos(), (Vec2{0, 0}));
        EXPECT_EQ(spider.Facing(), Direction(e.facing));
        EXPECT_EQ(spider.PausesOnce(), e.pausing);
        EXPECT_EQ(spider.WallRotations(), 0);
    }
}

TEST(SpiderTest, AMoveRefusedByTheBoundsTurnsLeftWithoutWaitingOrResettingTheCount) {
    HazardWorld world;
    // No block stands beyond the bound, so the cell on the right looks free and the turn is
    // counted before the move is refused. Against a wall the spider would bump and wait instead.
    Spider& spider = world.Make<Spider>({41, 0});
    world.StartTicking();
    // Facing up with the bound on its right: it turns right, is refused by the bound and turns back.
    for (int turns = 1; turns <= Spider::kMaxWallRotations; ++turns) {
        ASSERT_TRUE(world.RunTicks(1));
        EXPECT_EQ(spider.Pos(), (Vec2{41, 0}));
        EXPECT_FALSE(spider.PausesOnce());
        EXPECT_EQ(spider.WallRotations(), turns);
    }
    ASSERT_TRUE(world.RunTicks(1));
    EXPECT_EQ(spider.Pos(), (Vec2{41, 1})) << "out of right turns, it walks straight on";
}

TEST(SpiderTest, KillsAPlayerNextToItButNotDiagonally) {
    struct Case {
        const char* name;
        Vec2 player;
        bool onExit;
        int kills;
    };
    // In the diagonal and two away rows the spider steps to (1, 0) during the tick, which is next
    // to the player. No kill is expected, so neighbours are checked from the cell where the tick
    // began.
    const Case cases[] = {
        {"right", {1, 0}, false, 1},      {"above", {0, 1}, false, 1},    {"left", {-1, 0}, false, 1},
        {"below", {0, -1}, false, 1},     {"diagonal", {1, 1}, false, 0}, {"two away", {2, 0}, false, 0},
        {"on an exit", {-1, 0}, true, 1},
    };
    for (const Case& c : cases) {
        HazardWorld world;
        auto& player = world.Player(c.onExit ? c.player + Vec2{-1, 0} : c.player);
        // The player starts one cell to the left, at (-2, 0), and steps onto the exit. The grid
        // still holds the exit in that cell, so a lookup by cell would miss the player.
        if (c.onExit) {
            world.Still(c.player, BlockType::Exit);
            ASSERT_TRUE(player.Move({1, 0}, rt::Ease::Linear, true)) << c.name;
            ASSERT_NE(HazardWorld::At(c.player), &player) << c.name << ": stands unregistered";
        }
        world.Make<Spider>({0, 0});
        world.StartTicking();
        ASSERT_TRUE(world.RunTicks(1));
        EXPECT_EQ(player.kills, c.kills) << c.name;
    }
}

TEST(SpiderTest, AWaitingSpiderDoesNotKill) {
    HazardWorld world;
    auto& player = world.Player({1, 0});
    for (const Vec2 cell : {Vec2{0, 1}, Vec2{-1, 0}, Vec2{0, -1}})
        world.Wall(cell);
    world.Make<Spider>({0, 0});
    world.StartTicking();
    // The player and three walls enclose the spider. It kills and bumps on ticks 1 and 3, and on
    // ticks 2 and 4 it waits, so the count stays as it was.
    const int expected[] = {1, 1, 2, 2};
    for (const int kills : expected) {
        ASSERT_TRUE(world.RunTicks(1));
        EXPECT_EQ(player.kills, kills);
    }
}

TEST(SpiderTest, ActsAfterBlocksInLowerRows) {
    HazardWorld world;
    Spider& spider = world.Make<Spider>({5, 0});
    test::ProbeBlock& probe = world.Probe({-5, -10});
    // A value no block holds, so the check below fails if the probe is not updated.
    Vec2 spiderSeenAt{99, 99};
    probe.onUpdate = [&](test::ProbeBlock&) { spiderSeenAt = spider.Pos(); };
    world.StartTicking();
    ASSERT_TRUE(world.RunTicks(1));
    EXPECT_EQ(spiderSeenAt, (Vec2{5, 0}));
    EXPECT_NE(spider.Pos(), (Vec2{5, 0}));
}

TEST(SpiderTest, DeathExplodesItsNeighbourhoodAndVariantZeroLeavesDiamonds) {
    struct Case {
        const char* name;
        int variant;
        bool killed; // killed by a boulder or shot, rather than reached by an explosion
        int diamonds;
    };
    // A killed spider blasts nine cells. The wall at (-1, 1) keeps its cell, which leaves eight
    // for diamonds, including the spider's own cell and the one the sand gave up.
    const Case cases[] = {
        {"killed, variant 0", 0, true, 8},
        {"killed, variant 1", 1, true, 0},
        {"reached by an explosion", 0, false, 0},
    };
    for (const Case& c : cases) {
        HazardWorld world;
        Spider& spider = world.Make<Spider>({0, 0}, c.variant);
        auto& sand = world.Sand({1, 0});
        auto& wall = world.Wall({-1, 1});
        if (c.killed) {
            spider.Kill();
        } else {
            // A blast of size 0 hits just the spider's cell. The single effect and the surviving
            // sand show that the spider sets off no explosion of its own in this case.
            BlockManager::ExplodeArea({0, 0}, 0, 0, false, false);
        }
        EXPECT_FALSE(spider.Owner().ActiveSelf()) << c.name;
        EXPECT_FALSE(spider.CanTick()) << c.name;
        EXPECT_EQ(world.diamondsSpawned, c.diamonds) << c.name;
        EXPECT_EQ(HazardWorld::At({-1, 1}), &wall) << c.name;
        EXPECT_EQ(HazardWorld::Holds({1, 0}, BlockType::Pickup), c.diamonds > 0) << c.name;
        EXPECT_EQ(HazardWorld::Holds({0, 0}, BlockType::Pickup), c.diamonds > 0) << c.name;
        EXPECT_EQ(sand.Owner().ActiveSelf(), !c.killed) << c.name;
        EXPECT_EQ(world.effects.explosions.size(), c.killed ? 9U : 1U) << c.name;
    }
}

TEST(SpiderTest, AnimatedVariantCyclesItsFramesOthersShowTheirFacing) {
    HazardWorld world;
    auto frame = [](const char* name) {
        return std::make_shared<const rt::Sprite>(name, nullptr, rt::RectInt{0, 0, 1, 1});
    };
    const auto a = frame("a"), b = frame("b"), up = frame("up"), down = frame("down");
    // Make runs this before it configures the block, so the first sprite can already be picked
    // from these fields.
    auto setup = [&](Spider& s) {
        s.animationSprites = {a, b};
        s.up = up;
        s.down = down;
    };
    // Both spiders are walled in and stay put, so just their sprites change.
    for (const Vec2 cell :
         {Vec2{1, 0}, Vec2{0, 1}, Vec2{-1, 0}, Vec2{0, -1}, Vec2{4, 1}, Vec2{6, 1}, Vec2{5, 2}, Vec2{5, 0}})
        world.Wall(cell);
    Spider& animated = world.Make<Spider>({0, 0}, 1, setup);
    Spider& plain = world.Make<Spider>({5, 1}, 0, setup);
    EXPECT_EQ(animated.SpriteRenderer().GetSprite(), a);
    EXPECT_EQ(plain.SpriteRenderer().GetSprite(), down);
    world.StartTicking();
    ASSERT_TRUE(world.RunTicks(1));
    EXPECT_EQ(animated.SpriteRenderer().GetSprite(), b);
    EXPECT_EQ(plain.SpriteRenderer().GetSprite(), up) << "shows its facing before it turns";
    // This is the waiting tick after the bump, and the animation still moves on from b to a.
    ASSERT_TRUE(world.RunTicks(1));
    EXPECT_EQ(animated.SpriteRenderer().GetSprite(), a) << "wraps to the first frame";
}

TEST(SpiderTest, AnAnimatedSpiderWithoutFramesStillWalks) {
    HazardWorld world;
    // The frame list is left empty, so the frame step must cope with a count of zero and leave the
    // sprite null.
    Spider& spider = world.Make<Spider>({0, 0}, 1);
    world.StartTicking();
    ASSERT_TRUE(world.RunTicks(2));
    EXPECT_EQ(spider.Pos(), (Vec2{1, -1})) << "turning right in open space";
    EXPECT_EQ(spider.SpriteRenderer().GetSprite(), nullptr);
}

} // namespace
} // namespace brixelo
