// Playback in "Core Replay" of the built-in levels: a recorded play, started as quickly as the player
// can, replays step for step to the same grid; moves come at their recorded steps, the arrow shows them,
// and the scene unloads itself once, a second after the last move.
#include "BuildInfo.h"
#include "blocks/Player.h"
#include "engine/BlockManager.h"
#include "flow/FlowServices.h"
#include "flow/InputScript.h"
#include "flow/LevelLoader.h"
#include "flow/LevelPlayer.h"
#include "platform/headless/HeadlessDriver.h"
#include "play/Core.h"
#include "replay/ReplayLoader.h"
#include "replay/ReplayRecorder.h"
#include "replay/ReplayScenes.h"
#include "runtime/Log.h"
#include "runtime/Scene.h"
#include "runtime/SpriteRenderer.h"
#include "storage/FileHelper.h"
#include "support/TempDir.h"

#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>

namespace brixelo::test {
namespace {

std::string Resources() {
    return std::string(build::kSourceDir) + "/resources";
}

std::string ReadSource(const std::string& path) {
    std::ifstream file(std::string(build::kSourceDir) + "/" + path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// What playback has to reproduce: every block of the grid, the player's cell and the diamonds.
struct Outcome {
    std::vector<LevelPlayer::BlockEntry> grid;
    rt::Vec2 player;
    int32_t diamonds = 0;
    bool operator==(const Outcome&) const = default;
};

// The fixed steps, counted from the first move, in which the grid ticked: the tick's phase against the
// moves, which a replay must keep even where the level would forgive a shift.
class TickPhase {
public:
    // After each frame of one fixed step; `moves` counts the moves made so far.
    void Observe(const rt::Runtime& runtime, size_t moves) {
        // The wait before the first move differs between recording and playback, so nothing before
        // it is compared.
        if (moves == 0) return;
        const int64_t now = runtime.Time().FixedStepCount();
        // The step of the first move becomes step 0: with the first move at step 140, a tick at
        // step 145 is stored as 5.
        if (first < 0) first = now;
        const int32_t ticks = BlockManager::ElapsedTicks();
        // One entry is stored whenever the tick count has changed since the last call, so this has
        // to be called after every fixed step to give the right step numbers.
        if (ticks != lastTicks) steps.push_back(now - first);
        lastTicks = ticks;
    }
    std::vector<int64_t> steps;

private:
    int64_t first = -1;
    int32_t lastTicks = 0;
};

// Reads the blocks and the player from the state of the level now running, so it has to be called
// while that level is still loaded.
Outcome TakeOutcome() {
    Outcome outcome;
    for (const auto& [cell, block] : BlockManager::GetAllBlocks())
        outcome.grid.push_back({static_cast<int32_t>(cell.x), static_cast<int32_t>(cell.y),
                                LevelPlayer::TypeOf(*block), block->GetVariant()});
    // Sorted from the top row down and from left to right, so that two grids compare equal
    // whatever order the blocks are stored in: (2,5) comes before (0,4).
    std::sort(outcome.grid.begin(), outcome.grid.end(),
              [](const auto& a, const auto& b) { return a.y != b.y ? a.y > b.y : a.x < b.x; });
    outcome.player = Core::GetPlayer()->Pos();
    outcome.diamonds = Core::Instance()->TotalDiamondsCollected();
    return outcome;
}

LoadRequest MainQuest(const std::string& level) {
    return {level,
            "Main Quest",
            false,
            "Main",
            EDataPath::Resources,
            LevelLoader::kCoreScene,
            rt::LoadMode::Single};
}

// Plays the level's inputs in "Core" with the direction held from the load on, and answers the
// replay its recorder saved and the outcome right after the last recorded move.
struct Recorded {
    // Empty if the saved file could not be loaded; the test checks this before it plays the
    // replay.
    std::optional<Replay> replay;
    Outcome atLastMove;
    std::vector<int64_t> tickSteps;
};

// The driver lives only inside this function, so everything the caller needs is copied into the
// result before the return, and the playback world can be set up after it.
Recorded Record(const std::string& level, const std::string& inputs) {
    TempDir root;
    platform::HeadlessDriver driver(root.Path(), Resources());
    LevelPlayer player(driver.Runtime());
    ReplayScenes::Install(driver.Runtime());
    std::string error;
    const auto script =
        InputScript::Parse(ReadSource("tests/levels/" + inputs), InputScript::Keys::Directions, error);
    EXPECT_TRUE(script) << error;
    // The first direction is already held while the level loads, which gives the earliest first
    // move a player can make.
    EXPECT_TRUE(player.Load(MainQuest(level), script->HeldAt(0)));
    const auto* recorder = driver.Runtime().Scenes().GetSceneByName("Core")->FindComponent<ReplayRecorder>();
    EXPECT_NE(recorder, nullptr);
    Recorded recorded;
    TickPhase phase;
    size_t moves = 0;
    for (int step = 0; step < 3000 && player.GetResult() == LevelPlayer::Result::Playing; ++step) {
        // Asks for the direction of the step about to run, one past those already done; entry 0
        // was used for the load.
        player.Step(script->HeldAt(player.StepsRun() + 1));
        phase.Observe(driver.Runtime(), recorder->Moves().size());
        // A new outcome is taken only when the recorder has gained a move. The level runs on until
        // it is won, so what remains at the end is the state right after the last move, the point
        // where playback is compared too.
        if (recorder->Moves().size() == moves) continue;
        moves = recorder->Moves().size();
        recorded.atLastMove = TakeOutcome();
        recorded.tickSteps = phase.steps;
    }
    EXPECT_EQ(player.GetResult(), LevelPlayer::Result::Won);
    EXPECT_EQ(recorder->Times().front(), 0);
    // Read back from the saved file and not from the recorder, so the comparison also covers
    // writing and loading.
    recorded.replay = FileHelper::LoadReplay(EDataPath::PersistentData, recorder->SavedPath());
    return recorded;
}

// A game runtime with playback built in; made after any recording, since the level loader and the
// play rules keep one runtime's state at a time.
struct PlaybackWorld {
    PlaybackWorld() {
        FileHelper::SetPlatform(&driver.Services());
        FlowServices::Start(driver.Runtime(), {});
        ReplayScenes::Install(driver.Runtime());
    }
    ~PlaybackWorld() { FileHelper::SetPlatform(nullptr); }
    // FileHelper points into this object's driver, so a copy would clear that pointer on its
    // destruction while the first world still needs it.
    PlaybackWorld(const PlaybackWorld&) = delete;
    PlaybackWorld& operator=(const PlaybackWorld&) = delete;

    rt::Scene* ReplayScene() { return driver.Runtime().Scenes().GetSceneByName(LevelLoader::kReplayScene); }
    int64_t FixedSteps() { return driver.Runtime().Time().FixedStepCount(); }
    // One frame of 0.02 s is one fixed step, so the tests can use frames and steps alike.
    void Step() { driver.Step(1, 0.02); }

    TempDir root;
    platform::HeadlessDriver driver{root.Path(), Resources()};
};

struct Recording {
    const char* level;
    const char* inputs;
};

class RecordedPlayTest : public ::testing::TestWithParam<Recording> {};

TEST_P(RecordedPlayTest, QuickStartReplaysToTheSameGrid) {
    const Recorded recorded = Record(GetParam().level, GetParam().inputs);
    ASSERT_TRUE(recorded.replay.has_value());
    PlaybackWorld world;
    ReplayLoader::DisplayReplay(recorded.replay);
    ASSERT_TRUE(ReplayLoader::ActiveReplay().has_value());
    TickPhase phase;
    // Stops in the frame that hands out the last move, before later ticks can change the grid. The
    // limit is two minutes of game time.
    for (int frame = 0; frame < 6000 && !ReplayLoader::ActiveReplay()->Done(); ++frame) {
        world.Step();
        const Replay& replay = *ReplayLoader::ActiveReplay();
        // A finished replay is counted as all its moves, so the last move is included whatever the
        // index says at the end.
        phase.Observe(world.driver.Runtime(), replay.Done() ? replay.moves.size() : replay.MoveTimeIndex());
    }
    ASSERT_TRUE(ReplayLoader::ActiveReplay()->Done());
    const Outcome played = TakeOutcome();
    EXPECT_EQ(played.player, recorded.atLastMove.player);
    EXPECT_EQ(played.diamonds, recorded.atLastMove.diamonds);
    EXPECT_EQ(played.grid, recorded.atLastMove.grid);
    EXPECT_EQ(phase.steps, recorded.tickSteps);
}

INSTANTIATE_TEST_SUITE_P(MainQuest, RecordedPlayTest,
                         ::testing::Values(Recording{"First Steps", "first-steps.inputs"},
                                           Recording{"Boulder Run", "boulder-run.inputs"},
                                           Recording{"Spider Den", "spider-den.inputs"}),
                         [](const auto& recording) {
                             // GoogleTest takes no spaces in the names of parameterised tests, so
                             // "First Steps" becomes "FirstSteps".
                             std::string name = recording.param.level;
                             std::erase(name, ' ');
                             return name;
                         });

// Adds up step by step, as a running clock does. Multiplying could round differently in the last
// bits and put a move just before or after its step.
float Steps(int count) {
    float time = 0;
    for (int i = 0; i < count; ++i)
        time += 0.02F;
    return time;
}

TEST(PlaybackTest, MovesComeAtTheirStepsWithTheArrowAndTheSceneLeavesOnceASecondLater) {
    PlaybackWorld world;
    // The moves are due 0, 25 and 65 steps after the first, that is at 0, 0.5 and 1.3 seconds:
    // right, right and down.
    ReplayLoader::DisplayReplay(Replay({Direction(0), Direction(0), Direction(3)}, {0, Steps(25), Steps(65)},
                                       "First Steps", "Main Quest", "Main", EDataPath::Resources));
    for (int frame = 0; frame < 200 && world.ReplayScene() == nullptr; ++frame)
        world.Step();
    ASSERT_NE(world.ReplayScene(), nullptr);
    const int64_t loaded = world.FixedSteps();
    std::vector<int64_t> handedOut;
    int unloads = 0;
    auto counting = world.driver.Runtime().Scenes().OnSceneUnloaded([&](rt::Scene& scene) {
        if (scene.Name() == LevelLoader::kReplayScene) ++unloads;
    });
    // Looked up only after the scene has loaded, since the arrow belongs to the player of that
    // scene.
    rt::GameObject* arrowObject = Core::GetPlayer()->Owner().FindChild("Input Arrow");
    ASSERT_NE(arrowObject, nullptr);
    const auto* arrow = arrowObject->FindChild("Arrow")->GetComponent<rt::SpriteRenderer>();
    int32_t index = 0;
    int64_t unloadedAt = -1;
    bool shownAtEachMove = true;
    bool hiddenBetween = true;
    // The replay needs about 100 + 65 + 51 steps; the remaining frames are there to catch a second
    // unload.
    for (int frame = 0; frame < 400; ++frame) {
        world.Step();
        // Once the scene is gone its arrow is gone too, so the frame ends here before the pointer
        // is used. Only the first such frame is noted as the time of the unload.
        if (world.ReplayScene() == nullptr) {
            if (unloadedAt < 0) unloadedAt = world.FixedSteps();
            continue;
        }
        const auto& replay = *ReplayLoader::ActiveReplay();
        // A move shows as a change of the index, or for the last one as the replay being done. The
        // size check keeps a finished replay from being counted again in each later frame.
        const bool moved = replay.MoveTimeIndex() != index || (replay.Done() && handedOut.size() < 3);
        if (moved) {
            index = replay.MoveTimeIndex();
            handedOut.push_back(world.FixedSteps());
            shownAtEachMove = shownAtEachMove && arrow->GetColor().a == 1;
        } else if (!handedOut.empty()) {
            hiddenBetween = hiddenBetween && arrow->GetColor().a == 0;
        }
    }
    EXPECT_TRUE(shownAtEachMove);
    EXPECT_TRUE(hiddenBetween);
    ASSERT_EQ(handedOut.size(), 3U);
    EXPECT_GE(handedOut[0] - loaded, 100) << "two seconds of waiting first";
    EXPECT_EQ(handedOut[1] - handedOut[0], 25);
    EXPECT_EQ(handedOut[2] - handedOut[0], 65);
    EXPECT_EQ(unloads, 1);
    // One second is 50 steps; with the tolerance, 49 to 53 are accepted.
    EXPECT_NEAR(static_cast<double>(unloadedAt - handedOut[2]), 51, 2) << "a second after the last move";
}

TEST(PlaybackTest, ReplayOfALevelThatIsGoneIsSkipped) {
    PlaybackWorld world;
    std::vector<std::string> log;
    // Collects each log line while the scope lives, so the test can require exactly one message
    // for the skipped replay.
    rt::Log::SinkScope sink([&log](rt::LogLevel, std::string_view text) { log.emplace_back(text); });
    ReplayLoader::DisplayReplay(
        Replay({Direction(0)}, {0}, "Gone", "Main Quest", "Main", EDataPath::Resources));
    for (int frame = 0; frame < 50; ++frame)
        world.Step();
    EXPECT_THAT(log, ::testing::ElementsAre("Replay level can not be found."));
    EXPECT_FALSE(ReplayLoader::ActiveReplay().has_value());
    EXPECT_EQ(world.ReplayScene(), nullptr);
}

TEST(PlaybackTest, ReplaySceneWithoutAReplayLeavesAfterItsWait) {
    PlaybackWorld world;
    // Loads the replay scene directly, without DisplayReplay, so playback starts with no replay to
    // hand out.
    ASSERT_TRUE(LevelLoader::Load({"First Steps", "Main Quest", false, "Main", EDataPath::Resources,
                                   LevelLoader::kReplayScene, rt::LoadMode::Additive}));
    for (int frame = 0; frame < 200 && world.ReplayScene() == nullptr; ++frame)
        world.Step();
    ASSERT_NE(world.ReplayScene(), nullptr);
    int frames = 0;
    for (; frames < 400 && world.ReplayScene() != nullptr; ++frames)
        world.Step();
    EXPECT_NEAR(frames, 100, 3) << "two seconds, then gone";
    // The loader's own scene must be gone as well and not stay behind on top of the menu.
    EXPECT_EQ(world.driver.Runtime().Scenes().GetSceneByName(LevelLoader::kLoaderScene), nullptr);
}

} // namespace
} // namespace brixelo::test
