/*
 * Checks how a pickup is collected, reused, dropped by gravity and spared by explosions, with
 * variant 0 as the diamond and variant 1 as the key. Each test builds its own GravityWorld, whose
 * rules member counts what the block reports through PlayEvents. The falling tests place their
 * blocks, then call StartTicking and RunTicks; the collection tests call Step to let the fade and
 * the colour pulse run.
 */
#include "blocks/Diamond.h"
#include "blocks/GravityWorld.h"
#include "engine/BlockManager.h"
#include "runtime/SpriteRenderer.h"

#include <gtest/gtest.h>

namespace brixelo {
namespace {

using rt::Vec2;
using test::GravityWorld;
using test::LivingStandIn;
using test::RecordingEffects;

TEST(DiamondTest, CollectingCountsPlaysAndLeavesTheGridButNotTheScreen) {
    struct Case {
        const char* name;
        int variant;
        int diamonds;
        int keys;
        bool sound;
    };
    // Variant 5 is still collected: it leaves the grid, blinks and returns true, but counts as
    // nothing and plays no clip.
    const Case cases[] = {
        {"diamond", 0, 1, 0, true},
        {"key", 1, 0, 1, true},
        {"unknown variant", 5, 0, 0, false},
    };
    for (const auto& c : cases) {
        GravityWorld world;
        auto& effects = world.Runtime().CreateObject("Effects").AddComponent<RecordingEffects>();
        const auto& diamondClip = world.Clip("diamond");
        const auto& keyClip = world.Clip("key");
        auto& pickup = world.Spawn<Diamond>({2, 3}, c.variant);
        pickup.obtainDiamond = &diamondClip;
        pickup.obtainKey = &keyClip;
        world.Step(3);

        EXPECT_TRUE(pickup.OnInteract({1, 3})) << c.name;
        EXPECT_EQ(world.At({2, 3}), nullptr) << c.name;
        EXPECT_TRUE(pickup.Owner().ActiveSelf()) << c.name << ": still shown while it fades";
        EXPECT_EQ(world.rules.diamonds, c.diamonds) << c.name;
        EXPECT_EQ(world.rules.keys, c.keys) << c.name;
        EXPECT_EQ(effects.blinks, (std::vector<Vec2>{{2, 3}})) << c.name;
        EXPECT_EQ(world.Played(c.variant == 1 ? keyClip : diamondClip), c.sound ? 1 : 0) << c.name;

        world.Step(10);
        EXPECT_FLOAT_EQ(pickup.SpriteRenderer().GetColor().a, 0) << c.name;
        EXPECT_FLOAT_EQ(pickup.Picture().LocalScale().x, 2.5F) << c.name;
    }
}

TEST(DiamondTest, ReuseUndoesTheCollection) {
    GravityWorld world;
    auto& diamond = world.Spawn<Diamond>({0, 0});
    world.Step(3);
    ASSERT_TRUE(diamond.OnInteract({-1, 0}));
    world.Step(10);
    // Moving and configuring happen while the block is inactive, so that activation registers it
    // in its new cell, (4, 4).
    diamond.Owner().SetActive(false);
    diamond.Owner().SetLocalPosition(rt::Vec3(4, 4, 0));
    diamond.Configure(0);
    diamond.Owner().SetActive(true);
    EXPECT_EQ(diamond.Picture().LocalScale(), rt::Vec3::One());
    EXPECT_EQ(diamond.SpriteRenderer().GetColor(), rt::Color::White());
    EXPECT_EQ(world.At({4, 4}), &diamond);
    world.Step(12);
    // Red below 1 with alpha at 1 tells the pulse apart from a leftover of the fade.
    const rt::Color pulsing = diamond.SpriteRenderer().GetColor();
    EXPECT_LT(pulsing.r, 1) << "the colour pulse runs again";
    EXPECT_FLOAT_EQ(pulsing.a, 1);
}

TEST(DiamondTest, DiamondsFallKeysDoNot) {
    GravityWorld world;
    auto& diamond = world.Spawn<Diamond>({0, 5}, 0);
    auto& key = world.Spawn<Diamond>({4, 5}, 1);
    EXPECT_TRUE(diamond.HasGravity());
    EXPECT_FALSE(key.HasGravity());
    world.StartTicking();
    // The diamond drops one cell a tick, from y 5 to y 2.
    ASSERT_TRUE(world.RunTicks(3));
    EXPECT_EQ(diamond.Pos(), (Vec2{0, 2}));
    EXPECT_EQ(key.Pos(), (Vec2{4, 5}));
}

TEST(DiamondTest, AFallingDiamondStopsOnThePlayerUnharmed) {
    GravityWorld world;
    world.WallAt({0, -1});
    auto& player = world.Spawn<LivingStandIn>({0, 0});
    auto& diamond = world.Spawn<Diamond>({0, 3});
    world.StartTicking();
    // Two ticks bring it from y 3 to y 1; the other two give it time to strike the player, which
    // it must not do.
    ASSERT_TRUE(world.RunTicks(4));
    EXPECT_EQ(diamond.Pos(), (Vec2{0, 1}));
    EXPECT_EQ(player.kills, 0);
}

TEST(DiamondTest, NeverRollsOffABoulder) {
    GravityWorld world;
    // The floor is wider than the boulder and the cells beside the boulder are empty, so the
    // diamond has room to roll either way.
    world.Floor(-1, -2, 2);
    world.Spawn<Boulder>({0, 0});
    auto& diamond = world.Spawn<Diamond>({0, 1});
    world.StartTicking();
    ASSERT_TRUE(world.RunTicks(3));
    EXPECT_EQ(diamond.Pos(), (Vec2{0, 1}));
}

TEST(DiamondTest, ExplosionsLeaveDiamondsAndKeys) {
    GravityWorld world;
    auto& diamond = world.Spawn<Diamond>({0, 0}, 0);
    auto& key = world.Spawn<Diamond>({1, 0}, 1);
    // The blast reaches one cell out from (0, 0), which takes in the key as well.
    BlockManager::ExplodeArea({0, 0}, 1, 1, false, false);
    EXPECT_EQ(world.At({0, 0}), &diamond);
    EXPECT_EQ(world.At({1, 0}), &key);
    EXPECT_TRUE(diamond.CanTick());
}

} // namespace
} // namespace brixelo
