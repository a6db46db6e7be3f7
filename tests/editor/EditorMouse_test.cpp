// The desktop mouse in the editor: clicking and dragging to place, the right button to pick, the wheel
// to switch the block, and the outline of the cell under the pointer.
#include "EditorWorld.h"
#include "editor/EditorMouse.h"
#include "presentation/GameCamera.h"
#include "runtime/Camera.h"
#include "runtime/GameObject.h"
#include "runtime/Graphics.h"
#include "ui/SpriteButton.h"

namespace brixelo {
namespace {

// Feeds made-up pointer input to a headless editor and checks what it does to the level, the
// cursor and the drawing selection. The mouse component sits on the editor's own object, and the
// main camera turns cells into screen points, so the tests think in cells while the driver takes
// pixels. Moves, presses and releases take effect in a later Step, so each is followed by one
// before its result is checked.
class EditorMouseTest : public test::EditorWorld {
protected:
    void SetUp() override {
        EditorWorld::SetUp();
        driver.Runtime().GetGraphics().SetScreenSize({1280, 720});
        mouse = editor->Owner().GetComponent<EditorMouse>();
        ASSERT_NE(mouse, nullptr);
        driver.Step(15);
    }
    // A cell's position is its top left corner, so its middle lies half a unit right and half a
    // unit down: cell (3, -2) is aimed at through world point (3.5, -2.5).
    rt::Vec2 ScreenOf(rt::Vec2 cell) {
        const rt::Camera* camera = driver.Runtime().GetGraphics().MainCamera();
        return camera->WorldToScreen(rt::Vec3(cell.x + 0.5F, cell.y - 0.5F, 0));
    }
    // The step between press and release gives the editor a frame in which the button is held;
    // without it both would fall into the same frame.
    void Click(rt::Vec2 cell, rt::MouseButton button = rt::MouseButton::Left) {
        const rt::Vec2 at = ScreenOf(cell);
        driver.MouseMove(at);
        driver.MouseDown(at, button);
        driver.Step();
        driver.MouseUp(at, button);
        driver.Step();
    }

    EditorMouse* mouse = nullptr;
};

TEST_F(EditorMouseTest, CellsAreFoundUnderTheirPictures) {
    EXPECT_EQ(EditorMouse::CellAt({0.1F, -0.1F}), rt::Vec2(0, 0));
    EXPECT_EQ(EditorMouse::CellAt({0.9F, -0.9F}), rt::Vec2(0, 0));
    // The x is rounded down and the y up, so (-0.5, 0.5) belongs to (-1, 1); rounding towards zero
    // would give (0, 0).
    EXPECT_EQ(EditorMouse::CellAt({-0.5F, 0.5F}), rt::Vec2(-1, 1));
}

TEST_F(EditorMouseTest, AClickPlacesUnderThePointerAndMovesTheCursorThere) {
    Select(BlockType::Wall);
    Click({3, -2});
    EXPECT_EQ(At({3, -2}), (LevelBlockData{BlockType::Wall, 0}));
    EXPECT_EQ(editor->cursor->Pos(), rt::Vec2(3, -2));
    EXPECT_EQ(CellCount(), 1U) << "the click is no tap at the cursor too";
}

TEST_F(EditorMouseTest, ADragPaintsAnUnbrokenLineAsOneStepAndKeepsTheViewStill) {
    Select(BlockType::Sand);
    const rt::Vec3 view = driver.Runtime().GetGraphics().MainCamera()->Owner().Position();
    const rt::Vec2 from = ScreenOf({-4, 1});
    const rt::Vec2 to = ScreenOf({4, 1});
    driver.MouseMove(from);
    driver.MouseDown(from);
    driver.Step();
    driver.MouseMove(to); // a fast drag: one frame for the whole line
    // The pointer then rests for two more frames with the button held, so a view that followed the
    // drag would have time to move.
    driver.Step(3);
    driver.MouseUp(to);
    driver.Step();
    EXPECT_EQ(CellCount(), 9U);
    for (int x = -4; x <= 4; ++x)
        EXPECT_EQ(At({static_cast<float>(x), 1}), (LevelBlockData{BlockType::Sand, 0})) << "x " << x;
    const rt::Vec3 after = driver.Runtime().GetGraphics().MainCamera()->Owner().Position();
    EXPECT_NEAR(after.x, view.x, 1e-4F);
    // One undo has to remove all nine cells, from x -4 to 4, including those the pointer skipped.
    editor->Undo();
    EXPECT_EQ(CellCount(), 0U);
}

TEST_F(EditorMouseTest, TheRightButtonPicksAndTheWheelSwitchesTheBlock) {
    Place(BlockType::Wall, {2, 2});
    Select(BlockType::Sand);
    Click({2, 2}, rt::MouseButton::Right);
    EXPECT_EQ(editor->DrawBlock(), BlockType::Wall);
    EXPECT_EQ(CellCount(), 1U);

    const int index = editor->ActiveIndex();
    driver.MouseWheel(-1);
    driver.Step();
    // A negative wheel turn goes to the next entry and a positive one back.
    EXPECT_EQ(editor->ActiveIndex(), index + 1);
    driver.MouseWheel(1);
    driver.Step();
    EXPECT_EQ(editor->ActiveIndex(), index);
}

TEST_F(EditorMouseTest, TheCellUnderThePointerIsOutlinedAndAClickOnAButtonPlacesNothing) {
    driver.MouseMove(ScreenOf({1, 3}));
    driver.Step();
    ASSERT_TRUE(mouse->pointerCell->ActiveSelf());
    EXPECT_EQ(mouse->pointerCell->Position().XY(), rt::Vec2(1, 3));

    const rt::Camera* camera = driver.Runtime().GetGraphics().MainCamera();
    const rt::Vec2 button = camera->WorldToScreen(editor->view.buttonInfo->Owner().Position());
    driver.MouseMove(button);
    driver.Step();
    EXPECT_FALSE(mouse->pointerCell->ActiveSelf());
    // With a real block chosen, an empty level afterwards shows that the button kept the click
    // from the grid.
    Select(BlockType::Wall);
    driver.MouseDown(button);
    driver.Step();
    driver.MouseUp(button);
    driver.Step();
    EXPECT_EQ(CellCount(), 0U);
    EXPECT_TRUE(editor->view.infoMenu->ActiveSelf());
}

} // namespace
} // namespace brixelo
