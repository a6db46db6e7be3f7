#include "editor/EditorMouse.h"

#include "editor/EditorCursor.h"
#include "editor/LevelEditor.h"
#include "engine/BlockManager.h"
#include "presentation/GameCamera.h"
#include "runtime/GameObject.h"
#include "runtime/Input.h"
#include "runtime/Runtime.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace brixelo {

rt::Vec2 EditorMouse::CellAt(rt::Vec2 world) {
    // A cell's picture spans one unit right of and below its corner.
    return {std::floor(world.x), std::floor(world.y) + 1};
}

void EditorMouse::OnStart() {
    OnEveryFrame([this] { OnUpdate(); });
}

std::optional<rt::Vec2> EditorMouse::EditableCell() const {
    rt::Input& input = GetRuntime().GetInput();
    const rt::Vec2 screen = input.PointerPosition();
    if (input.TouchAreas().AnyAtScreen(screen)) return std::nullopt;
    const rt::Vec2 cell = CellAt(input.TouchAreas().ToWorld(screen));
    if (!BlockManager::IsWithinBounds(cell)) return std::nullopt;
    return cell;
}

void EditorMouse::OnUpdate() {
    if (editor == nullptr || editor->cursor == nullptr) return;
    rt::Input& input = GetRuntime().GetInput();
    // The cursor stepping by keys or a swipe takes the view along again.
    if (editor->cursor->IsMoving() && camera != nullptr && heldTarget) camera->target = heldTarget;
    if (!editor->EditingAllowed()) {
        EndStroke();
        ShowPointer(std::nullopt);
        return;
    }
    const std::optional<rt::Vec2> cell = EditableCell();
    const rt::Touch* left = input.FindTouch(rt::Input::kMouseTouchId);
    if (left != nullptr && left->phase == rt::TouchPhase::Began) {
        refused = !cell;
        if (cell) {
            HoldView();
            editor->BeginStroke();
            painting = true;
            lastCell.reset();
        }
    }
    if (painting && left != nullptr && !refused && cell) Paint(*cell);
    if (left == nullptr || left->phase == rt::TouchPhase::Ended || left->phase == rt::TouchPhase::Cancelled)
        EndStroke();
    if (input.PointerWentDown(rt::MouseButton::Right) && cell) {
        HoldView();
        editor->cursor->JumpTo(*cell);
        editor->PickBlock();
    }
    SwitchWithWheel();
    // A finger is no pointer to outline; the mouse is once it has moved.
    if (input.PointerPosition() != lastPointer) pointerSeen = true;
    lastPointer = input.PointerPosition();
    const bool fingers = input.TouchCount() > (left != nullptr ? 1 : 0);
    ShowPointer(pointerSeen && !fingers ? cell : std::nullopt);
}

void EditorMouse::Paint(rt::Vec2 cell) {
    // A fast drag skips cells between two frames; the line between them is painted too.
    const rt::Vec2 from = lastCell.value_or(cell);
    const int steps = static_cast<int>(std::max(std::abs(cell.x - from.x), std::abs(cell.y - from.y)));
    for (int i = lastCell ? 1 : 0; i <= steps; ++i) {
        const float t = steps == 0 ? 1 : static_cast<float>(i) / static_cast<float>(steps);
        const rt::Vec2 at{std::round(rt::Lerp(from.x, cell.x, t)), std::round(rt::Lerp(from.y, cell.y, t))};
        editor->cursor->JumpTo(at);
        editor->PlaceTile();
    }
    lastCell = cell;
}

void EditorMouse::HoldView() {
    if (camera == nullptr) return;
    // The grid must not slide under a pointer that is editing it.
    if (camera->target) heldTarget = camera->target;
    camera->target.Reset();
}

void EditorMouse::EndStroke() {
    if (!painting) return;
    painting = false;
    lastCell.reset();
    editor->EndStroke();
}

void EditorMouse::ShowPointer(std::optional<rt::Vec2> cell) {
    if (pointerCell == nullptr) return;
    pointerCell->SetActive(cell.has_value());
    if (cell) pointerCell->SetPosition(rt::Vec3(cell->x, cell->y, 0));
}

void EditorMouse::SwitchWithWheel() {
    const float notches = GetRuntime().GetInput().MouseWheel();
    // Turning the wheel away goes back through the blocks, as it goes up a list.
    if (notches > 0) editor->SwitchSelectionLeft();
    if (notches < 0) editor->SwitchSelectionRight();
}

} // namespace brixelo
