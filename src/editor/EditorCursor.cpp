/*
 * Moves the cell marker one step at a time and plays a sound with each step. isMoving locks out
 * further steps until StepCooldown ends, while the tween only moves the picture and finishes on
 * its own.
 */
#include "editor/EditorCursor.h"

#include "engine/BlockManager.h"
#include "engine/VectorExtentions.h"
#include "presentation/SoundManager.h"
#include "runtime/GameObject.h"
#include "runtime/Runtime.h"
#include "runtime/TweenManager.h"

namespace brixelo {

rt::Vec2 EditorCursor::Pos() const {
    return VectorExtentions::ToInt(Owner().Position().XY());
}

void EditorCursor::OnMove(rt::Vec2 direction, rt::Vec2 /*rawDirection*/, float percentage) {
    // Only a completed input with a direction makes a step, so partial swipes do nothing.
    if (percentage != 1.0F || direction == rt::Vec2{}) return;
    MoveCursor(direction);
}

void EditorCursor::MoveCursor(rt::Vec2 direction) {
    if (isMoving) return;
    // The target is stored before the bounds check, so Target() can name a cell outside the grid.
    target = Pos() + direction;
    if (!BlockManager::IsWithinBounds(target)) return;
    SoundManager::PlaySound(moveSound, {0.98F, 1.02F}, "FX Minimal");
    isMoving = true;
    const float z = Owner().Position().z;
    moveTween = GetRuntime()
                    .Tweens()
                    .Move(Owner(), rt::Vec3(target.x, target.y, z), moveTime - 0.05F)
                    .SetEase(rt::Ease::OutCubic);
    StartRoutine(StepCooldown());
}

void EditorCursor::JumpTo(rt::Vec2 cell) {
    // The old tween would pull the cursor away again, and stopping the cooldown means isMoving
    // must be reset here.
    moveTween.Kill();
    StopAllRoutines();
    isMoving = false;
    target = cell;
    Owner().SetPosition(rt::Vec3(cell.x, cell.y, Owner().Position().z));
}

rt::Routine EditorCursor::StepCooldown() {
    float remaining = kStepSeconds;
    while (remaining > 0) {
        co_await rt::WaitFixedStep{};
        remaining -= GetRuntime().Time().FixedDeltaTime();
    }
    isMoving = false;
}

} // namespace brixelo
