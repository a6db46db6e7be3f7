// The desktop game from its start, driven by the desktop's input events: the start panel, the level list,
// a level and the way back to the list, the collection browser and the progress panels by keys, pad and
// mouse, the options by keys, the editor, and the window's title on the way.
#include "BuildInfo.h"
#include "app/GameStart.h"
#include "app/WindowTitle.h"
#include "editor/EditorScenes.h"
#include "flow/FlowServices.h"
#include "flow/LevelLoader.h"
#include "menus/LevelSelection.h"
#include "menus/LevelSelectionButton.h"
#include "menus/MainMenu.h"
#include "menus/MenuScene.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/sdl/InputTranslator.h"
#include "play/Core.h"
#include "progress/AchievementNotification.h"
#include "progress/ProgressServices.h"
#include "progress/StatisticManager.h"
#include "runtime/Camera.h"
#include "runtime/FileSystem.h"
#include "runtime/GameObject.h"
#include "runtime/Scene.h"
#include "storage/Config.h"
#include "storage/FileHelper.h"
#include "support/TempDir.h"
#include "ui/ButtonInputManager.h"
#include "ui/SpriteButton.h"

#include <functional>
#include <gtest/gtest.h>

namespace brixelo {
namespace {

// Starts the whole game on a headless driver and plays it from outside: key and mouse events go
// through the SDL translator, pad buttons go straight to the driver, and the input helpers then
// step frames so the game can react. The constructor starts the services and adds the start
// component. Tests that send input first wait with StepUntil for the menu, as Menu() is null until
// its scene is there. The checks read the open panel, the highlighted control, the window title
// and the saved settings. A second fixture runs one panel round trip per way of input.
class MenuKeyboardTest : public testing::Test {
protected:
    MenuKeyboardTest() {
        FileHelper::SetPlatform(&driver.Services());
        // The screen and the translator get the same size, so a pixel that Click works out from
        // the camera is the same pixel for the translated mouse event.
        driver.Runtime().GetGraphics().SetScreenSize({1280, 720});
        translator.SetDrawingSize({1280, 720});
        FlowPorts ports;
        ports.navigation = &MenuScene::Navigation();
        FlowServices::Start(driver.Runtime(), ports);
        MenuScene::Install(driver.Runtime());
        // In the afternoon, so that no pop-up of a night start shows unasked.
        ProgressServices::Start(driver.Runtime(), [] { return 15; });
        EditorScenes::Install(driver.Runtime());
        // Added last, once the services and scene installers above have run, because this
        // component begins the game.
        driver.Runtime()
            .Scenes()
            .KeptScene()
            .CreateObject("Game Start")
            .AddComponent<GameStart>(GameStart::Choice{}, MainMenu::Menu::MainMenu);
    }
    // The body runs before the members are destroyed, so FileHelper drops its pointer while the
    // driver's services still exist.
    ~MenuKeyboardTest() override { FileHelper::SetPlatform(nullptr); }

    // One full press takes 16 frames: 3 after the key goes down, 3 after it comes up and 10 for
    // the menu to settle. Holding it over several frames lets a per-frame poll see both states.
    void Key(SDL_Scancode code) {
        for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event event{};
            event.type = type;
            event.key.type = type;
            event.key.keysym.scancode = code;
            translator.Handle(event);
            driver.Step(3);
        }
        driver.Step(10);
    }

    // Bypasses the SDL translator but keeps Key's rhythm: 3 frames held and 13 after the release,
    // 16 in all.
    void Pad(rt::GamepadButton button) {
        driver.PressButton(button);
        driver.Step(3);
        driver.ReleaseButton(button);
        driver.Step(13);
    }

    // Finds the button's place on screen through the main camera, so one must exist. A missing
    // camera ends this helper but not the calling test. The motion comes first, so that the
    // pointer is already over the button when the press arrives.
    void Click(const SpriteButton& button) {
        const rt::Camera* camera = driver.Runtime().GetGraphics().MainCamera();
        ASSERT_NE(camera, nullptr);
        const rt::Vec2 at = camera->WorldToScreen(button.Owner().Position());
        for (const Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event event{};
            event.type = type;
            if (type == SDL_MOUSEMOTION) {
                event.motion.x = static_cast<Sint32>(at.x);
                event.motion.y = static_cast<Sint32>(at.y);
            } else {
                event.button.button = SDL_BUTTON_LEFT;
                event.button.x = static_cast<Sint32>(at.x);
                event.button.y = static_cast<Sint32>(at.y);
            }
            event.common.type = type;
            translator.Handle(event);
            driver.Step(3);
        }
        driver.Step(10);
    }

    // Null both when no input manager exists and when nothing is highlighted.
    IInputFocus* Selection() const {
        return ButtonInputManager::Instance() != nullptr ? ButtonInputManager::Instance()->Selection()
                                                         : nullptr;
    }

    // Tests the condition before each frame, so one that already holds costs no step. The last
    // call after the loop catches a condition that came true on the final frame.
    bool StepUntil(const std::function<bool()>& done, int frames = 400) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            driver.Step();
        }
        return done();
    }

    // Looked up afresh on each call, since the menu comes and goes with its scene. The tests use
    // the null result as the sign that the menu is gone or not yet there.
    MainMenu* Menu() {
        rt::Scene* scene = driver.Runtime().Scenes().GetSceneByName(MainMenu::kScene);
        if (scene == nullptr) return nullptr;
        rt::GameObject* object = scene->FindRoot(MainMenu::kScene);
        return object != nullptr ? object->GetComponent<MainMenu>() : nullptr;
    }

    // The order of these members matters: the driver needs the folder's path, and the translator
    // and the title are built from the driver's runtime. Destruction runs the other way round.
    test::TempDir root;
    platform::HeadlessDriver driver{root.Path(), std::string(build::kSourceDir) + "/resources"};
    platform::InputTranslator translator{driver.Runtime().GetInput()};
    WindowTitle title{driver.Runtime()};
};

TEST_F(MenuKeyboardTest, TheTitleNamesTheGameOverTheBackgroundReplay) {
    // Changed() gives the title when it is new and nullopt when it is the same as at the last
    // call. The second check below therefore shows that loading the replay's level left the title
    // alone.
    EXPECT_EQ(title.Changed(), "Brixelo");
    ASSERT_TRUE(StepUntil([this] {
        return driver.Runtime().Scenes().GetSceneByName(LevelLoader::kReplayScene) != nullptr &&
               !LevelLoader::IsLoading();
    }));
    EXPECT_EQ(title.Changed(), std::nullopt) << LevelLoader::Current().level;
}

TEST_F(MenuKeyboardTest, StartPanelToTheSecondLevelAndBackToTheListWithItSelected) {
    ASSERT_TRUE(StepUntil([this] { return Menu() != nullptr; }));
    EXPECT_EQ(Menu()->menu, MainMenu::Menu::MainMenu);
    Key(SDL_SCANCODE_RETURN);
    ASSERT_EQ(Menu()->menu, MainMenu::Menu::LevelSelection);
    Key(SDL_SCANCODE_RIGHT);
    Key(SDL_SCANCODE_RETURN);
    // Waits for the end of loading as well as for the player, so the next key reaches a level that
    // is ready.
    ASSERT_TRUE(StepUntil([] { return Core::GetPlayer() != nullptr && !LevelLoader::IsLoading(); }));
    const auto manifest = FileHelper::GetCollection(EDataPath::Resources, "Main", "Main Quest");
    ASSERT_TRUE(manifest.has_value());
    // The list starts on the first level, so one step right leads to index 1 of the manifest's
    // order.
    EXPECT_EQ(LevelLoader::Current().level, manifest->levels.at(1));
    EXPECT_EQ(title.Changed(), "Brixelo - " + manifest->levels.at(1));

    // Escape gives up; before the first move that leaves at once.
    Key(SDL_SCANCODE_ESCAPE);
    ASSERT_TRUE(StepUntil([this] { return Menu() != nullptr && !LevelLoader::IsLoading(); }));
    EXPECT_EQ(Menu()->menu, MainMenu::Menu::LevelSelection);
    auto* list = Menu()->View().levelSelectionMenu->GetComponent<LevelSelection>();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(ButtonInputManager::Instance(), nullptr);
    // The list must come back with the level just left highlighted, not with its first entry.
    EXPECT_EQ(ButtonInputManager::Instance()->Selection(), list->selections.at(1));
    EXPECT_EQ(title.Changed(), "Brixelo");

    // Back to the start panel, where Escape asks before quitting.
    Key(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(Menu()->menu, MainMenu::Menu::MainMenu);
    // This Escape raises the question and nothing more, hence no quit request yet. Return then
    // accepts it.
    Key(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(driver.Services().QuitRequested());
    Key(SDL_SCANCODE_RETURN);
    EXPECT_TRUE(driver.Services().QuitRequested());
}

enum class Way { Keys, Pad, Mouse };

// One round trip from the start panel. The row count steers keys and pad; the mouse goes straight
// to the button, so its cases carry 0.
struct PanelCase {
    const char* name;
    Way way;
    MainMenu::Menu panel;
    // Rows below "Play" on the start panel.
    int rows;
};

class MenuPanelsTest : public MenuKeyboardTest, public testing::WithParamInterface<PanelCase> {};

TEST_P(MenuPanelsTest, TheStartPanelOpensItAndBackReturns) {
    const PanelCase& c = GetParam();
    ASSERT_TRUE(StepUntil([this] { return Menu() != nullptr; }));
    const MainMenu::Pieces& view = Menu()->View();
    switch (c.way) {
    case Way::Keys:
        for (int i = 0; i < c.rows; ++i)
            Key(SDL_SCANCODE_DOWN);
        Key(SDL_SCANCODE_RETURN);
        break;
    case Way::Pad:
        for (int i = 0; i < c.rows; ++i)
            Pad(rt::GamepadButton::DpadDown);
        Pad(rt::GamepadButton::South);
        break;
    case Way::Mouse:
        // A panel that is neither the skins nor the achievements falls through to the collections
        // button, so a mouse case for a further panel needs its own branch here.
        Click(c.panel == MainMenu::Menu::SkinSelection  ? *view.skinsButton
              : c.panel == MainMenu::Menu::Achievements ? *view.achievementsButton
                                                        : *view.collectionButton);
        break;
    }
    ASSERT_EQ(Menu()->menu, c.panel);
    if (c.way == Way::Mouse) {
        // The list covers the return buttons of several panels; the one to click is the one active
        // on the open panel.
        for (const SpriteButton* back : view.returnButtons)
            if (back->Owner().ActiveInHierarchy()) Click(*back);
    } else if (c.way == Way::Pad) {
        Pad(rt::GamepadButton::East);
    } else {
        Key(SDL_SCANCODE_ESCAPE);
    }
    EXPECT_EQ(Menu()->menu, MainMenu::Menu::MainMenu);
}

// The rows follow the start panel's order counted from Play as 0: collections 1, editor 2, tile
// sets 3, achievements 4. A new row in between shifts these numbers and the key counts in the
// tests below. GoogleTest needs each case name to be unique, with letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Ways, MenuPanelsTest,
    testing::Values(PanelCase{"KeysToCollections", Way::Keys, MainMenu::Menu::CollectionSelection, 1},
                    PanelCase{"KeysToTileSets", Way::Keys, MainMenu::Menu::SkinSelection, 3},
                    PanelCase{"KeysToAchievements", Way::Keys, MainMenu::Menu::Achievements, 4},
                    PanelCase{"PadToCollections", Way::Pad, MainMenu::Menu::CollectionSelection, 1},
                    PanelCase{"PadToTileSets", Way::Pad, MainMenu::Menu::SkinSelection, 3},
                    PanelCase{"PadToAchievements", Way::Pad, MainMenu::Menu::Achievements, 4},
                    PanelCase{"MouseToCollections", Way::Mouse, MainMenu::Menu::CollectionSelection, 0},
                    PanelCase{"MouseToTileSets", Way::Mouse, MainMenu::Menu::SkinSelection, 0},
                    PanelCase{"MouseToAchievements", Way::Mouse, MainMenu::Menu::Achievements, 0}),
    [](const testing::TestParamInfo<PanelCase>& param) { return std::string(param.param.name); });

TEST_F(MenuKeyboardTest, APopUpLeavesTheHighlightAndTheKeysWithThePlayer) {
    ASSERT_TRUE(StepUntil([this] { return Menu() != nullptr; }));
    const MainMenu::Pieces& view = Menu()->View();
    for (int i = 0; i < 3; ++i)
        Key(SDL_SCANCODE_DOWN);
    IInputFocus* before = Selection();
    ASSERT_NE(before, nullptr);
    ASSERT_EQ(&before->FocusComponent(), view.skinsButton);
    // With the fresh saved data of this test, one completed level is enough to bring up an
    // achievement's pop-up.
    StatisticManager::IncrementStatistic(Statistic::LevelsCompleted, 1);
    ASSERT_TRUE(StepUntil([] { return AchievementNotification::instance->displaying; }, 50));
    EXPECT_EQ(Selection(), before);
    Key(SDL_SCANCODE_DOWN);
    // Still displayed after the 16 frames of the key press, so the highlight moved while the
    // pop-up was up.
    ASSERT_TRUE(AchievementNotification::instance->displaying);
    ASSERT_NE(Selection(), nullptr);
    EXPECT_EQ(&Selection()->FocusComponent(), view.achievementsButton);
    Key(SDL_SCANCODE_RETURN);
    EXPECT_EQ(Menu()->menu, MainMenu::Menu::Achievements);
}

TEST_F(MenuKeyboardTest, TheKeepLevelInViewToggleIsReachedByKeysAndSaved) {
    ASSERT_TRUE(StepUntil([this] { return Menu() != nullptr; }));
    // The toggle must start switched on, or the single press below could not show as a change to
    // off.
    ASSERT_TRUE(Config::GetKeepLevelInView());
    for (int i = 0; i < 5; ++i)
        Key(SDL_SCANCODE_DOWN);
    Key(SDL_SCANCODE_RETURN);
    ASSERT_EQ(Menu()->menu, MainMenu::Menu::OptionSelection);
    const auto onCamera = [this] {
        return Selection() != nullptr && Selection()->FocusComponent().Owner().Name() == "Camera";
    };
    // Looks for the control by its object's name rather than by a fixed number of rows, so options
    // may move within the panel. Twelve presses are the limit, and the assertion after the loop
    // catches a miss.
    for (int i = 0; i < 12 && !onCamera(); ++i)
        Key(SDL_SCANCODE_DOWN);
    ASSERT_TRUE(onCamera());
    Key(SDL_SCANCODE_RETURN);
    EXPECT_FALSE(Config::GetKeepLevelInView());
    // Reads the file on disk instead of asking Config again, which proves that the change was
    // written and not just held in memory.
    const auto saved = rt::fs::ReadText(driver.Services().StorageRoot() + "/config.bytes");
    ASSERT_TRUE(saved.has_value());
    const auto stored = Config::Data::FromJson(*saved);
    ASSERT_TRUE(stored.has_value());
    EXPECT_FALSE(stored->keepLevelInView);
}

TEST_F(MenuKeyboardTest, TheEditorButtonBelowCollectionsOpensTheEditor) {
    ASSERT_TRUE(StepUntil([this] { return Menu() != nullptr; }));
    ASSERT_TRUE(Menu()->View().editorButton->Owner().ActiveSelf());
    Key(SDL_SCANCODE_DOWN);
    Key(SDL_SCANCODE_DOWN);
    ASSERT_EQ(ButtonInputManager::Instance()->Selection(), Menu()->View().editorButton);
    Key(SDL_SCANCODE_RETURN);
    // Both halves count: the editor's scene has to be loaded and the menu's has to be gone.
    EXPECT_TRUE(StepUntil([this] {
        return driver.Runtime().Scenes().GetSceneByName(EditorScenes::kScene) != nullptr && Menu() == nullptr;
    }));
}

} // namespace
} // namespace brixelo
