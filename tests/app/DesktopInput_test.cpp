// The desktop's input events reach the digger through the player input of the play scene.
#include "BuildInfo.h"
#include "app/GameStart.h"
#include "flow/FlowServices.h"
#include "flow/LevelLoader.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/sdl/InputTranslator.h"
#include "play/Core.h"
#include "runtime/GameObject.h"
#include "storage/FileHelper.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace brixelo {
namespace {

// Brings the chosen level up headless before the test body runs. The runtime's screen and the
// translator get the same size, so the pixels in the events below are screen pixels.
class DesktopInputTest : public testing::Test {
protected:
    DesktopInputTest() {
        FileHelper::SetPlatform(&driver.Services());
        driver.Runtime().GetGraphics().SetScreenSize({1280, 720});
        translator.SetDrawingSize({1280, 720});
        FlowServices::Start(driver.Runtime(), FlowPorts{});
        driver.Runtime()
            .Scenes()
            .KeptScene()
            .CreateObject("Campaign")
            .AddComponent<GameStart>(GameStart::Choice{"Main", "Main Quest", "First Steps"},
                                     MainMenu::Menu::MainMenu);
        // Gives up after 300 frames without failing, so a test that needs the player checks for
        // it.
        for (int i = 0; i < 300 && !(Core::GetPlayer() != nullptr && !LevelLoader::IsLoading()); ++i)
            driver.Step();
        // The grid wakes half a second after the scene starts.
        driver.Step(40);
    }
    ~DesktopInputTest() override { FileHelper::SetPlatform(nullptr); }

    void Send(Uint32 type, int x, int y) {
        // SDL_Event is a union, so the position goes in through the member that matches the type:
        // motion for moves, button for presses and releases.
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.type = type;
            event.motion.x = x;
            event.motion.y = y;
        } else {
            event.button.type = type;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = x;
            event.button.y = y;
        }
        translator.Handle(event);
        driver.Step(3);
    }

    test::TempDir root;
    platform::HeadlessDriver driver{root.Path(), std::string(build::kSourceDir) + "/resources"};
    // Declared last because it is built on the input model of the driver above.
    platform::InputTranslator translator{driver.Runtime().GetInput()};
};

TEST_F(DesktopInputTest, AMouseSwipeMovesTheDigger) {
    ASSERT_NE(Core::GetPlayer(), nullptr);
    // A full request takes a drag of 15 % of the screen's diagonal, 220 pixels here.
    Send(SDL_MOUSEMOTION, 640, 360);
    Send(SDL_MOUSEBUTTONDOWN, 640, 360);
    // Seven moves end 260 pixels right of the press at 640, past the 220 needed; the 2 pixels of
    // height leave the drag clearly horizontal.
    for (int x = 660; x <= 900; x += 40)
        Send(SDL_MOUSEMOTION, x, 362);
    // The button stays down meanwhile, so the drag is still in force while the digger gets time to
    // move.
    driver.Step(30);
    Send(SDL_MOUSEBUTTONUP, 900, 362);
    EXPECT_GT(Core::GetMovesMade(), 0);
}

TEST_F(DesktopInputTest, KeysMoveTheDigger) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_RIGHT;
    translator.Handle(key);
    // No key-up is sent, so the key counts as held for these 30 frames.
    driver.Step(30);
    EXPECT_GT(Core::GetMovesMade(), 0);
}

} // namespace
} // namespace brixelo
