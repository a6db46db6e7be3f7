/*
 * Checks the blocks that stay in their cell: sand, walls, locks and exits, and what a touch, an
 * explosion or a reuse does to them. A touch goes straight to OnInteract, whose result says
 * whether the player may step in, while side effects show up in the world's rules, its grid and
 * its list of started clips. Delayed effects such as freeing a lock's cell or playing the exit
 * sound need Step to pass. The reuse tests deactivate, configure and reactivate a block in that
 * order.
 */
#include "blocks/Exit.h"
#include "blocks/GravityWorld.h"
#include "blocks/Lock.h"
#include "blocks/Sand.h"
#include "blocks/Wall.h"
#include "engine/BlockManager.h"
#include "runtime/SpriteRenderer.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace brixelo {
namespace {

using rt::Vec2;
using test::GravityWorld;

TEST(SandTest, DiggingRemovesItAndLetsABoulderAboveFall) {
    GravityWorld world;
    const auto& dig = world.Clip("dig");
    world.WallAt({0, -1});
    auto& sand = world.Spawn<Sand>({0, 0});
    sand.obtain = &dig;
    auto& boulder = world.Spawn<Boulder>({0, 1});
    world.StartTicking();
    // Two ticks with the sand in place show that it carries the boulder, so the later fall is due
    // to the digging.
    ASSERT_TRUE(world.RunTicks(2));
    EXPECT_EQ(boulder.Pos(), (Vec2{0, 1}));
    EXPECT_TRUE(sand.OnInteract({-1, 0}));
    EXPECT_FALSE(sand.Owner().ActiveSelf());
    EXPECT_EQ(world.At({0, 0}), nullptr);
    // The size check is fatal because the lines below read the first entry.
    ASSERT_EQ(world.started.size(), 1U);
    EXPECT_EQ(world.started[0].group->name, "FX Minimal");
    EXPECT_GE(world.started[0].pitch, 0.95F);
    EXPECT_LE(world.started[0].pitch, 1.0F);
    // The sand left the grid at once, so a single tick is enough to drop the boulder one cell. The
    // wall at y -1 then holds it.
    ASSERT_TRUE(world.RunTicks(1));
    EXPECT_EQ(boulder.Pos(), (Vec2{0, 0}));
}

TEST(StillBlocksTest, ExplosionsRemoveSandAndDestroyableWallsOnly) {
    GravityWorld world;
    auto& sand = world.Spawn<Sand>({-1, 1});
    auto& brittle = world.WallAt({0, 1}, 1);
    auto& plain = world.WallAt({1, 1}, 0);
    auto& lock = world.Spawn<Lock>({-1, 0});
    auto& exit = world.Spawn<Exit>({1, 0});
    // The five blocks lie around an empty centre and within one cell of it, so the blast reaches
    // them all. Variant 1 makes a wall destroyable and variant 0 does not.
    BlockManager::ExplodeArea({0, 0}, 1, 1, false, false);
    EXPECT_FALSE(sand.Owner().ActiveSelf());
    EXPECT_FALSE(brittle.Owner().ActiveSelf());
    EXPECT_EQ(world.At({1, 1}), &plain);
    EXPECT_EQ(world.At({-1, 0}), &lock);
    EXPECT_EQ(world.At({1, 0}), &exit);
}

TEST(StillBlocksTest, WallsRefuseEveryTouch) {
    GravityWorld world;
    auto& wall = world.WallAt({0, 0});
    EXPECT_FALSE(wall.OnInteract({-1, 0}));
    EXPECT_EQ(world.At({0, 0}), &wall);
    EXPECT_FALSE(wall.CanDestroy());
    EXPECT_TRUE(world.WallAt({3, 0}, 1).CanDestroy());
    // Configuring with an unhandled variant leaves the flag alone, so this plain wall stays
    // indestructible.
    wall.Configure(4);
    EXPECT_FALSE(wall.CanDestroy()) << "an unknown variant keeps what it had";
}

TEST(StillBlocksTest, EachKindAnswersForItsOwnTypeAlone) {
    GravityWorld world;
    struct Case {
        const char* name;
        Block* block;
        BlockType own;
    };
    // The variant changes how a block behaves but not its type: a diamond and a key both answer to
    // Pickup.
    const Case cases[] = {
        {"wall", &world.WallAt({0, 0}, 1), BlockType::Wall},
        {"sand", &world.Spawn<Sand>({1, 0}), BlockType::Sand},
        {"mossy boulder", &world.Spawn<Boulder>({2, 0}, 1), BlockType::Boulder},
        {"key", &world.Spawn<Diamond>({3, 0}, 1), BlockType::Pickup},
        {"diamond", &world.Spawn<Diamond>({4, 0}, 0), BlockType::Pickup},
        {"lock", &world.Spawn<Lock>({5, 0}), BlockType::Lock},
        {"exit", &world.Spawn<Exit>({6, 0}), BlockType::Exit},
    };
    for (const auto& c : cases)
        for (int t = -1; t <= 18; ++t)
            EXPECT_EQ(c.block->CompareType(static_cast<BlockType>(t)), static_cast<BlockType>(t) == c.own)
                << c.name << " asked about " << t;
}

TEST(LockTest, WithoutAKeyItShakesRefusesAndStays) {
    GravityWorld world;
    const auto& locked = world.Clip("locked");
    auto& lock = world.Spawn<Lock>({0, 0});
    lock.lockedSound = &locked;
    EXPECT_FALSE(lock.OnInteract({-1, 0}));
    EXPECT_EQ(world.Played(locked), 1);
    world.Step(5);
    EXPECT_NE(lock.Picture().LocalRotation(), 0) << "shaking";
    // By now the shake must have ended with the rotation exactly at 0, or the lock would stay
    // tilted.
    world.Step(30);
    EXPECT_EQ(lock.Picture().LocalRotation(), 0);
    EXPECT_EQ(world.At({0, 0}), &lock);
    EXPECT_FALSE(lock.Unlocked());
}

TEST(LockTest, AKeyOpensItAtOnceAndTheCellFreesAfterADelay) {
    GravityWorld world;
    const auto& unlock = world.Clip("unlock");
    world.rules.keys = 1;
    auto& lock = world.Spawn<Lock>({0, 0});
    lock.unlockSound = &unlock;
    EXPECT_FALSE(lock.OnInteract({-1, 0})) << "the player stays in front on the opening step";
    EXPECT_TRUE(lock.Unlocked());
    EXPECT_EQ(world.rules.keys, 0) << "the key is used at once";
    EXPECT_EQ(world.Played(unlock), 1);
    // The delay of 0.2 s ends between the 9th and the 11th step, so the cell is checked on both
    // sides of it.
    world.Step(9);
    EXPECT_EQ(world.At({0, 0}), &lock) << "keeps its cell for 0.2 s";
    world.Step(2);
    EXPECT_EQ(world.At({0, 0}), nullptr);
    EXPECT_FALSE(lock.Owner().ActiveSelf());
    EXPECT_FLOAT_EQ(lock.SpriteRenderer().GetColor().a, 0);
}

TEST(LockTest, EachLockTakesOneKey) {
    GravityWorld world;
    world.rules.keys = 2;
    auto& first = world.Spawn<Lock>({0, 0});
    world.Spawn<Lock>({5, 0});
    // The first touch spends a key, 2 down to 1, and still refuses the step. Later touches spend
    // nothing, and their result follows whether a key is held.
    EXPECT_FALSE(first.OnInteract({-1, 0}));
    EXPECT_EQ(world.rules.keys, 1);
    EXPECT_TRUE(PlayEvents::HasKey());
    EXPECT_TRUE(first.OnInteract({-1, 0})) << "opened, with a key still held: the player may step in";
    EXPECT_EQ(world.rules.keys, 1);
    world.rules.keys = 0;
    EXPECT_FALSE(first.OnInteract({-1, 0})) << "opened, but no key left";
}

TEST(LockTest, AReusedLockIsNotSwitchedOffByAnEarlierOpening) {
    GravityWorld world;
    world.rules.keys = 1;
    auto& lock = world.Spawn<Lock>({0, 0});
    ASSERT_FALSE(lock.OnInteract({-1, 0}));
    // Two steps are too few for the opening to finish, so its delayed removal is still pending
    // when the lock is reused.
    world.Step(2);
    lock.Owner().SetActive(false);
    lock.Configure(0);
    lock.Owner().SetActive(true);
    EXPECT_FALSE(lock.Unlocked());
    EXPECT_EQ(lock.SpriteRenderer().GetColor(), rt::Color::White());
    // This runs well past the moment when the first opening would have freed the cell. Reuse must
    // cancel that pending removal, or the new lock would vanish.
    world.Step(30);
    EXPECT_EQ(world.At({0, 0}), &lock);
}

// An exit complete with arrow and sound. The base class is built first, so the play rules are
// already installed when the exit reports itself to them.
struct ExitWorld : GravityWorld {
    ExitWorld() {
        exit = &Spawn<Exit>({0, 0});
        rt::GameObject& arrowObject = exit->Owner().CreateChild("Arrow");
        arrowObject.SetLocalPosition(rt::Vec3(0.5F, 1.2F, 0));
        exit->arrow = &arrowObject.AddComponent<rt::SpriteRenderer>();
        exit->openSound = &Clip("open");
        // The spawn configured the exit before it had an arrow. Configuring it again lets the
        // closed state hide the arrow.
        exit->Configure(0);
    }
    Exit* exit = nullptr;
};

TEST(ExitTest, ConfiguringRegistersItWithThePlayRulesClosed) {
    ExitWorld world;
    EXPECT_EQ(world.rules.exit, world.exit);
    EXPECT_FALSE(world.exit->IsOpen());
    EXPECT_FALSE(world.exit->arrow->Owner().ActiveSelf());
}

TEST(ExitTest, AClosedExitLetsThePlayerStandOnItAndNothingElse) {
    ExitWorld world;
    EXPECT_TRUE(world.exit->OnInteract({-1, 0}));
    // A closed exit accepts the step, as an open one does, but does not report that it was
    // entered.
    EXPECT_EQ(world.rules.exitsEntered, 0);
    EXPECT_EQ(world.At({0, 0}), world.exit) << "the exit keeps its cell";
}

TEST(ExitTest, OpeningShowsTheArrowAndSoundsShortlyAfter) {
    ExitWorld world;
    world.exit->SetOpen(true);
    EXPECT_TRUE(world.exit->IsOpen());
    EXPECT_TRUE(world.exit->arrow->Owner().ActiveSelf());
    // The arrow shows at once while the sound is delayed, so nothing has played yet.
    EXPECT_EQ(world.Played(*world.exit->openSound), 0);
    world.Step(6);
    EXPECT_EQ(world.Played(*world.exit->openSound), 1);
    world.exit->SetOpen(true);
    // Ten steps are more than the six that were enough for the first sound, so a second one would
    // have been heard by now.
    world.Step(10);
    EXPECT_EQ(world.Played(*world.exit->openSound), 1) << "opening an open exit does nothing";
}

TEST(ExitTest, EnteringAnOpenExitWinsAndFadesTheArrow) {
    ExitWorld world;
    world.exit->SetOpen(true);
    EXPECT_TRUE(world.exit->OnInteract({-1, 0}));
    EXPECT_EQ(world.rules.exitsEntered, 1);
    // The win is reported during the touch itself; the steps are for the arrow, which is switched
    // off once its fade ends.
    world.Step(30);
    EXPECT_FALSE(world.exit->arrow->Owner().ActiveSelf());
}

TEST(ExitTest, ReuseClosesItAgain) {
    ExitWorld world;
    world.exit->SetOpen(true);
    world.Step(5);
    world.exit->Owner().SetActive(false);
    world.exit->Configure(0);
    world.exit->Owner().SetActive(true);
    EXPECT_FALSE(world.exit->IsOpen());
    EXPECT_FALSE(world.exit->arrow->Owner().ActiveSelf());
    // SetOpen ignores an exit that is already open, so opening it again works only if reuse
    // cleared the state.
    world.exit->SetOpen(true);
    EXPECT_TRUE(world.exit->IsOpen());
}

} // namespace
} // namespace brixelo
