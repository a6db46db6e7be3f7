// The block the person playing steers: turns each full input into one step into the target cell (after
// asking that cell's block; a direction pressed while a step is still running is kept and taken as soon
// as the step ends), counts it with the play rules, and animates the step, the bump, death and
// the walk out of the exit. Boulders, spiders, cannons and explosions kill it; during a replay it
// cannot die.
#pragma once

#include "engine/Block.h"
#include "engine/IDestroyable.h"
#include "engine/IInputListener.h"
#include "engine/IKillable.h"
#include "runtime/AudioClip.h"
#include "runtime/Handle.h"
#include "runtime/Sprite.h"

#include <memory>

namespace brixelo {

class Player : public Block, public IInputListener, public IKillable, public IDestroyable {
public:
    using SpritePtr = std::shared_ptr<const rt::Sprite>;

    // Pictures shown after moving left, right, up and down.
    SpritePtr left;
    SpritePtr right;
    SpritePtr forward;
    SpritePtr back;
    const rt::AudioClip* hitWall = nullptr;
    const rt::AudioClip* dash = nullptr;
    const rt::AudioClip* death = nullptr;
    // Seconds before the next step is accepted; also the bump's length.
    float moveTime = 0.2F;
    rt::Ease easeType = rt::Ease::Linear;
    // The recovery countdown in seconds.
    float t = 0;

    bool CompareType(BlockType type) const override { return type == BlockType::Player; }
    bool OnInteract(rt::Vec2 /*from*/) override { return false; }

    void OnMove(rt::Vec2 direction, rt::Vec2 rawDirection, float percentage) override;
    // One step of the unit vector `direction`; the replay player passes `replay` true.
    void MovePlayer(rt::Vec2 direction, bool replay);
    void Kill() override;
    bool IsDestroyable() override;

    void DeathAnimation();
    void ExitAnimation(float waitTime);

    bool Moving() const { return moving; }
    bool IsDead() const { return isDead; }
    bool IsReplay() const { return isReplay; }
    bool Explode() const { return explode; }

protected:
    void OnLoad(int /*newVariant*/) override {}

private:
    void Face(rt::Vec2 direction);
    void SmashWallAnimation(rt::Vec2 direction);
    rt::Routine Recover();
    void RestoreOverlappedBlock();
    void PunchStep(rt::Vec2 direction);

    // The full request of the last input, and a direction pressed during a step, taken once it ends.
    rt::Vec2 lastRequest;
    rt::Vec2 lookAhead;
    bool isReplay = false;
    bool moving = false;
    bool isDead = false;
    bool explode = true;
    rt::Handle<Block> lastOverlappedBlock;
    rt::Vec2 lastOverlapPositon;
    rt::TweenHandle interactScaleTween;
    rt::TweenHandle movementScaleTween;
    rt::TweenHandle bumpPositionTween;
};

} // namespace brixelo
