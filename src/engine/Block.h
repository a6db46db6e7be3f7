// Base of everything that occupies a grid cell. Keeps the block's cell, registers it in the grid while
// it is enabled, moves it one cell at a time with a short animation, and declares the operations
// through which the tick, the player and other blocks act on it.
#pragma once

#include "runtime/Component.h"
#include "runtime/Ease.h"
#include "runtime/Math.h"
#include "runtime/TweenHandle.h"
#include "storage/BlockType.h"

namespace brixelo {

namespace rt {
class SpriteRenderer;
}

class Block : public rt::Component {
public:
    // Where the picture sits relative to the block's origin: the centre of its cell.
    static constexpr rt::Vec3 kPictureOffset{0.5F, -0.5F, 0};

    // The block's picture, on a child object placed at the centre of the cell.
    rt::SpriteRenderer& SpriteRenderer() const { return *spriteRenderer; }
    rt::GameObject& Picture() const;
    // True from the start of a move until the move is reported finished; pushes are refused meanwhile.
    bool IsTweening() const { return isTweening; }
    int GetVariant() const { return variant; }
    bool CanTick() const { return canTick; }
    rt::Vec2 Pos() const { return pos; }
    // The key the tick sorts by, highest first.
    float ExecutionOrder() const { return pos.y + OnExecutionOrder(); }

    // Applies a variant; the loader calls it on every spawn.
    void Configure(int newVariant);
    void SetTickable(bool state) { canTick = state; }
    // One animated step of the unit vector `direction`. `ignoreSpace` lets the block step into an
    // occupied cell without taking it over (the player, once the cell's block has agreed).
    bool Move(rt::Vec2 direction, rt::Ease ease, bool ignoreSpace = false);
    // An instant jump to another cell.
    void Warp(rt::Vec2 target);

    // The block's behaviour on a tick.
    virtual void OnUpdateBlock() {}
    // Called once a move has settled.
    virtual void OnMoved() {}
    // Something at cell `from` touches this block; the answer says whether the player may enter.
    virtual bool OnInteract(rt::Vec2 /*from*/) { return false; }
    // Added to the block's row to place it in the tick order.
    virtual float OnExecutionOrder() const { return 0; }
    // Whether the block counts as `type`; each kind answers for exactly one value.
    virtual bool CompareType(BlockType type) const = 0;

protected:
    // Applies a variant: picture, flags, reset of per-level state.
    virtual void OnLoad(int newVariant) = 0;

    // Subclasses that override these must call them.
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    int variant = 0;

private:
    // The wait from a move to its report, started at the move's grid tick count.
    static bool MoveFinishedStep(rt::Component& owner, int32_t& steps);
    void MarkMove(rt::Vec2 target);

    rt::SpriteRenderer* spriteRenderer = nullptr;
    bool isTweening = false;
    bool canTick = true;
    rt::Vec2 pos;
    rt::TweenHandle tweener;
};

} // namespace brixelo
