// The desktop mouse in the level editor: the left button places the drawing block at the cell under the
// pointer (the cursor moves there) and paints while it is dragged, the right button picks the block under
// the pointer, the wheel switches the drawing block, and the cell under the pointer is outlined. Fingers
// keep the editor's own gestures. While the mouse edits, the view stays where it is; it follows the
// cursor again once the cursor steps.
#pragma once

#include "runtime/Component.h"
#include "runtime/Handle.h"
#include "runtime/Math.h"

#include <optional>

namespace brixelo {

namespace rt {
class GameObject;
}

class GameCamera;
class LevelEditor;

class EditorMouse : public rt::Component {
public:
    // Scene references; the outline's object is moved to the cell under the pointer.
    LevelEditor* editor = nullptr;
    GameCamera* camera = nullptr;
    rt::GameObject* pointerCell = nullptr;

    // The grid cell whose picture covers the world point.
    static rt::Vec2 CellAt(rt::Vec2 world);

protected:
    void OnStart() override;

private:
    void OnUpdate();
    // The cell under the pointer when the grid is there to edit: inside the grid, not under a button.
    std::optional<rt::Vec2> EditableCell() const;
    void Paint(rt::Vec2 cell);
    void HoldView();
    void EndStroke();
    void ShowPointer(std::optional<rt::Vec2> cell);
    void SwitchWithWheel();

    std::optional<rt::Vec2> lastCell;
    bool painting = false;
    bool refused = false; // the press began on a button or outside the grid
    rt::Vec2 lastPointer;
    bool pointerSeen = false;
    rt::Handle<rt::GameObject> heldTarget;
};

} // namespace brixelo
