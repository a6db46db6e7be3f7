/*
 * Checks how a campaign choice becomes a load request, and that a lost attempt gives way to a new
 * one on the same level. The fixture runs the game headless over a temporary folder: Start
 * attaches the runner to an object in the kept scene, and StepUntilPlaying then advances frames
 * until the level has its player.
 */
#include "BuildInfo.h"
#include "app/CampaignRunner.h"
#include "flow/FlowServices.h"
#include "flow/LevelLoader.h"
#include "platform/headless/HeadlessDriver.h"
#include "play/Core.h"
#include "runtime/GameObject.h"
#include "storage/FileHelper.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace brixelo {
namespace {

const std::string kResources = std::string(build::kSourceDir) + "/resources";

class CampaignRunnerTest : public testing::Test {
protected:
    // Members are built before this body runs and destroyed after the destructor's body, so
    // FileHelper holds the driver's services only while the driver lives.
    CampaignRunnerTest() { FileHelper::SetPlatform(&driver.Services()); }
    ~CampaignRunnerTest() override { FileHelper::SetPlatform(nullptr); }

    void Start(CampaignRunner::Choice choice) {
        FlowServices::Start(driver.Runtime(), FlowPorts{});
        driver.Runtime()
            .Scenes()
            .KeptScene()
            .CreateObject("Campaign")
            .AddComponent<CampaignRunner>(std::move(choice));
    }
    // Steps frames until a play scene runs the level, at most `frames` of them.
    bool StepUntilPlaying(int frames = 300) {
        for (int i = 0; i < frames; ++i) {
            driver.Step();
            if (Core::Instance() != nullptr && !LevelLoader::IsLoading() && Core::GetPlayer() != nullptr)
                return true;
        }
        return false;
    }

    // Declared before the driver, which is built from its path; destruction runs in reverse, so
    // the folder outlasts the driver.
    test::TempDir root;
    platform::HeadlessDriver driver{root.Path(), kResources};
};

TEST_F(CampaignRunnerTest, ChoicesResolveToTheFirstLevelUnlessOneIsNamed) {
    const auto first = CampaignRunner::FirstRequest({"Main", "Main Quest", ""});
    ASSERT_TRUE(first.has_value());
    const auto manifest = FileHelper::GetCollection(EDataPath::Resources, "Main", "Main Quest");
    ASSERT_TRUE(manifest.has_value());
    EXPECT_EQ(first->level, manifest->levels.front());
    EXPECT_EQ(first->dataPath, EDataPath::Resources);
    EXPECT_EQ(first->scene, LevelLoader::kCoreScene);
    const auto named = CampaignRunner::FirstRequest({"Main", "Main Quest", "Boulder Run"});
    ASSERT_TRUE(named.has_value());
    EXPECT_EQ(named->level, "Boulder Run");
    EXPECT_FALSE(CampaignRunner::FirstRequest({"Main", "No Such Collection", ""}).has_value());
}

TEST_F(CampaignRunnerTest, PlaysTheChosenLevelAndStartsItAgainAfterALoss) {
    Start({"Main", "Main Quest", "Boulder Run"});
    ASSERT_TRUE(StepUntilPlaying());
    EXPECT_EQ(LevelLoader::Current().level, "Boulder Run");
    // A handle can still be asked about the old Core once its scene is gone, where a plain pointer
    // would dangle.
    const rt::Handle<Core> lost = rt::HandleOf(*Core::Instance());
    Core::CallGameOver();
    ASSERT_TRUE(Core::IsGameOver());
    // The attempt's scene goes once the runner has waited and the loader has covered the screen.
    const int wait =
        static_cast<int>((CampaignRunner::kAfterLossSeconds + LevelLoader::kHideSeconds) / 0.02F);
    // Stops ten frames short of the computed time to show the attempt is still there, then allows
    // up to 100 frames for it to go.
    driver.Step(wait - 10);
    EXPECT_NE(lost.Get(), nullptr);
    for (int i = 0; i < 100 && lost.Get() != nullptr; ++i)
        driver.Step();
    EXPECT_EQ(lost.Get(), nullptr);
    ASSERT_TRUE(StepUntilPlaying());
    EXPECT_FALSE(Core::IsGameOver());
    EXPECT_EQ(LevelLoader::Current().level, "Boulder Run");
}

} // namespace
} // namespace brixelo
