// The cell marker at which all editing happens. The player steers it one cell at a time through the
// player input (swipes, keys, the stick); a new step can start about 0.175 s after the previous one.
#pragma once

#include "engine/IInputListener.h"
#include "runtime/AudioClip.h"
#include "runtime/Component.h"
#include "runtime/Math.h"
#include "runtime/TweenHandle.h"

namespace brixelo {

class EditorCursor : public rt::Component, public IInputListener {
public:
    // The time between two steps, whatever the animation's length.
    static constexpr float kStepSeconds = 0.175F;

    // Seconds per one-cell step; the animation takes 0.05 s less.
    float moveTime = 0.1F;
    const rt::AudioClip* moveSound = nullptr;

    bool IsMoving() const { return isMoving; }
    // The cell of the step last requested.
    rt::Vec2 Target() const { return target; }
    // The cursor's cell.
    rt::Vec2 Pos() const;

    void OnMove(rt::Vec2 direction, rt::Vec2 rawDirection, float percentage) override;
    void MoveCursor(rt::Vec2 direction);
    // Puts the cursor on a cell at once (opening a level, the mouse), ending a step in progress.
    void JumpTo(rt::Vec2 cell);

private:
    rt::Routine StepCooldown();

    bool isMoving = false;
    rt::Vec2 target;
    rt::TweenHandle moveTween;
};

} // namespace brixelo
