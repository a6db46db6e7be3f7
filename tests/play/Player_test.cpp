// The player block's step: recovery, bumps, counting, overlapped exits and teleporters, the edge of the
// world, and death with and without its own explosion.
#include "PlayWorld.h"
#include "engine/BlockManager.h"
#include "play/GameHud.h"
#include "play/IReplayRecorder.h"
#include "play/PlayerInput.h"
#include "presentation/GameCamera.h"
#include "runtime/Runtime.h"
#include "runtime/SpriteRenderer.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>

namespace brixelo::test {
namespace {

using test::PrintTo;

// Drives the player block through a PlayWorld and reads back its position, the move count, the
// grid's cells and the sounds started. Input comes either as held or pressed directions that need
// stepped frames, or as direct calls to OnMove, MovePlayer or Kill between frames. The PlayerTest
// fixture shares one world, two named clips and a recorder; the edge and death suites extend it
// with parameters, while the look-ahead suite builds its own world. The player takes no direction
// before it is placed, and the recorder is wired in before that.
constexpr rt::Vec2 kRight{1, 0};
constexpr rt::Vec2 kUp{0, 1};

// Keeps the recorded moves.
struct MoveRecorder : IReplayRecorder {
    std::vector<rt::Vec2> moves;
    void OnMove(rt::Vec2 direction) override { moves.push_back(direction); }
    void OnStart(Core& /*core*/) override {}
    void Save() override {}
};

class PlayerTest : public ::testing::Test {
protected:
    PlayerTest() {
        audio.name = "hit";
        dash.name = "dash";
        world.player().hitWall = &audio;
        world.player().dash = &dash;
    }

    int SoundsNamed(const std::string& name) {
        int count = 0;
        for (const auto& sound : world.driver.AudioLog().Started())
            count += sound.clip == name ? 1 : 0;
        return count;
    }

    // Play rules with a recorder, rebuilt on top of the world's services.
    void RecordMoves() {
        // The other members of the scene stay at their defaults. Callers do this before Place, so
        // the very first step is already recorded.
        Core::Scene objects;
        objects.player = &world.player();
        objects.recorder = &recorder;
        world.Runtime().CreateObject("Recording Core").AddComponent<Core>(objects);
    }

    // Clips and recorder are declared before the world because members are destroyed in reverse
    // order: the world's objects hold their addresses and must go first.
    rt::AudioClip audio;
    rt::AudioClip dash;
    MoveRecorder recorder;
    PlayWorld world;
};

TEST_F(PlayerTest, HeldFullInputStepsOncePerRecoveryPeriod) {
    world.Place({0, 0});
    world.Hold(kRight);
    std::vector<int> stepsAt;
    float x = 0;
    for (int frame = 0; frame < 60; ++frame) {
        world.Step();
        if (world.player().Pos().x != x) stepsAt.push_back(frame);
        x = world.player().Pos().x;
    }
    // Without this floor the loop below would pass on an empty or one-entry list. At eleven frames
    // a step, sixty frames have room for about five, so four leaves some slack.
    ASSERT_GE(stepsAt.size(), 4U);
    // 0.2 s counted down in single-precision fixed steps of 0.02 s ends after the eleventh step.
    for (size_t i = 1; i < stepsAt.size(); ++i)
        EXPECT_EQ(stepsAt[i] - stepsAt[i - 1], 11) << "step " << i;
    EXPECT_EQ(Core::GetMovesMade(), static_cast<int>(stepsAt.size()));
}

TEST_F(PlayerTest, PartialOrZeroRequestsAreIgnored) {
    world.Place({0, 0});
    // The three calls have one thing wrong each: a strength just under 1, no direction, and a
    // diagonal handed straight to MovePlayer, which takes no strength.
    world.player().OnMove(kRight, kRight, 0.99F);
    world.player().OnMove({0, 0}, {0, 0}, 1);
    world.player().MovePlayer({1, -1}, false);
    EXPECT_EQ(world.player().Pos(), (rt::Vec2{0, 0}));
    EXPECT_FALSE(world.player().Moving());
    EXPECT_EQ(Core::GetMovesMade(), 0);
}

TEST_F(PlayerTest, InputBeforePlacementIsIgnored) {
    world.Step(PlayWorld::kWarmUpFrames);
    world.Hold(kRight);
    world.Step(3);
    EXPECT_EQ(Core::GetMovesMade(), 0);
    Core::WarpPlayer({5, 5}, true);
    world.Step(2);
    EXPECT_EQ(world.player().Pos(), (rt::Vec2{6, 5}));
}

TEST_F(PlayerTest, InputDuringRecoveryIsDroppedUnrecorded) {
    RecordMoves();
    world.Place({0, 0});
    // No frame runs between the two calls, so the second lands inside the first step's recovery.
    // It must not reach the recorder either, or a replay would make a move that never happened.
    world.player().MovePlayer(kRight, false);
    world.player().MovePlayer(kUp, false);
    EXPECT_EQ(world.player().Pos(), (rt::Vec2{1, 0}));
    ASSERT_EQ(recorder.moves.size(), 1U);
    EXPECT_EQ(recorder.moves[0], kRight);
}

struct LookAheadCase {
    const char* name;
    // Frames after the first step's press at which the stick is tapped up (held one frame); negative: never.
    int tapAt;
    // Frames the first direction stays held.
    int heldFor;
    rt::Vec2 expected;
    int moves;
};

class PlayerLookAheadTest : public ::testing::TestWithParam<LookAheadCase> {};

// A tap made in the middle of a step outlives its own release and is taken afterwards. The
// direction that began the step is not remembered that way: let go at frame 6, it leaves the
// player at {1, 0} with one move.
TEST_P(PlayerLookAheadTest, OneDirectionPressedDuringAStepIsTakenWhenItEnds) {
    const LookAheadCase& c = GetParam();
    PlayWorld world;
    world.Place({0, 0});
    world.Hold(kRight);
    for (int frame = 0; frame < 40; ++frame) {
        if (frame == c.heldFor) world.Release();
        if (frame == c.tapAt) world.Hold(kUp);
        // A tapAt of -1 would make this true at frame 0 and drop the first direction before it is
        // used, so the case without a tap has -5.
        if (frame == c.tapAt + 1) world.Release();
        world.Step();
    }
    EXPECT_EQ(world.player().Pos(), c.expected);
    EXPECT_EQ(Core::GetMovesMade(), c.moves);
}

INSTANTIATE_TEST_SUITE_P(
    Taps, PlayerLookAheadTest,
    ::testing::Values(LookAheadCase{"TapDuringTheStepIsTakenNext", 4, 2, {1, 1}, 2},
                      LookAheadCase{"ATapLateInTheStepIsTakenToo", 9, 2, {1, 1}, 2},
                      LookAheadCase{"AHeldDirectionLetGoDuringTheStepStopsThere", -5, 6, {1, 0}, 1},
                      LookAheadCase{"ATapAfterTheStepIsTakenAtOnce", 20, 2, {1, 1}, 2}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(PlayerTest, ARememberedDirectionIsRecordedWhenTaken) {
    RecordMoves();
    world.Place({0, 0});
    world.player().OnMove(kRight, kRight, 1);
    world.player().OnMove(kUp, kUp, 1);
    world.player().OnMove({}, {}, 0);
    ASSERT_EQ(recorder.moves.size(), 1U) << "remembered, not yet taken";
    // Twelve steps outlast the eleven of the recovery, so the remembered move is made by now,
    // although the stick has since gone back to the middle.
    world.Step(12);
    EXPECT_EQ(world.player().Pos(), (rt::Vec2{1, 1}));
    ASSERT_EQ(recorder.moves.size(), 2U);
    EXPECT_EQ(recorder.moves[1], kUp);
}

// The first input starts the grid and the clock and is counted even when it is a bump. The second
// bump still touches the wall, shakes the camera and plays "hit", yet the count stays at 1.
TEST_F(PlayerTest, BumpCountsOnlyAsTheFirstInput) {
    world.Place({0, 0});
    TouchProbe& wall = world.Probe({1, 0}, BlockType::Wall, false);
    ASSERT_TRUE(world.scene.grid->IsPaused());
    world.Walk(kRight);
    EXPECT_EQ(Core::GetMovesMade(), 1);
    EXPECT_FALSE(world.scene.grid->IsPaused()) << "the first input starts the grid";
    EXPECT_EQ(world.core().ElapsedTime() > 0, true) << "and the clock";
    world.Press(kRight);
    // The camera following the player wears the shake off within a few frames.
    EXPECT_GT(world.scene.camera->TotalShake(), 0);
    world.Step(PlayWorld::kRecoverySteps);
    EXPECT_EQ(Core::GetMovesMade(), 1);
    EXPECT_EQ(world.player().Pos(), (rt::Vec2{0, 0}));
    EXPECT_EQ(wall.touchedFrom.size(), 2U);
    EXPECT_EQ(SoundsNamed("hit"), 2);
    EXPECT_EQ(SoundsNamed("dash"), 0);
}

TEST_F(PlayerTest, StepIntoAcceptingBlockMovesAndCounts) {
    world.Place({0, 0});
    TouchProbe& sand = world.Probe({1, 0}, BlockType::Sand, true);
    sand.leaveOnTouch = true;
    world.Walk(kRight);
    EXPECT_EQ(world.player().Pos(), (rt::Vec2{1, 0}));
    EXPECT_EQ(PlayWorld::At({1, 0}), &world.player());
    EXPECT_EQ(Core::GetMovesMade(), 1);
    EXPECT_EQ(SoundsNamed("dash"), 1);
}

// Steps at the edge of the world: the move is counted whether or not the player moves, and a step
// that ends next to the edge, or is refused by it, ends with a bump instead of the step's stretch.
struct EdgeCase {
    const char* name;
    float startX;
    float endX;
    bool bumps;
};

class PlayerEdgeTest : public PlayerTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(PlayerEdgeTest, StepTowardTheEdgeCounts) {
    const EdgeCase& edge = GetParam();
    world.Place({edge.startX, 0});
    world.Press(kRight);
    // A bump shows as the picture standing away from its resting offset, so the check has to come
    // while the bump is still under way.
    world.Step(2);
    // The step's sound takes the group's one sound of the frame; the bump shows in the picture.
    const bool bumped = world.player().Picture().LocalPosition() != Block::kPictureOffset;
    EXPECT_EQ(bumped, edge.bumps);
    EXPECT_EQ(world.player().Pos().x, edge.endX);
    EXPECT_EQ(Core::GetMovesMade(), 1);
    EXPECT_EQ(SoundsNamed("dash"), 1);
}

// x = 41 is the last cell: 30 to 31 ends far from it without a bump, 40 to 41 arrives and bumps,
// and a start at 41 stays put and bumps.
INSTANTIATE_TEST_SUITE_P(Bounds, PlayerEdgeTest,
                         ::testing::Values(EdgeCase{"InOpenSpace", 30, 31, 0},
                                           EdgeCase{"OntoTheLastCell", 40, 41, 1},
                                           EdgeCase{"RefusedByTheEdge", 41, 41, true}),
                         test::CaseName<EdgeCase>);

TEST_F(PlayerTest, StandsOnAnExitUnregisteredAndLeavesItInPlace) {
    world.Place({0, 0});
    // The player shares the exit's cell without a grid entry of its own, so {0, 0} is empty and
    // {1, 0} still gives the exit. The step off it registers the player again, at {2, 0}.
    TouchProbe& exit = world.Probe({1, 0}, BlockType::Exit, true);
    world.Walk(kRight);
    EXPECT_EQ(world.player().Pos(), (rt::Vec2{1, 0}));
    EXPECT_EQ(PlayWorld::At({1, 0}), &exit) << "the exit keeps its cell";
    EXPECT_EQ(PlayWorld::At({0, 0}), nullptr);
    world.Walk(kRight);
    EXPECT_EQ(PlayWorld::At({1, 0}), &exit);
    EXPECT_EQ(PlayWorld::At({2, 0}), &world.player());
}

TEST_F(PlayerTest, ExitTakenOutFromUnderThePlayerComesBackWhenItLeaves) {
    world.Place({0, 0});
    TouchProbe& exit = world.Probe({1, 0}, BlockType::Exit, true);
    world.Walk(kRight);
    // With the grid's entry gone while the player stands there, the step away has to put the exit
    // back, not just leave an existing entry alone.
    BlockManager::Remove({1, 0});
    world.Walk(kUp);
    EXPECT_EQ(PlayWorld::At({1, 0}), &exit);
}

TEST_F(PlayerTest, SendingTeleporterWarpsCountsOnceAndStaysQuiet) {
    world.Place({0, 0});
    TouchProbe& receiver = world.Probe({5, 0}, BlockType::Teleporter, true);
    TouchProbe& sender = world.Probe({1, 0}, BlockType::Teleporter, true);
    // The warp runs inside the step, while the sender is being touched. The step must not move the
    // player to {1, 0} afterwards, count a second move or add its own sound.
    sender.onTouch = [&] { Core::TeleportPlayer(receiver.Pos()); };
    world.Walk(kRight);
    EXPECT_EQ(world.player().Pos(), (rt::Vec2{5, 0}));
    EXPECT_EQ(Core::GetMovesMade(), 1);
    EXPECT_EQ(SoundsNamed("dash"), 0);
    EXPECT_EQ(PlayWorld::At({5, 0}), &receiver);
    EXPECT_EQ(PlayWorld::At({1, 0}), &sender);
}

// A killed player explodes and takes its destroyable neighbours with it; one reached by an explosion
// dies quietly.
struct DeathCase {
    const char* name;
    bool byExplosion;
    bool neighboursSurvive;
};

class PlayerDeathTest : public PlayerTest, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(PlayerDeathTest, DeathEndsTheAttempt) {
    world.Place({0, 0});
    // The step to {0, 1} comes first because one of the probes is then set on {0, 0}, the cell the
    // player has just left.
    world.Walk(kUp);
    std::vector<TouchProbe*> neighbours = {&world.Probe({-1, 1}, BlockType::Sand, false),
                                           &world.Probe({1, 1}, BlockType::Sand, false),
                                           &world.Probe({0, 0}, BlockType::Sand, false)};
    // For the player this question is the death itself: IsDestroyable is called for its effect and
    // the answer is dropped.
    if (GetParam().byExplosion)
        world.player().IsDestroyable();
    else
        world.player().Kill();
    EXPECT_TRUE(Core::IsGameOver());
    EXPECT_TRUE(world.player().IsDead());
    EXPECT_FALSE(world.player().Explode()) << "both ways end without an explosion pending";
    for (TouchProbe* neighbour : neighbours)
        EXPECT_EQ(neighbour->Owner().ActiveSelf(), GetParam().neighboursSurvive);
    EXPECT_EQ(PlayWorld::At({0, 1}), nullptr);
    world.Walk(kRight);
    EXPECT_EQ(world.player().Pos(), (rt::Vec2{0, 1})) << "no step after death";
}

INSTANTIATE_TEST_SUITE_P(Deaths, PlayerDeathTest,
                         ::testing::Values(DeathCase{"Killed", false, false},
                                           DeathCase{"CaughtInExplosion", true, true}),
                         test::CaseName<DeathCase>);

TEST_F(PlayerTest, OwnExplosionRunsAQuietSecondGameOverPass) {
    world.Place({0, 0});
    world.Walk(kUp);
    world.player().Kill();
    world.Step(25);
    EXPECT_TRUE(world.scene.hud->GameOverButtons().ActiveSelf());
}

TEST_F(PlayerTest, ReplayedPlayerWalksThroughDanger) {
    world.Place({0, 0});
    world.player().MovePlayer(kRight, true);
    world.player().MovePlayer(kRight, true);
    EXPECT_EQ(world.player().Pos(), (rt::Vec2{2, 0})) << "replayed steps are not throttled";
    // Under replay neither Kill nor IsDestroyable ends the game. Explode answers true here, where
    // both deaths in PlayerDeathTest leave it false.
    world.player().Kill();
    EXPECT_FALSE(world.player().IsDestroyable());
    EXPECT_FALSE(Core::IsGameOver());
    EXPECT_FALSE(world.player().IsDead());
    EXPECT_TRUE(world.player().Explode());
}

TEST_F(PlayerTest, WinningWalksOutThroughTheExit) {
    world.Place({0, 0});
    world.Probe({1, 0}, BlockType::Exit, true).onTouch = [] { Core::EnterExit(); };
    world.Walk(kRight);
    EXPECT_TRUE(Core::IsGameOver());
    EXPECT_FALSE(world.scene.input->Owner().ActiveSelf()) << "input is switched off";
    // 70 steps of 0.02 s make 1.4 s, long enough for the one-second fade and the walk out with its
    // second dash.
    world.Step(70);
    EXPECT_EQ(world.player().SpriteRenderer().GetColor().a, 0) << "faded out after a second";
    EXPECT_EQ(SoundsNamed("dash"), 2) << "the step, then the walk out";
}

} // namespace
} // namespace brixelo::test
