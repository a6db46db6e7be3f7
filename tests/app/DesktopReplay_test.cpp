// A play of the desktop game, at its 60 frames a second, is saved as a replay that a headless attempt
// at the simulator's 50 steps a second plays to the same win.
#include "BuildInfo.h"
#include "app/GameStart.h"
#include "app/ScriptedKeys.h"
#include "flow/FlowServices.h"
#include "flow/LevelLoader.h"
#include "flow/LevelPlayer.h"
#include "platform/headless/HeadlessDriver.h"
#include "play/Core.h"
#include "replay/ReplayScenes.h"
#include "replay/ReplaySchedule.h"
#include "runtime/GameObject.h"
#include "storage/FileHelper.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace brixelo {
namespace {

const std::string kResources = std::string(build::kSourceDir) + "/resources";

// A path that cannot be opened gives an empty text; no error is raised here.
std::string ReadSource(const std::string& path) {
    std::ifstream file(std::string(build::kSourceDir) + "/" + path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Plays the first level's inputs into the desktop game; answers the saved replay and the win's score.
std::pair<std::optional<Replay>, std::optional<Core::Score>> PlayOnTheDesktop() {
    // The folder and the driver end with this call, so the replay and the score are returned as
    // values that need neither.
    test::TempDir root;
    platform::HeadlessDriver driver(root.Path(), kResources);
    FileHelper::SetPlatform(&driver.Services());
    std::string error;
    auto keys = InputScript::Parse(ReadSource("tests/levels/first-steps.inputs"),
                                   InputScript::Keys::DirectionsAndTap, error);
    EXPECT_TRUE(keys) << error;
    FlowServices::Start(driver.Runtime(), FlowPorts{});
    ReplayScenes::Install(driver.Runtime());
    // The game start and the scripted keys share an object in the kept scene, so the key script is
    // not tied to the play scene that the level loads into.
    rt::GameObject& campaign = driver.Runtime().Scenes().KeptScene().CreateObject("Campaign");
    campaign.AddComponent<GameStart>(GameStart::Choice{"Main", "Main Quest", "First Steps"},
                                     MainMenu::Menu::MainMenu);
    campaign.AddComponent<ScriptedKeys>(std::move(*keys));
    // Runs until a score appears, for at most 900 frames, which is 15 seconds of play at 60 a
    // second.
    for (int frame = 0; frame < 900 && !(Core::Instance() != nullptr && Core::Instance()->LastScore());
         ++frame)
        driver.Step(1, 1.0 / 60);
    // The loop can also end at its frame limit with no Core, and the score is then left empty.
    std::optional<Core::Score> score =
        Core::Instance() != nullptr ? Core::Instance()->LastScore() : std::nullopt;
    const auto paths = FileHelper::GetReplayPaths(EDataPath::PersistentData, "Main");
    std::optional<Replay> replay;
    // Accepts exactly one saved replay. None or several leave the optional empty, and the caller's
    // assertion reports it.
    if (paths && paths->size() == 1)
        replay = FileHelper::LoadReplay(EDataPath::PersistentData, paths->front());
    // Cleared before the return destroys the driver that owns these services.
    FileHelper::SetPlatform(nullptr);
    return {std::move(replay), score};
}

TEST(DesktopReplayTest, AWonPlayIsSavedAndReplaysToTheSameWin) {
    const auto [replay, score] = PlayOnTheDesktop();
    // The score is checked first, so a play that did not finish is told apart from a win that was
    // not saved.
    ASSERT_TRUE(score.has_value());
    ASSERT_TRUE(replay.has_value()) << "one replay saved for the win";
    EXPECT_EQ(replay->level, "First Steps");
    EXPECT_EQ(replay->collection, "Main Quest");

    // A second folder and driver: the replay reaches this run as a value, not through the first
    // run's files.
    test::TempDir root;
    platform::HeadlessDriver driver(root.Path(), kResources);
    LevelPlayer player(driver.Runtime());
    // The schedule is built for the length of the player's own step, because the replay was
    // recorded at another frame rate.
    const InputScript inputs =
        ReplaySchedule::ToInputs(*replay, static_cast<float>(LevelPlayer::kStepSeconds), 10000);
    ASSERT_TRUE(player.Load({replay->level, replay->collection, false, replay->category, replay->dataPath,
                             LevelLoader::kCoreScene, rt::LoadMode::Single},
                            inputs.HeldAt(0)));
    // Load takes the inputs at index 0, so a step asks for the index one past the steps already
    // run: after 4 steps it reads index 5. The bound of 3000 steps is a minute at 50 a second.
    for (int step = 0; step < 3000 && player.GetResult() == LevelPlayer::Result::Playing; ++step)
        player.Step(inputs.HeldAt(player.StepsRun() + 1));
    ASSERT_EQ(player.GetResult(), LevelPlayer::Result::Won);
    // The same result is not enough; the score must match the desktop's too.
    EXPECT_EQ(player.TakeSnapshot().score, score);
}

} // namespace
} // namespace brixelo
