/*
 * Checks how a start choice becomes a load request, and that a lost level stays as it is until the
 * player chooses. The fixture points FileHelper at a headless driver over a temporary folder.
 * Start attaches the component to an object in the kept scene, and StepUntilPlaying advances
 * frames until the level has its player.
 */
#include "BuildInfo.h"
#include "app/GameStart.h"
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

class GameStartTest : public testing::Test {
protected:
    GameStartTest() { FileHelper::SetPlatform(&driver.Services()); }
    // Runs before the members are destroyed, so FileHelper lets go of the services while the
    // driver still exists.
    ~GameStartTest() override { FileHelper::SetPlatform(nullptr); }

    void Start(GameStart::Choice choice) {
        FlowServices::Start(driver.Runtime(), FlowPorts{});
        driver.Runtime()
            .Scenes()
            .KeptScene()
            .CreateObject("Campaign")
            .AddComponent<GameStart>(std::move(choice), MainMenu::Menu::MainMenu);
    }
    // Steps frames until a play scene runs the level, at most `frames` of them.
    bool StepUntilPlaying(int frames = 300) {
        for (int i = 0; i < frames; ++i) {
            driver.Step();
            // A Core alone is not enough: the loader must also have finished and the player must
            // exist before a test acts on the level.
            if (Core::Instance() != nullptr && !LevelLoader::IsLoading() && Core::GetPlayer() != nullptr)
                return true;
        }
        return false;
    }

    // The driver below takes this folder's path, so the folder is built first and removed last.
    test::TempDir root;
    platform::HeadlessDriver driver{root.Path(), kResources};
};

TEST_F(GameStartTest, ChoicesResolveToTheFirstLevelUnlessOneIsNamed) {
    const auto first = GameStart::FirstRequest({"Main", "Main Quest", ""});
    ASSERT_TRUE(first.has_value());
    const auto manifest = FileHelper::GetCollection(EDataPath::Resources, "Main", "Main Quest");
    ASSERT_TRUE(manifest.has_value());
    // The expected name is read from the collection's manifest, so reordering its levels does not
    // break the test.
    EXPECT_EQ(first->level, manifest->levels.front());
    EXPECT_EQ(first->dataPath, EDataPath::Resources);
    EXPECT_EQ(first->scene, LevelLoader::kCoreScene);
    const auto named = GameStart::FirstRequest({"Main", "Main Quest", "Boulder Run"});
    ASSERT_TRUE(named.has_value());
    EXPECT_EQ(named->level, "Boulder Run");
    // An unknown collection gives an empty optional, not a request that fails later.
    EXPECT_FALSE(GameStart::FirstRequest({"Main", "No Such Collection", ""}).has_value());
}

// The result panel waits for the player's choice: nothing moves on by itself after a loss.
TEST_F(GameStartTest, ANamedLevelStartsDirectlyAndWaitsAfterALoss) {
    Start({"Main", "Main Quest", "Boulder Run"});
    ASSERT_TRUE(StepUntilPlaying());
    EXPECT_EQ(LevelLoader::Current().level, "Boulder Run");
    const rt::Handle<Core> lost = rt::HandleOf(*Core::Instance());
    Core::CallGameOver();
    driver.Step(500);
    // The same Core after 500 frames means that the attempt was neither left nor started again.
    EXPECT_EQ(Core::Instance(), lost.Get());
    EXPECT_TRUE(Core::IsGameOver());
    EXPECT_FALSE(LevelLoader::IsLoading());
}

} // namespace
} // namespace brixelo
