// The editing display of the editor scene: its buttons, controller mode, the configuration panel and its
// fields, and the touch gestures.
#include "EditorWorld.h"
#include "play/PlayerInput.h"
#include "runtime/Camera.h"
#include "runtime/GameObject.h"
#include "runtime/Graphics.h"
#include "runtime/InputCodes.h"
#include "ui/ButtonInputManager.h"
#include "ui/ConfirmationWindow.h"
#include "ui/SpriteButton.h"
#include "ui/SpriteButtonInput.h"

#include <string>
#include <vector>

namespace brixelo {
namespace {

// Drives the editor's buttons, panels and touch gestures through a headless driver and checks the
// outcome in the level data, the last message and the state of the view. Tests either press a
// button object directly or send keys and touches, which need driver steps to be seen. The
// durations noted in the tests make a step 0.02 s, so a frame count stands for a time. The helpers
// turn cells and buttons into screen points, which ties every touch to the main camera and the
// screen size set in SetUp.
class EditorDisplayButtonsTest : public test::EditorWorld {
protected:
    // The base set-up runs first because the lines after it use the driver. The screen size is
    // fixed before the first step, so touch points are worked out for 1280 by 720. Fifteen steps
    // make 0.3 s.
    void SetUp() override {
        EditorWorld::SetUp();
        driver.Runtime().GetGraphics().SetScreenSize({1280, 720});
        driver.Step(15); // past the delay before the editor reads input
    }
    const EditorView& View() const { return editor->view; }
    // Saving and the settings panel are both refused until a start and an exit stand in the level,
    // so tests call this before either.
    void PlaceStartAndExit() {
        Place(BlockType::Player, {0, 0});
        Place(BlockType::Exit, {3, 0});
    }
    // Aims at the middle of a cell, not its corner: a cell reaches right and down from its own
    // coordinates, so cell (1, 1) gives the world point (1.5, 0.5).
    rt::Vec2 ScreenOf(rt::Vec2 cell) const {
        const rt::Camera* camera =
            const_cast<platform::HeadlessDriver&>(driver).Runtime().GetGraphics().MainCamera();
        return camera->WorldToScreen(rt::Vec3(cell.x + 0.5F, cell.y - 0.5F, 0));
    }
    // A button is placed in world space like the cells, so its position goes through the same
    // camera to become a touch point.
    rt::Vec2 ScreenOf(const SpriteButton& button) const {
        const rt::Camera* camera =
            const_cast<platform::HeadlessDriver&>(driver).Runtime().GetGraphics().MainCamera();
        return camera->WorldToScreen(button.Owner().Position());
    }
    // The finger stays down for the given number of frames, which decides whether the touch counts
    // as a tap: 3 frames are 0.06 s, 12 are 0.24 s. The two steps after the release let the editor
    // handle it before the test looks at the cells.
    void Tap(rt::Vec2 screen, int frames) {
        driver.TouchBegin(1, screen);
        driver.Step(frames);
        driver.TouchEnd(1, screen);
        driver.Step(2);
    }
};

TEST_F(EditorDisplayButtonsTest, ControllerModeHidesTheTouchButtonsAndLocksTheOthers) {
    const std::vector<SpriteButton*> touchOnly = {View().buttonSwitchTileLeft,
                                                  View().buttonSwitchTileRight,
                                                  View().buttonFill,
                                                  View().buttonPickColor,
                                                  View().returnButton,
                                                  View().buttonSwitchVariantUp,
                                                  View().buttonInfo,
                                                  View().buttonUndo,
                                                  View().buttonRedo};
    const std::vector<SpriteButton*> locked = {View().buttonTestLevel, View().buttonSave, View().buttonRemove,
                                               View().buttonConfigure};
    // Controller comes first so that the second round proves the buttons return, and so that the
    // test ends with touch mode as the last one announced.
    for (const ActiveInputType type : {ActiveInputType::Controller, ActiveInputType::TouchOrMouse}) {
        ButtonInputManager::OnInputFocusChanged.Notify(type);
        const bool touch = type == ActiveInputType::TouchOrMouse;
        // These buttons vanish in controller mode, while the locked ones below stay on screen and
        // only stop being interactable.
        for (const SpriteButton* button : touchOnly)
            EXPECT_EQ(button->Owner().ActiveSelf(), touch) << button->Owner().Name();
        for (const SpriteButton* button : locked)
            EXPECT_EQ(button->Interactable(), touch) << button->Owner().Name();
    }
}

TEST_F(EditorDisplayButtonsTest, TheButtonsEditSaveAndUndo) {
    View().buttonSwitchTileRight->Press();
    EXPECT_EQ(editor->ActiveIndex(), 1);
    View().buttonSwitchTileLeft->Press();
    EXPECT_EQ(editor->ActiveIndex(), 0);
    Select(BlockType::Sand);
    editor->cursor->JumpTo({0, 0});
    // The fill covers the whole empty world in one go and counts as one undo step, so a single
    // undo empties it and a single redo brings every cell back.
    View().buttonFill->Press();
    EXPECT_EQ(CellCount(), static_cast<size_t>(kWorldCells));
    View().buttonUndo->Press();
    EXPECT_EQ(CellCount(), 0U);
    View().buttonRedo->Press();
    EXPECT_EQ(CellCount(), static_cast<size_t>(kWorldCells));
    // Empties the world again, so that the wall below is the only block and the first save lacks
    // both a start and an exit.
    View().buttonUndo->Press();

    Place(BlockType::Wall, {2, 2});
    // Sand is selected on purpose: the draw block can then become Wall only by being read from the
    // cell under the cursor.
    Select(BlockType::Sand);
    editor->cursor->JumpTo({2, 2});
    View().buttonPickColor->Press();
    EXPECT_EQ(editor->DrawBlock(), BlockType::Wall);

    // A refused save reports through the last message; the same button succeeds once the start and
    // exit are there, and the file is then looked up under the level's category and collection.
    View().buttonSave->Press();
    EXPECT_EQ(editor->LastMessage(), LevelEditor::kPlaceExitAndStart);
    PlaceStartAndExit();
    View().buttonSave->Press();
    EXPECT_EQ(editor->LastMessage(), LevelEditor::kSaved);
    EXPECT_TRUE(FileHelper::DoesLevelExist(EDataPath::PersistentData, "level", "Editor", "mine"));

    View().buttonInfo->Press();
    EXPECT_TRUE(View().infoMenu->ActiveSelf());
    View().closeInfo->Press();
    EXPECT_FALSE(View().infoMenu->ActiveSelf());
}

TEST_F(EditorDisplayButtonsTest, TheVariantButtonWorksOnlyForABlockWithVariants) {
    for (int index = 0; index < static_cast<int>(BlockResources::GetBlockSprites().size()); ++index) {
        // ChangeSelection takes an offset, not an index, so the active index is subtracted: going
        // from entry 2 to entry 3 passes 1.
        editor->ChangeSelection(index - editor->ActiveIndex());
        const bool several = BlockResources::GetVariantCount(index) > 1;
        EXPECT_EQ(View().buttonSwitchVariantUp->Interactable(), several) << "entry " << index;
    }
}

TEST_F(EditorDisplayButtonsTest, TheSettingsNeedStartAndExitAndHoldTheEditingWhileOpen) {
    View().buttonConfigure->Press();
    EXPECT_EQ(editor->LastMessage(), LevelEditor::kPlaceExitAndStart);
    EXPECT_FALSE(View().configurationMenu->ActiveSelf());

    PlaceStartAndExit();
    View().buttonConfigure->Press();
    EXPECT_TRUE(View().configurationMenu->ActiveSelf());
    EXPECT_TRUE(editor->ConfigMenuOpen());
    EXPECT_FALSE(editor->playerInput->Enabled());
    // The place action does nothing behind the panel.
    Select(BlockType::Wall);
    editor->cursor->JumpTo({5, 5});
    // The key is held for one step and released for another, so the editor has had the chance to
    // see both the press and the release before the cell is checked.
    driver.PressKey(rt::KeyCode::Space);
    driver.Step();
    driver.ReleaseKey(rt::KeyCode::Space);
    driver.Step();
    // A default LevelBlockData stands for an empty cell, so equality with it means nothing was
    // placed.
    EXPECT_EQ(At({5, 5}), LevelBlockData{});

    View().closeConfiguration->Press();
    EXPECT_FALSE(View().configurationMenu->ActiveSelf());
    EXPECT_TRUE(editor->ConfigMenuOpen()) << "editing resumes a moment later";
    // The panel disappears at once, but ConfigMenuOpen stays true and player input stays off for a
    // short while. Six steps, 0.12 s, are enough for both to come back.
    driver.Step(6);
    EXPECT_FALSE(editor->ConfigMenuOpen());
    EXPECT_TRUE(editor->playerInput->Enabled());
}

TEST_F(EditorDisplayButtonsTest, AQuestionOnScreenHoldsTheEditing) {
    Select(BlockType::Wall);
    editor->cursor->JumpTo({4, 4});
    // The cursor already rests on an empty cell with Wall selected, so a place action that got
    // past the window would leave a block at (4, 4).
    ConfirmationWindow::Display(driver.Runtime(), "Sure?", false, {});
    driver.Step();
    EXPECT_FALSE(editor->EditingAllowed()) << "the mouse waits too";
    // The place key answers the question; the editor does not take it as well.
    driver.PressKey(rt::KeyCode::Space);
    driver.Step();
    driver.ReleaseKey(rt::KeyCode::Space);
    driver.Step();
    EXPECT_EQ(At({4, 4}), LevelBlockData{});
    // The one key press both closes the window and leaves the cell empty, which shows it was used
    // up by the question.
    EXPECT_FALSE(ConfirmationWindow::IsDisplaying());
    EXPECT_TRUE(editor->EditingAllowed());
}

TEST_F(EditorDisplayButtonsTest, TypingIntoANumberFieldAppliesItWhenTheKeyboardCloses) {
    PlaceStartAndExit();
    editor->OpenConfigMenu();
    View().setDiamondCount->SetInput("", 0, 100);
    // Pressing the field starts the text entry, and ApplyingInput holds from here until Enter ends
    // it. The typed text gets a step of its own so that it is in the field before Enter arrives.
    View().setDiamondCount->Press();
    EXPECT_TRUE(editor->ApplyingInput());
    driver.TypeText("12");
    driver.Step();
    driver.PressKey(rt::KeyCode::Enter);
    driver.Step();
    driver.ReleaseKey(rt::KeyCode::Enter);
    driver.Step();
    EXPECT_FALSE(editor->ApplyingInput());
    EXPECT_EQ(editor->GetLevel()->diamondCount, 12);
    EXPECT_EQ(editor->LastMessage(), "Set diamond count to 12");
    EXPECT_FALSE(editor->GetLevel()->isDirty) << "applied fields are saved";
    // Two things hold player input back, the text entry and the open panel; ending the first must
    // not switch it on while the second lasts.
    EXPECT_FALSE(editor->playerInput->Enabled()) << "the panel is still open";
}

TEST_F(EditorDisplayButtonsTest, AShortTapPlacesButALongTapOrATapOnAButtonDoesNot) {
    Select(BlockType::Wall);
    editor->cursor->JumpTo({1, 1});
    driver.Step();
    // The cursor is put on the tapped cell beforehand, so the cases differ only in how long and
    // where the finger rests.
    Tap(ScreenOf(rt::Vec2{1, 1}), 3);
    EXPECT_EQ(At({1, 1}), (LevelBlockData{BlockType::Wall, 0}));

    editor->cursor->JumpTo({2, 1});
    driver.Step();
    Tap(ScreenOf(rt::Vec2{2, 1}), 12); // 0.24 s
    EXPECT_EQ(At({2, 1}), LevelBlockData{});

    editor->cursor->JumpTo({3, 1});
    driver.Step();
    // As short as the tap that placed a block, with the cursor on an empty cell, so only the
    // button under the finger can explain why nothing is drawn.
    Tap(ScreenOf(*View().buttonSwitchVariantUp), 3);
    EXPECT_EQ(At({3, 1}), LevelBlockData{});
}

TEST_F(EditorDisplayButtonsTest, ASecondFingerHeldDownPaintsWhereTheCursorGoes) {
    Select(BlockType::Sand);
    // Both fingers rest in row -2 while the cursor runs along row 0, so painting under a finger
    // would show up as extra cells.
    const rt::Vec2 first = ScreenOf(rt::Vec2{-3, -2});
    const rt::Vec2 second = ScreenOf(rt::Vec2{-2, -2});
    driver.TouchBegin(1, first);
    driver.TouchBegin(2, second);
    for (int x = 0; x < 4; ++x) {
        editor->cursor->JumpTo({static_cast<float>(x), 0});
        // Each cell gets its own step, because the held gesture paints where the cursor is when a
        // frame runs.
        driver.Step();
    }
    driver.TouchEnd(2, second);
    driver.TouchEnd(1, first);
    driver.Step(2);
    // Four cells for x from 0 to 3, and none for the two touched cells.
    EXPECT_EQ(CellCount(), 4U);
    editor->Undo();
    EXPECT_EQ(CellCount(), 0U) << "the painted line is one step";
}

} // namespace
} // namespace brixelo
