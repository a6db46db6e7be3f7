#include "blocks/Player.h"

#include "blocks/PlayEvents.h"
#include "engine/BlockManager.h"
#include "presentation/GameCamera.h"
#include "presentation/SoundManager.h"
#include "runtime/GameObject.h"
#include "runtime/Runtime.h"
#include "runtime/SpriteRenderer.h"

namespace brixelo {

namespace {
constexpr rt::Vec2 kPitch{0.95F, 1.05F};
constexpr const char* kFx = "FX";
constexpr const char* kFxMinimal = "FX Minimal";
constexpr float kStepStretch = 0.32F;
constexpr float kBumpDistance = 0.16F;
constexpr float kBumpScale = 0.32F;
constexpr float kBumpScaleTime = 0.05F;
constexpr float kDeathScale = 1.55F;
constexpr float kDeathPunchTime = 0.35F;
constexpr float kDeathTintTime = 0.175F;
constexpr float kExitFadeTime = 0.2F;
constexpr int kVibrato = 10;
constexpr int kDeathVibrato = 4;
constexpr float kDeathElasticity = 2;

bool IsZero(rt::Vec2 v) {
    return v.x == 0 && v.y == 0;
}
} // namespace

void Player::OnMove(rt::Vec2 direction, rt::Vec2 /*rawDirection*/, float percentage) {
    // A player not yet placed takes no input, nor one placed before the grid ticks (a held direction
    // moves it as soon as the grid does).
    if (!IsActiveAndEnabled() || !BlockManager::IsTicking()) return;
    // Partial swipes only move the on-screen arrow.
    const rt::Vec2 full = percentage == 1 ? direction : rt::Vec2{};
    // Only a fresh press is remembered for later: a direction held through a step repeats on its own.
    const bool pressed = !IsZero(full) && full != lastRequest;
    lastRequest = full;
    if (moving) {
        if (pressed) lookAhead = full;
        return;
    }
    const rt::Vec2 step = IsZero(full) ? lookAhead : full;
    lookAhead = {};
    if (!IsZero(step)) MovePlayer(step, false);
}

void Player::MovePlayer(rt::Vec2 direction, bool replay) {
    if (direction.x + direction.y == 0 || isDead || moving) return;
    PlayEvents::RecordMovement(direction);
    const rt::Vec2 start = Pos();
    const rt::Vec2 target = start + direction;
    Face(direction);
    if (replay) {
        isReplay = true;
    } else {
        moving = true;
        t = moveTime;
        // A player that is switched off cannot count down; it must not stay frozen.
        if (!StartRoutine(Recover()).Running()) moving = false;
    }

    Block* occupant = nullptr;
    if (BlockManager::TryGet(target, occupant)) {
        if (!occupant->OnInteract(start)) {
            // The first input always starts the level, even when it only bumps.
            if (!PlayEvents::HasStarted()) PlayEvents::MovedPlayer();
            GameCamera::ShakeMinimal();
            SmashWallAnimation(direction);
            return;
        }
        const bool teleporter = occupant->CompareType(BlockType::Teleporter);
        if (teleporter || occupant->CompareType(BlockType::Exit)) {
            lastOverlapPositon = target;
            lastOverlappedBlock = rt::HandleOf<Block>(*occupant);
        }
        if (teleporter && Pos() != start) {
            // The teleporter has already warped the player: the step ends there.
            PlayEvents::MovedPlayer();
            return;
        }
    }

    Move(direction, easeType, true);
    PlayEvents::MovedPlayer();
    RestoreOverlappedBlock();
    SoundManager::PlaySound(dash, kPitch, kFxMinimal);
    if (BlockManager::IsWithinBounds(Pos() + direction))
        PunchStep(direction);
    else
        SmashWallAnimation(direction);
}

rt::Routine Player::Recover() {
    while (t > 0) {
        co_await rt::WaitFixedStep{};
        t -= GetRuntime().Time().FixedDeltaTime();
    }
    moving = false;
}

void Player::RestoreOverlappedBlock() {
    if (!lastOverlappedBlock || Pos() == lastOverlapPositon) return;
    // The exit or teleporter never left its cell, so this only repairs a cell someone emptied.
    BlockManager::Add(lastOverlapPositon, lastOverlappedBlock.Get());
    lastOverlappedBlock.Reset();
}

void Player::Face(rt::Vec2 direction) {
    rt::SpriteRenderer& picture = SpriteRenderer();
    if (direction.x == 1)
        picture.SetSprite(right);
    else if (direction.x == -1)
        picture.SetSprite(left);
    if (direction.y == 1)
        picture.SetSprite(forward);
    else if (direction.y == -1)
        picture.SetSprite(back);
}

void Player::PunchStep(rt::Vec2 direction) {
    // The picture stretches along the step.
    const float a = direction.x != 0 ? kStepStretch : -kStepStretch;
    movementScaleTween.Complete();
    movementScaleTween =
        GetRuntime().Tweens().PunchScale(Picture(), rt::Vec3(a, -a, 0), moveTime * 0.5F, kVibrato, 1);
}

void Player::SmashWallAnimation(rt::Vec2 direction) {
    Face(direction);
    rt::TweenManager& tweens = GetRuntime().Tweens();
    // A bump still running would otherwise become the rest offset of the next one.
    bumpPositionTween.Complete();
    bumpPositionTween =
        tweens.PunchPosition(Picture(), rt::Vec3(direction * kBumpDistance), moveTime, kVibrato, 1);
    if (interactScaleTween.IsActive()) {
        interactScaleTween.Restart();
    } else {
        interactScaleTween = tweens
                                 .PunchScale(Picture(), rt::Vec3(kBumpScale, kBumpScale, kBumpScale),
                                             kBumpScaleTime, kVibrato, 1)
                                 .SetKept();
    }
    SoundManager::PlaySound(hitWall, kPitch, kFxMinimal);
}

void Player::Kill() {
    if (!isReplay) PlayEvents::CallGameOver();
    BlockManager::AddUpdateCheck(Pos());
}

bool Player::IsDestroyable() {
    if (!isReplay) {
        // Caught by someone else's explosion: no explosion of its own.
        explode = false;
        Kill();
    }
    return false;
}

void Player::DeathAnimation() {
    isDead = true;
    if (explode) {
        SoundManager::PlaySound(death, kPitch, kFx);
        BlockManager::ExplodeArea(Pos(), 1, 1, true, true);
    }
    BlockManager::Remove(Pos());
    rt::TweenManager& tweens = GetRuntime().Tweens();
    tweens.PunchScale(Picture(), rt::Vec3(kDeathScale, kDeathScale, kDeathScale), kDeathPunchTime,
                      kDeathVibrato, kDeathElasticity);
    tweens.ColorTo(SpriteRenderer(), rt::Color::White(), kDeathTintTime);
    tweens.ColorTo(SpriteRenderer(), rt::Color::White().WithAlpha(0), kDeathTintTime)
        .SetDelay(kDeathTintTime);
}

void Player::ExitAnimation(float waitTime) {
    Face({0, -1});
    GetRuntime().Tweens().Fade(SpriteRenderer(), 0, kExitFadeTime).SetDelay(waitTime);
    AfterSeconds(waitTime, [this] { SoundManager::PlaySound(dash, kPitch, kFx); });
}

} // namespace brixelo
