// The level editor on the desktop, driven by window events alone: a collection made in the list, a small
// level drawn in it with the mouse, configured, saved, test-played to a win with keys, edited again after
// the return and removed.
#include "BuildInfo.h"
#include "app/FocusWalk.h"
#include "editor/EditorScenes.h"
#include "editor/EditorView.h"
#include "editor/LevelEditor.h"
#include "flow/BlockResources.h"
#include "flow/FlowServices.h"
#include "flow/LevelLoader.h"
#include "menus/MenuScene.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/sdl/InputTranslator.h"
#include "play/Core.h"
#include "play/GameHud.h"
#include "play/HudView.h"
#include "runtime/Camera.h"
#include "runtime/GameObject.h"
#include "runtime/Graphics.h"
#include "runtime/Scene.h"
#include "runtime/SceneManager.h"
#include "storage/FileHelper.h"
#include "support/TempDir.h"
#include "ui/ConfirmationWindow.h"
#include "ui/ItemSelectWindow.h"
#include "ui/SetNameWindow.h"
#include "ui/SpriteButton.h"
#include "ui/SpriteButtonInput.h"

#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace brixelo {
namespace {

constexpr const char* kCollection = "Desk";

// Holds a headless game with the editor's scenes installed, and helpers that turn keys, typing and
// mouse actions into SDL events. The helpers build on Send, which translates an event and then
// steps frames, so the game has seen one event before the next is made.
class EditorDesktopTest : public testing::Test {
protected:
    EditorDesktopTest() {
        FileHelper::SetPlatform(&driver.Services());
        // The screen and the translator must agree on the size, because Pixel computes window
        // positions from the camera and sends them back as event coordinates.
        driver.Runtime().GetGraphics().SetScreenSize({1280, 720});
        translator.SetDrawingSize({1280, 720});
        FlowPorts ports;
        ports.navigation = &MenuScene::Navigation();
        FlowServices::Start(driver.Runtime(), ports);
        EditorScenes::Install(driver.Runtime());
    }
    ~EditorDesktopTest() override { FileHelper::SetPlatform(nullptr); }

    // Looked up by scene name on each call, so after a return from a test play it finds the editor
    // of the scene now loaded. Gives null while that scene is absent.
    LevelEditor* Editor() {
        rt::Scene* scene = driver.Runtime().Scenes().GetSceneByName(EditorScenes::kScene);
        return scene != nullptr ? scene->FindComponent<LevelEditor>() : nullptr;
    }
    // Steps until the editor scene is up on a level and reads input.
    LevelEditor& WaitForEditor() {
        for (int i = 0; i < 300 && !(Editor() != nullptr && Editor()->EditingAllowed()); ++i)
            driver.Step();
        EXPECT_NE(Editor(), nullptr);
        return *Editor();
    }

    void Send(SDL_Event event, int frames = 1) {
        translator.Handle(event);
        driver.Step(frames);
    }
    void Key(SDL_Scancode code, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.type = event.type;
        event.key.keysym.scancode = code;
        Send(event);
    }
    // Press and release go out in separate frames, so the game can see the key down before it
    // comes up.
    void Tap(SDL_Scancode code) {
        Key(code, true);
        Key(code, false);
    }
    // The modifier goes down a frame earlier and comes up a frame later than the key, so it is
    // held at the moment of the press.
    void Chord(SDL_Scancode modifier, SDL_Scancode code) {
        Key(modifier, true);
        Tap(code);
        Key(modifier, false);
    }
    // Leads the highlight to `target` by the arrow keys and presses it with the return key.
    void Choose(IInputFocus& target) {
        // A failed ASSERT leaves only this helper and the test body carries on, so the message
        // names the button that was not reached.
        ASSERT_TRUE(test::WalkFocusTo(target, [this](SDL_Scancode code) { Tap(code); }))
            << target.FocusComponent().Owner().Name();
        Tap(SDL_SCANCODE_RETURN);
        driver.Step(5);
    }
    // Returns silently after 300 frames whether or not the condition came true, so the caller has
    // to check the outcome itself.
    void StepUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 300 && !done(); ++i)
            driver.Step();
    }

    void Type(const char* text) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        event.text.type = SDL_TEXTINPUT;
        // The event starts zeroed and the copy stops one byte short of the array, so the text
        // stays terminated; a longer text is cut.
        std::strncpy(event.text.text, text, sizeof(event.text.text) - 1);
        Send(event);
    }
    void Move(rt::Vec2 at) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.type = SDL_MOUSEMOTION;
        event.motion.x = static_cast<int>(at.x);
        event.motion.y = static_cast<int>(at.y);
        Send(event);
    }
    void Button(rt::Vec2 at, Uint8 button, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.type = event.type;
        event.button.button = button;
        event.button.x = static_cast<int>(at.x);
        event.button.y = static_cast<int>(at.y);
        // Two frames instead of one, for a press as well as for a release.
        Send(event, 2);
    }
    void Click(rt::Vec2 at, Uint8 button = SDL_BUTTON_LEFT) {
        // The pointer arrives a frame before the press, so what lies under it can be found first.
        Move(at);
        Button(at, button, true);
        Button(at, button, false);
    }
    void Wheel(int notches) {
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.type = SDL_MOUSEWHEEL;
        event.wheel.y = notches;
        Send(event);
    }

    // The window pixel of a cell's middle, or of a button.
    rt::Vec2 Pixel(rt::Vec3 world) {
        return driver.Runtime().GetGraphics().MainCamera()->WorldToScreen(world);
    }
    // A cell is named by its upper left corner with y growing upwards, so cell (1, 0) has its
    // middle at (1.5, -0.5).
    rt::Vec2 CellPixel(rt::Vec2 cell) { return Pixel(rt::Vec3(cell.x + 0.5F, cell.y - 0.5F, 0)); }
    rt::Vec2 ButtonPixel(const SpriteButton& button) { return Pixel(button.Owner().Position()); }

    // Turns the wheel to `type` and clicks it onto `cell`.
    void Draw(LevelEditor& editor, BlockType type, rt::Vec2 cell) {
        // Turns one notch at a time and looks again. The loop has no frame limit, so the type must
        // be one that the wheel can reach.
        while (editor.DrawBlock() != type)
            Wheel(-1);
        Click(CellPixel(cell));
    }

    // The order of these three matters: the driver is built from the folder's path and the
    // translator from the driver's input, and they are destroyed the other way round.
    test::TempDir root;
    platform::HeadlessDriver driver{root.Path(), std::string(build::kSourceDir) + "/resources"};
    platform::InputTranslator translator{driver.Runtime().GetInput()};
};

// One long test, because each stage works on what the one before left behind: the collection holds
// the level, the saved level is played, and the return from that play is edited and removed.
TEST_F(EditorDesktopTest, MakeACollectionDrawConfigureSaveTestPlayToAWinEditAgainAndRemove) {
    ASSERT_TRUE(EditorScenes::LoadEditor("", ""));
    StepUntil([] { return ItemSelectWindow::IsDisplaying(); });
    ASSERT_TRUE(ItemSelectWindow::IsDisplaying());
    // Used again to add the level once the naming is done, so this reference has to stay valid
    // across the name window.
    ItemSelectWindow& lists = *ItemSelectWindow::Instance();

    // A new collection, named in the name window by keys.
    Choose(*lists.buttonAdd);
    ASSERT_TRUE(SetNameWindow::IsDisplaying());
    SetNameWindow& naming = *SetNameWindow::Instance();
    Choose(*naming.setItemName);
    Type(kCollection);
    // This return ends the text entry; the name is accepted by the window's own button below.
    Tap(SDL_SCANCODE_RETURN);
    driver.Step(5);
    Choose(*naming.acceptButton);
    // Waits for the title as well as the window, so a list that is still showing something else
    // does not count.
    StepUntil([] { return ItemSelectWindow::IsDisplaying() && ItemSelectWindow::GetTitle() == kCollection; });
    ASSERT_EQ(ItemSelectWindow::GetTitle(), kCollection);
    ASSERT_TRUE(FileHelper::DoesCollectionExist(LevelEditor::kCategory, kCollection));

    // Its first level, new.
    Choose(*lists.buttonAdd);
    LevelEditor& editor = WaitForEditor();
    ASSERT_TRUE(editor.IsOpen());
    // Kept as a copy, because it is compared again after this editor's scene has been left.
    const std::string name = editor.LevelName();
    EXPECT_EQ(name, "New Level 1");

    // A start, a diamond (a pickup) and the exit in a row; the camera holds still while the mouse draws.
    Draw(editor, BlockType::Player, {0, 0});
    Draw(editor, BlockType::Pickup, {1, 0});
    Draw(editor, BlockType::Exit, {2, 0});
    ASSERT_EQ(editor.GetLevel()->blocks.size(), 3U);
    const LevelBlockData* diamond = editor.GetLevel()->blocks.Find({1, 0});
    ASSERT_NE(diamond, nullptr);
    EXPECT_EQ(diamond->type, BlockType::Pickup);

    Click(ButtonPixel(*editor.view.buttonConfigure));
    ASSERT_TRUE(editor.view.configurationMenu->ActiveSelf());
    Click(ButtonPixel(*editor.view.setDiamondCount));
    // Makes sure the field is taking input before keys are sent; otherwise they would go to the
    // editor.
    ASSERT_TRUE(editor.ApplyingInput());
    Tap(SDL_SCANCODE_BACKSPACE); // the field opens on the level's 0
    Type("1");
    Tap(SDL_SCANCODE_RETURN);
    EXPECT_EQ(editor.LastMessage(), "Set diamond count to 1");
    Click(ButtonPixel(*editor.view.closeConfiguration));
    driver.Step(10);
    // The shortcuts that follow are meant for the editor, so it must be accepting edits again
    // after the panel closes.
    ASSERT_TRUE(editor.EditingAllowed());

    Chord(SDL_SCANCODE_LCTRL, SDL_SCANCODE_S);
    EXPECT_EQ(editor.LastMessage(), LevelEditor::kSaved);
    ASSERT_TRUE(
        FileHelper::DoesLevelExist(EDataPath::PersistentData, name, LevelEditor::kCategory, kCollection));
    driver.Step(10); // saving holds the cursor for a moment

    // Starts the test play. Loading the scene and making the player get up to 400 frames.
    Chord(SDL_SCANCODE_LCTRL, SDL_SCANCODE_A);
    for (int i = 0; i < 400 && !(Core::GetPlayer() != nullptr && !LevelLoader::IsLoading()); ++i)
        driver.Step();
    ASSERT_NE(Core::GetPlayer(), nullptr);
    driver.Step(40); // the grid wakes half a second after the scene starts
    // One held key is enough: from (0, 0) the way right passes the diamond at (1, 0), which meets
    // the count of 1, and ends at the exit at (2, 0).
    Key(SDL_SCANCODE_RIGHT, true);
    for (int i = 0; i < 200 && !Core::IsGameOver(); ++i)
        driver.Step();
    Key(SDL_SCANCODE_RIGHT, false);
    // Game over is reported for a win as well as a loss, so the win buttons below are what tells
    // them apart.
    ASSERT_TRUE(Core::IsGameOver());
    rt::Scene* core = driver.Runtime().Scenes().GetSceneByName(LevelLoader::kCoreScene);
    const GameHud* hud = core != nullptr ? core->FindComponent<GameHud>() : nullptr;
    ASSERT_NE(hud, nullptr);
    // The buttons may come up some frames after the end of the game, hence a wait of its own.
    for (int i = 0; i < 300 && !hud->View().gameWinButtons->ActiveSelf(); ++i)
        driver.Step();
    ASSERT_TRUE(hud->View().gameWinButtons->ActiveSelf()) << "the test play was won";
    driver.Step(30);

    // Leaving the won test play opens the editor on the same level.
    Tap(SDL_SCANCODE_ESCAPE);
    // From here on only this reference is used; the earlier one belonged to the scene that the
    // test play replaced.
    LevelEditor& again = WaitForEditor();
    ASSERT_NE(again.GetLevel(), nullptr);
    EXPECT_EQ(again.LevelName(), name);
    // The count typed into the configuration and the three drawn blocks must both have survived
    // the trip through the test play.
    EXPECT_EQ(again.GetLevel()->diamondCount, 1);
    EXPECT_EQ(again.GetLevel()->blocks.size(), 3U);

    // Placed in an empty cell below the start, so the count goes from 3 to 4, back to 3 on undo
    // and to 4 again on redo.
    Draw(again, BlockType::Wall, {0, -1});
    EXPECT_EQ(again.GetLevel()->blocks.size(), 4U);
    Chord(SDL_SCANCODE_LCTRL, SDL_SCANCODE_Z);
    EXPECT_EQ(again.GetLevel()->blocks.size(), 3U);
    EXPECT_TRUE(again.GetLevel()->isDirty) << "the undone wall was never saved, the level still differs";
    Chord(SDL_SCANCODE_LCTRL, SDL_SCANCODE_Y);
    EXPECT_EQ(again.GetLevel()->blocks.size(), 4U);

    // Removed by the display's button, after the question.
    Click(ButtonPixel(*again.view.buttonRemove));
    ASSERT_TRUE(ConfirmationWindow::IsDisplaying());
    Choose(*ConfirmationWindow::Instance()->buttonConfirm);
    // The list comes back on the same collection: removing its only level leaves the collection
    // itself open.
    StepUntil([] { return ItemSelectWindow::IsDisplaying(); });
    EXPECT_FALSE(
        FileHelper::DoesLevelExist(EDataPath::PersistentData, name, LevelEditor::kCategory, kCollection));
    EXPECT_EQ(ItemSelectWindow::GetTitle(), kCollection);
}

} // namespace
} // namespace brixelo
