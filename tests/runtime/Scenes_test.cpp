// Scene loading: single and additive, held activation, kept objects and notifications.
#include "platform/headless/HeadlessDriver.h"
#include "runtime/GameObject.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace brixelo::rt {
namespace {

using ::testing::ElementsAre;

class ScenesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The builder keeps only the name's pointer, which is enough because string literals live
        // as long as the program. The root's name tells which builder made a scene.
        for (const char* name : {"Menu", "Play", "Overlay"})
            scenes().Register(name,
                              [name](Scene& scene) { scene.CreateObject(std::string(name) + " root"); });
        // The returned subscriptions are stored because dropping one ends it.
        loaded =
            scenes().OnSceneLoaded([this](Scene& s, LoadMode) { events.push_back("loaded " + s.Name()); });
        unloaded = scenes().OnSceneUnloaded([this](Scene& s) { events.push_back("unloaded " + s.Name()); });
    }
    SceneManager& scenes() { return driver.Runtime().Scenes(); }
    std::vector<std::string> LoadedNames() {
        std::vector<std::string> names;
        for (Scene* s : scenes().LoadedScenes())
            names.push_back(s->Name());
        return names;
    }

    test::TempDir dir;
    platform::HeadlessDriver driver{dir.Path()};
    std::vector<std::string> events;
    // Declared after events and the driver, so the subscriptions are dropped first. Scenes that go
    // away with the driver then cannot write to a list that is already destroyed.
    Subscription loaded;
    Subscription unloaded;
};

TEST_F(ScenesTest, ASecondBuilderForANameIsRefusedAndTheFirstStays) {
    EXPECT_THROW(scenes().Register("Menu", [](Scene& scene) { scene.CreateObject("Usurper"); }),
                 std::logic_error);
    // Loading shows that the refused registration left the first builder in place, not just that
    // it threw.
    ASSERT_TRUE(driver.LoadScene("Menu"));
    EXPECT_NE(scenes().GetSceneByName("Menu")->FindRoot("Menu root"), nullptr);
    EXPECT_EQ(scenes().GetSceneByName("Menu")->FindRoot("Usurper"), nullptr);
}

TEST_F(ScenesTest, SingleReplacesEverySceneAdditiveAddsOne) {
    ASSERT_TRUE(driver.LoadScene("Menu"));
    ASSERT_TRUE(driver.LoadScene("Overlay", LoadMode::Additive));
    EXPECT_THAT(LoadedNames(), ElementsAre("Menu", "Overlay"));
    // Adding a scene does not make it the active one.
    EXPECT_EQ(scenes().ActiveScene()->Name(), "Menu");
    ASSERT_TRUE(driver.LoadScene("Play"));
    EXPECT_THAT(LoadedNames(), ElementsAre("Play"));
    // A single load removes the old scenes last loaded first, and announces the new scene only
    // after they are gone.
    EXPECT_THAT(events, ElementsAre("loaded Menu", "loaded Overlay", "unloaded Overlay", "unloaded Menu",
                                    "loaded Play"));
}

TEST_F(ScenesTest, HeldActivationWaitsAtNinetyPercent) {
    auto operation = scenes().LoadSceneAsync("Play");
    // Set before the first step, since activation takes place while the driver steps and would
    // otherwise not be held back.
    operation->allowSceneActivation = false;
    driver.Step(5);
    EXPECT_FLOAT_EQ(operation->progress, 0.9F);
    EXPECT_FALSE(operation->isDone);
    // A held scene is not listed, so code walking the loaded scenes does not meet it before
    // activation.
    EXPECT_TRUE(LoadedNames().empty());
    operation->allowSceneActivation = true;
    // One frame is enough to activate and finish once the hold is lifted.
    driver.Step();
    EXPECT_TRUE(operation->isDone);
    EXPECT_FLOAT_EQ(operation->progress, 1.0F);
    EXPECT_THAT(LoadedNames(), ElementsAre("Play"));
}

TEST_F(ScenesTest, KeptObjectsSurviveSingleLoads) {
    ASSERT_TRUE(driver.LoadScene("Menu"));
    GameObject& kept = driver.Runtime().CreateObject("window");
    driver.Runtime().KeepAcrossLoads(kept);
    Handle<GameObject> keptHandle = HandleOf(&kept);
    // Handles are used because the load destroys the menu root, and a handle can still be asked
    // afterwards where a plain reference could not.
    Handle<GameObject> menuRoot = HandleOf(scenes().ActiveScene()->FindRoot("Menu root"));
    ASSERT_TRUE(driver.LoadScene("Play"));
    EXPECT_TRUE(keptHandle);
    EXPECT_FALSE(menuRoot);
    EXPECT_TRUE(keptHandle->ActiveInHierarchy());
}

TEST_F(ScenesTest, UnloadAndUnknownScenes) {
    ASSERT_TRUE(driver.LoadScene("Menu"));
    ASSERT_TRUE(driver.LoadScene("Overlay", LoadMode::Additive));
    auto unload = scenes().UnloadSceneAsync("Overlay");
    // The unload is finished by the next frame, and the operation's isDone tells when.
    driver.Step();
    EXPECT_TRUE(unload->isDone);
    EXPECT_THAT(LoadedNames(), ElementsAre("Menu"));
    // The failed load asks for single mode, yet Menu stays: an unknown name is refused before
    // anything is unloaded.
    EXPECT_FALSE(driver.LoadScene("Nowhere"));
    EXPECT_THAT(LoadedNames(), ElementsAre("Menu"));
}

} // namespace
} // namespace brixelo::rt
