/*
 * Drops, pushes and sets off bombs in a small HazardWorld and reads the outcome from block
 * positions, active flags and the list of cells the explosions covered. A test places its blocks,
 * calls StartTicking and advances with RunTicks, unless it acts on the bomb directly through
 * OnInteract or IsDestroyable. IsDestroyable is more than a query: asking it sets the bomb off.
 * The list keeps scan order, top row first and left to right, so its first entry is the top left
 * corner of the explosion and gives away the centre.
 */
#include "blocks/Bomb.h"
#include "blocks/HazardWorld.h"
#include "blocks/Teleporter.h"
#include "presentation/GameCamera.h"
#include "presentation/SoundManager.h"
#include "runtime/GameObject.h"
#include "runtime/Runtime.h"
#include "runtime/SpriteRenderer.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace brixelo {
namespace {

using rt::Vec2;
using test::HazardWorld;

TEST(BombTest, ExplodesOnLandingExceptOnATeleporter) {
    struct Case {
        const char* name;
        std::function<Block&(HazardWorld&, Vec2)> ground;
        bool explodes;
    };
    const Case cases[] = {
        {"wall", [](HazardWorld& w, Vec2 c) -> Block& { return w.Wall(c); }, true},
        {"sand", [](HazardWorld& w, Vec2 c) -> Block& { return w.Sand(c); }, true},
        {"diamond", [](HazardWorld& w, Vec2 c) -> Block& { return w.Still(c, BlockType::Pickup); }, true},
        {"player", [](HazardWorld& w, Vec2 c) -> Block& { return w.Player(c); }, true},
        {"sending teleporter", [](HazardWorld& w, Vec2 c) -> Block& { return w.Make<Teleporter>(c, 0); },
         false},
        {"receiving teleporter", [](HazardWorld& w, Vec2 c) -> Block& { return w.Make<Teleporter>(c, 1); },
         false},
        {"teleporter receiver kind",
         [](HazardWorld& w, Vec2 c) -> Block& { return w.Still(c, BlockType::TeleporterReciever); }, false},
    };
    for (const Case& c : cases) {
        HazardWorld world;
        c.ground(world, {0, 0});
        // Diagonal to the landing cell (0, 1), so it lies within the nine cells of the explosion
        // and vanishes exactly when the bomb goes off.
        auto& sand = world.Sand({1, 1});
        Bomb& bomb = world.Make<Bomb>({0, 3});
        world.StartTicking();
        ASSERT_TRUE(world.RunTicks(2));
        ASSERT_EQ(bomb.Pos(), (Vec2{0, 1})) << c.name << ": falls a cell per tick";
        EXPECT_FALSE(bomb.HasExploded()) << c.name;
        // One tick is enough to land; the others show that a bomb on a teleporter stays whole.
        ASSERT_TRUE(world.RunTicks(3));
        EXPECT_EQ(bomb.HasExploded(), c.explodes) << c.name;
        EXPECT_EQ(bomb.Owner().ActiveSelf(), !c.explodes) << c.name;
        EXPECT_EQ(sand.Owner().ActiveSelf(), !c.explodes) << c.name;
        EXPECT_EQ(world.effects.explosions.size(), c.explodes ? 9U : 0U) << c.name;
    }
}

TEST(BombTest, StaysArmedOnATeleporterAndExplodesWhereItLandsOnceItIsGone) {
    HazardWorld world;
    auto& teleporter = world.Make<Teleporter>({0, 0}, 1);
    world.Wall({0, -3});
    Bomb& bomb = world.Make<Bomb>({0, 2});
    world.StartTicking();
    ASSERT_TRUE(world.RunTicks(4));
    ASSERT_EQ(bomb.Pos(), (Vec2{0, 1}));
    // Takes away the support without touching the bomb, which then falls into the teleporter's own
    // cell.
    teleporter.Owner().SetActive(false);
    ASSERT_TRUE(world.RunTicks(1));
    EXPECT_EQ(bomb.Pos(), (Vec2{0, 0}));
    ASSERT_TRUE(world.RunTicks(3));
    EXPECT_TRUE(bomb.HasExploded());
    // The bomb falls on to (0, -2), above the wall at (0, -3). With radius 1 the scan begins at (0
    // - 1, -2 + 1) = (-1, -1).
    EXPECT_EQ(world.effects.explosions.front(), (Vec2{-1, -1}));
}

TEST(BombTest, ARestingBombNeverExplodesButPushedOffALedgeItDoes) {
    HazardWorld world;
    world.Wall({0, 0});
    world.Wall({1, -3});
    Bomb& bomb = world.Make<Bomb>({0, 1});
    world.StartTicking();
    ASSERT_TRUE(world.RunTicks(10));
    EXPECT_FALSE(bomb.HasExploded());
    // The answer is false although the push succeeds: it tells the pusher whether it may enter,
    // not whether the bomb moved.
    EXPECT_FALSE(bomb.OnInteract({-1, 1})) << "nobody enters a bomb's cell";
    EXPECT_EQ(bomb.Pos(), (Vec2{1, 1}));
    // Three ticks take it from (1, 1) down to (1, -2) and a further one lands it, so six leave
    // some room.
    ASSERT_TRUE(world.RunTicks(6));
    EXPECT_TRUE(bomb.HasExploded());
    EXPECT_EQ(world.effects.explosions.front(), (Vec2{0, -1})) << "centred on (1, -2), above the floor";
}

// The pusher's cell decides the direction: from (-1, 5) the bomb at (0, 5) goes to (1, 5). No
// ticks run, so a push changes the position at once.
TEST(BombTest, APushMovesItOnlySidewaysWhenSupportedAndSettled) {
    struct Case {
        const char* name;
        Vec2 from;
        bool supported;
        bool alreadyMoving;
        Vec2 expected;
    };
    const Case cases[] = {
        {"from the left", {-1, 5}, true, false, {1, 5}},
        {"from the right", {1, 5}, true, false, {-1, 5}},
        {"from above", {0, 6}, true, false, {0, 5}},
        {"with nothing below", {-1, 5}, false, false, {0, 5}},
        {"while still moving", {0, 5}, true, true, {1, 5}},
    };
    for (const Case& c : cases) {
        HazardWorld world;
        if (c.supported) {
            world.Wall({0, 4});
            world.Wall({1, 4});
        }
        Bomb& bomb = world.Make<Bomb>({0, 5});
        // A first push moves the bomb to (1, 5) and leaves it tweening. The case then pushes from
        // (0, 5), its new left neighbour, and the bomb must not go on to (2, 5).
        if (c.alreadyMoving) {
            bomb.OnInteract({-1, 5});
            ASSERT_TRUE(bomb.IsTweening()) << c.name;
        }
        EXPECT_FALSE(bomb.OnInteract(c.from)) << c.name;
        EXPECT_EQ(bomb.Pos(), c.expected) << c.name;
    }
}

TEST(BombTest, SettingOffOneOfTwoBombsSetsOffTheOtherInsideTheFirstExplosion) {
    HazardWorld world;
    Bomb& first = world.Make<Bomb>({0, 0});
    Bomb& second = world.Make<Bomb>({1, 0});
    // This block is in reach of both bombs, while farSand at (2, 0) is in reach of the second
    // alone and nearSand at (-1, 0) of the first alone.
    auto& sharedSand = world.Still({1, -1}, BlockType::Sand, true);
    auto& farSand = world.Sand({2, 0});
    auto& nearSand = world.Sand({-1, 0});

    EXPECT_TRUE(first.IsDestroyable());

    // The second bomb's explosion runs whole when the first one's scan reaches it, then the first
    // scan goes on over what the second left.
    const std::vector<Vec2> expected = {
        {-1, 1},  {0, 1},  {1, 1},  {-1, 0}, {0, 0}, {1, 0},                            // first
        {0, 1},   {1, 1},  {2, 1},  {0, 0},  {1, 0}, {2, 0}, {0, -1}, {1, -1}, {2, -1}, // second
        {-1, -1}, {0, -1}, {1, -1},                                                     // first
    };
    EXPECT_EQ(world.effects.explosions, expected);
    EXPECT_TRUE(second.HasExploded());
    EXPECT_FALSE(first.Owner().ActiveSelf());
    EXPECT_FALSE(second.Owner().ActiveSelf());
    EXPECT_FALSE(farSand.Owner().ActiveSelf());
    EXPECT_FALSE(nearSand.Owner().ActiveSelf());
    EXPECT_EQ(sharedSand.timesReached, 1) << "already gone when the first scan gets there";
    EXPECT_TRUE(first.IsDestroyable()) << "a spent bomb still gives way";
    EXPECT_EQ(world.effects.explosions.size(), expected.size()) << "and goes off only once";
}

TEST(BombTest, EachVariantHasItsOwnRadiusAndPictureAndAnUnknownOneKeepsTheDefaults) {
    struct Case {
        int variant;
        size_t cells;
        bool farSandRemoved;
    };
    // Radius 1 gives 3 x 3 = 9 cells and radius 2 gives 5 x 5 = 25. The sand at (2, -2) is a
    // corner of the larger square, so it goes with variant 1 alone.
    const Case cases[] = {{0, 9, false}, {1, 25, true}, {2, 9, false}};
    const auto small = std::make_shared<const rt::Sprite>("small", nullptr, rt::RectInt{0, 0, 1, 1});
    const auto big = std::make_shared<const rt::Sprite>("big", nullptr, rt::RectInt{0, 0, 1, 1});
    for (const Case& c : cases) {
        HazardWorld world;
        auto& camera = world.Runtime().CreateObject("Camera").AddComponent<GameCamera>();
        world.Runtime().CreateObject("Sound").AddComponent<SoundManager>();
        const rt::AudioClip& boom = world.Runtime().GetAudio().AddClip(rt::AudioClip::WithLength("boom", 1));
        world.manager->SetExplosionSound(&boom);
        auto& farSand = world.Sand({2, -2});
        Bomb& bomb = world.Make<Bomb>({0, 0}, c.variant, [&](Bomb& b) { b.sprites = {small, big}; });
        // Indexed by variant. The unknown variant 2 has no picture in the list, so its renderer is
        // left without a sprite.
        const std::shared_ptr<const rt::Sprite> pictures[] = {small, big, nullptr};
        EXPECT_EQ(bomb.SpriteRenderer().GetSprite(), pictures[c.variant]) << c.variant;
        bomb.IsDestroyable();
        EXPECT_EQ(world.effects.explosions.size(), c.cells) << c.variant;
        EXPECT_EQ(farSand.Owner().ActiveSelf(), !c.farSandRemoved) << c.variant;
        EXPECT_GT(camera.TotalShake(), 0) << c.variant;
        // One voice per explosion, however many cells it covers.
        EXPECT_EQ(world.Runtime().GetAudio().Voices().size(), 1U) << c.variant;
    }
}

} // namespace
} // namespace brixelo
