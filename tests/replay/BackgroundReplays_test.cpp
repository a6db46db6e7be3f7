// The menu's background replays: the built-in ones in a shuffled order, each once per round, the next
// started when the replay scene leaves.
#include "BuildInfo.h"
#include "flow/FlowServices.h"
#include "flow/LevelLoader.h"
#include "platform/headless/HeadlessDriver.h"
#include "replay/BackgroundReplays.h"
#include "replay/ReplayLoader.h"
#include "replay/ReplayScenes.h"
#include "runtime/GameObject.h"
#include "storage/FileHelper.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <set>

namespace brixelo::test {
namespace {

class BackgroundReplaysTest : public ::testing::Test {
protected:
    BackgroundReplaysTest() {
        // FileHelper holds a plain pointer to this driver's services. The destructor clears it in
        // its body, which runs before the driver member is destroyed.
        FileHelper::SetPlatform(&driver.Services());
        FlowServices::Start(driver.Runtime(), {});
        ReplayScenes::Install(driver.Runtime());
    }
    ~BackgroundReplaysTest() override { FileHelper::SetPlatform(nullptr); }

    // The single frame lets the component start and choose its first replay, so Shown() can be
    // read as soon as this returns.
    BackgroundReplays& CreateMenu() {
        auto& replays = driver.Runtime().CreateObject("Main Menu").AddComponent<BackgroundReplays>();
        driver.Step(1, 0.02);
        return replays;
    }
    static std::string Shown() {
        return ReplayLoader::ActiveReplay() ? ReplayLoader::ActiveReplay()->level : "";
    }

    // Declared before the driver, which is built from its path and has to be destroyed first.
    TempDir root;
    platform::HeadlessDriver driver{root.Path(), std::string(build::kSourceDir) + "/resources"};
};

TEST_F(BackgroundReplaysTest, EveryBuiltInReplayIsShownOnceARoundAndEachRoundIsNew) {
    const size_t count = FileHelper::GetReplayPaths(EDataPath::Resources, "Main")->size();
    // With a single replay, two rounds could not differ in order.
    ASSERT_GE(count, 3U);
    BackgroundReplays& replays = CreateMenu();
    std::vector<std::string> shown{Shown()};
    // Counts from 1 because CreateMenu has already shown the first replay of the first round.
    for (size_t i = 1; i < 3 * count; ++i) {
        replays.LoadRandomReplay();
        shown.push_back(Shown());
    }
    for (size_t round = 0; round < 3; ++round) {
        // The set drops repeats, so it reaches the full count only if the round has no level
        // twice. With three replays the rounds are entries 0 to 2, 3 to 5 and 6 to 8.
        const std::set<std::string> levels(shown.begin() + round * count,
                                           shown.begin() + (round + 1) * count);
        EXPECT_EQ(levels.size(), count) << "round " << round << " shows each replay once";
    }
    EXPECT_NE(std::vector<std::string>(shown.begin(), shown.begin() + count),
              std::vector<std::string>(shown.begin() + count, shown.begin() + 2 * count))
        << "a refill takes a new order";
}

TEST_F(BackgroundReplaysTest, TheNextReplayStartsWhenTheReplaySceneLeaves) {
    CreateMenu();
    const std::string first = Shown();
    ASSERT_NE(first, "");
    bool left = false;
    auto watching = driver.Runtime().Scenes().OnSceneUnloaded([&left](rt::Scene& scene) {
        if (scene.Name() == LevelLoader::kReplayScene) left = true;
    });
    // The limit of 3000 frames is one minute of game time, so a scene that stays fails the test
    // instead of hanging it.
    for (int frame = 0; frame < 3000 && !left; ++frame)
        driver.Step(1, 0.02);
    ASSERT_TRUE(left);
    // The next replay is active by the end of the frame in which the scene left, while its own
    // scene may take some frames more to load.
    EXPECT_NE(Shown(), "");
    EXPECT_NE(Shown(), first);
    for (int frame = 0;
         frame < 200 && driver.Runtime().Scenes().GetSceneByName(LevelLoader::kReplayScene) == nullptr;
         ++frame)
        driver.Step(1, 0.02);
    EXPECT_NE(driver.Runtime().Scenes().GetSceneByName(LevelLoader::kReplayScene), nullptr)
        << "and is loaded";
}

} // namespace
} // namespace brixelo::test
