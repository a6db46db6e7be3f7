// A layer above the level flow extends its scenes without building any of them itself: a component
// joins every "Core" the loader loads, and an editor scene of its own is built around the level grid.
#include "engine/BlockManager.h"
#include "flow/LevelLoader.h"
#include "flow/LevelPlayer.h"
#include "flow/LevelScenes.h"
#include "platform/headless/HeadlessDriver.h"
#include "play/Core.h"
#include "runtime/Component.h"
#include "runtime/GameObject.h"
#include "runtime/Scene.h"
#include "storage/Level.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace brixelo {
namespace {

// Stands in for a recorder: it keeps the rules it was given and counts the fixed steps it saw.
class StepCounter : public rt::Component {
public:
    explicit StepCounter(Core* rules) : core(rules) {}
    Core* core;
    int steps = 0;

protected:
    void OnStart() override {
        // Counting begins when the component starts, so steps run before that are not included.
        OnEveryFixedStep([this] { ++steps; });
    }
};

// The arrays run in parallel, one index for each cell: index 0 is the start at (0, 0) and index 1
// a wall at (1, 0).
Level OneRoom() {
    Level::Data data;
    data.x = std::vector<int32_t>{0, 1};
    data.y = std::vector<int32_t>{0, 0};
    data.type =
        std::vector<int32_t>{static_cast<int32_t>(BlockType::Player), static_cast<int32_t>(BlockType::Wall)};
    data.variant = std::vector<int32_t>{0, 0};
    return Level(std::move(data));
}

class LevelScenesExtensionTest : public testing::Test {
protected:
    test::TempDir root;
    platform::HeadlessDriver driver{root.Path()};
    // Declared after the driver whose runtime it uses, so it is built after it and destroyed
    // before it; the same order keeps the folder alive longer than the driver.
    LevelPlayer player{driver.Runtime()};
};

TEST_F(LevelScenesExtensionTest, AnExtensionJoinsEveryCoreTheLoaderBuildsUntilItEnds) {
    // The extension is in force for as long as this subscription is, so the result has to be kept;
    // it is ended by hand further down.
    rt::Subscription extension =
        LevelScenes::Extend(LevelScenes::Kind::Play, [](const LevelSceneParts& parts) {
            parts.scene->CreateObject("Recorder").AddComponent<StepCounter>(parts.core);
        });
    ASSERT_TRUE(player.LoadLevel(OneRoom(), "room"));
    for (int i = 0; i < 10; ++i)
        player.Step({});

    rt::Scene* core = driver.Runtime().Scenes().GetSceneByName(LevelLoader::kCoreScene);
    ASSERT_NE(core, nullptr);
    const auto* counter = core->FindComponent<StepCounter>();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->core, Core::Instance());
    // At least ten and not exactly ten, so the test does not depend on whether loading runs fixed
    // steps of its own.
    EXPECT_GE(counter->steps, 10);
    EXPECT_EQ(driver.Runtime().Scenes().GetSceneByName(LevelLoader::kReplayScene), nullptr);

    // Ending the extension affects later builds: the restart builds "Core" again, this time
    // without a counter.
    extension.Cancel();
    ASSERT_TRUE(player.Restart());
    // Looked up again, because the pointer from before the restart belongs to the earlier scene.
    core = driver.Runtime().Scenes().GetSceneByName(LevelLoader::kCoreScene);
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(core->FindComponent<StepCounter>(), nullptr);
}

TEST_F(LevelScenesExtensionTest, AnEditorSceneIsBuiltAroundTheGridWithoutPlay) {
    int gridBuilds = 0;
    const rt::Subscription extension =
        LevelScenes::Extend(LevelScenes::Kind::Grid, [&gridBuilds](const LevelSceneParts&) { ++gridBuilds; });
    LevelSceneParts built;
    // The builder fills `built` by reference when the scene is loaded, not when it is registered,
    // so the checks have to wait for LoadScene.
    driver.Runtime().Scenes().Register("Level Editor", [&built](rt::Scene& scene) {
        built = LevelScenes::Build(LevelScenes::Kind::Grid, scene);
        scene.CreateObject("Editor");
    });
    ASSERT_TRUE(driver.LoadScene("Level Editor"));

    // Build itself runs the extensions registered for its kind, even though no level loader is
    // involved.
    EXPECT_EQ(gridBuilds, 1);
    ASSERT_NE(built.grid, nullptr);
    // A grid build leaves the play parts null, so an extension of this kind must not rely on them.
    EXPECT_EQ(built.player, nullptr);
    EXPECT_EQ(built.core, nullptr);
    const rt::Scene* editor = driver.Runtime().Scenes().GetSceneByName("Level Editor");
    ASSERT_NE(editor, nullptr);
    EXPECT_NE(editor->FindComponent<BlockManager>(), nullptr);
    EXPECT_EQ(editor->FindComponent<Core>(), nullptr);
    EXPECT_NE(editor->FindRoot("Editor"), nullptr);
}

} // namespace
} // namespace brixelo
