// A play scene loaded beside a menu brings services of its own; the menu's stay the ones that serve.
#include "flow/FlowServices.h"
#include "flow/LevelLoader.h"
#include "platform/headless/HeadlessDriver.h"
#include "presentation/SoundManager.h"
#include "runtime/Runtime.h"
#include "storage/FileHelper.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace brixelo {
namespace {

// Starts the flow services and registers a menu scene that holds nothing but a sound manager,
// enough to see whose manager serves.
class SceneServicesTest : public ::testing::Test {
protected:
    SceneServicesTest() : driver(dir.Path()) {
        FileHelper::SetPlatform(&driver.Services());
        FlowServices::Start(driver.Runtime(), {});
        driver.Runtime().Scenes().Register(kMenu, [](rt::Scene& scene) {
            scene.CreateObject("Sound Manager").AddComponent<SoundManager>();
        });
    }
    ~SceneServicesTest() override { FileHelper::SetPlatform(nullptr); }

    // Gives null both when the scene is not loaded and when it has no sound manager.
    SoundManager* SoundOf(const char* scene) {
        rt::Scene* found = driver.Runtime().Scenes().GetSceneByName(scene);
        return found != nullptr ? found->FindComponent<SoundManager>() : nullptr;
    }

    static constexpr const char* kMenu = "Main Menu";
    test::TempDir dir;
    platform::HeadlessDriver driver;
};

TEST_F(SceneServicesTest, AReplayBesideTheMenuLeavesTheMenuItsSoundManager) {
    ASSERT_TRUE(driver.LoadScene(kMenu));
    SoundManager* menu = SoundOf(kMenu);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(driver.LoadScene(LevelLoader::kReplayScene, rt::LoadMode::Additive));
    // Without a second manager in the replay scene, the next check would prove nothing.
    ASSERT_NE(SoundOf(LevelLoader::kReplayScene), nullptr) << "the replay brings its own";
    EXPECT_EQ(SoundManager::Instance(), menu);

    // The unload finishes during the following step. Destroying the replay's manager must not
    // clear or replace the instance, which still has to be the menu's.
    auto unload = driver.Runtime().Scenes().UnloadSceneAsync(LevelLoader::kReplayScene);
    driver.Step();
    ASSERT_TRUE(unload->isDone);
    EXPECT_EQ(SoundOf(kMenu), menu);
    EXPECT_EQ(SoundManager::Instance(), menu);
}

} // namespace
} // namespace brixelo
