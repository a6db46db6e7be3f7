// The desktop game from its start, driven by key events alone: the start panel, the level list, a level
// and the way back to the list.
#include "BuildInfo.h"
#include "app/GameStart.h"
#include "flow/FlowServices.h"
#include "flow/LevelLoader.h"
#include "menus/LevelSelection.h"
#include "menus/LevelSelectionButton.h"
#include "menus/MainMenu.h"
#include "menus/MenuScene.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/sdl/InputTranslator.h"
#include "play/Core.h"
#include "runtime/GameObject.h"
#include "runtime/Scene.h"
#include "storage/FileHelper.h"
#include "support/TempDir.h"
#include "ui/ButtonInputManager.h"

#include <functional>
#include <gtest/gtest.h>

namespace brixelo {
namespace {

class MenuKeyboardTest : public testing::Test {
protected:
    MenuKeyboardTest() {
        FileHelper::SetPlatform(&driver.Services());
        driver.Runtime().GetGraphics().SetScreenSize({1280, 720});
        translator.SetDrawingSize({1280, 720});
        FlowPorts ports;
        ports.navigation = &MenuScene::Navigation();
        FlowServices::Start(driver.Runtime(), ports);
        MenuScene::Install(driver.Runtime());
        driver.Runtime()
            .Scenes()
            .KeptScene()
            .CreateObject("Game Start")
            .AddComponent<GameStart>(GameStart::Choice{}, MainMenu::Menu::MainMenu);
    }
    ~MenuKeyboardTest() override { FileHelper::SetPlatform(nullptr); }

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

    bool StepUntil(const std::function<bool()>& done, int frames = 400) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            driver.Step();
        }
        return done();
    }

    MainMenu* Menu() {
        rt::Scene* scene = driver.Runtime().Scenes().GetSceneByName(MainMenu::kScene);
        if (scene == nullptr) return nullptr;
        rt::GameObject* object = scene->FindRoot(MainMenu::kScene);
        return object != nullptr ? object->GetComponent<MainMenu>() : nullptr;
    }

    test::TempDir root;
    platform::HeadlessDriver driver{root.Path(), std::string(build::kSourceDir) + "/resources"};
    platform::InputTranslator translator{driver.Runtime().GetInput()};
};

TEST_F(MenuKeyboardTest, StartPanelToTheSecondLevelAndBackToTheListWithItSelected) {
    ASSERT_TRUE(StepUntil([this] { return Menu() != nullptr; }));
    EXPECT_EQ(Menu()->menu, MainMenu::Menu::MainMenu);
    Key(SDL_SCANCODE_RETURN);
    ASSERT_EQ(Menu()->menu, MainMenu::Menu::LevelSelection);
    Key(SDL_SCANCODE_RIGHT);
    Key(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(StepUntil([] { return Core::GetPlayer() != nullptr && !LevelLoader::IsLoading(); }));
    const auto manifest = FileHelper::GetCollection(EDataPath::Resources, "Main", "Main Quest");
    ASSERT_TRUE(manifest.has_value());
    EXPECT_EQ(LevelLoader::Current().level, manifest->levels.at(1));

    // Escape gives up; before the first move that leaves at once.
    Key(SDL_SCANCODE_ESCAPE);
    ASSERT_TRUE(StepUntil([this] { return Menu() != nullptr && !LevelLoader::IsLoading(); }));
    EXPECT_EQ(Menu()->menu, MainMenu::Menu::LevelSelection);
    auto* list = Menu()->View().levelSelectionMenu->GetComponent<LevelSelection>();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(ButtonInputManager::Instance(), nullptr);
    EXPECT_EQ(ButtonInputManager::Instance()->Selection(), list->selections.at(1));

    // Back to the start panel, where Escape asks before quitting.
    Key(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(Menu()->menu, MainMenu::Menu::MainMenu);
    Key(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(driver.Services().QuitRequested());
    Key(SDL_SCANCODE_RETURN);
    EXPECT_TRUE(driver.Services().QuitRequested());
}

} // namespace
} // namespace brixelo
