#include "engine/Block.h"

#include "engine/BlockManager.h"
#include "engine/VectorExtentions.h"
#include "runtime/GameObject.h"
#include "runtime/Runtime.h"
#include "runtime/SpriteRenderer.h"

namespace brixelo {

namespace {
constexpr const char* kPictureName = "Picture";
}

void Block::Configure(int newVariant) {
    variant = newVariant;
    OnLoad(newVariant);
}

bool Block::Move(rt::Vec2 direction, rt::Ease ease, bool ignoreSpace) {
    if (!Owner().ActiveInHierarchy() && !canTick) return false;
    const rt::Vec2 target = pos + direction;
    if (!BlockManager::IsWithinBounds(target)) return false;
    Block* occupant = nullptr;
    if (BlockManager::TryGet(target, occupant) && !ignoreSpace) return false;

    isTweening = true;
    MarkMove(target);
    // One move animation at a time: a new step starts from wherever the picture is now.
    tweener.Kill();
    const float z = Owner().Position().z;
    tweener = GetRuntime().Tweens().Move(Owner(), rt::Vec3(target.x, target.y, z), BlockManager::TickRate);
    tweener.SetEase(ease);
    if (IsActiveAndEnabled()) {
        StartStepWait(&Block::MoveFinishedStep, BlockManager::ElapsedTicks());
    } else {
        // Nothing would ever report the move finished: settle it now, as disabling does.
        tweener.Complete();
        isTweening = false;
    }
    return true;
}

void Block::Warp(rt::Vec2 target) {
    // A move still animating would drag the picture back toward its old cell.
    tweener.Kill();
    Owner().SetPosition(rt::Vec3(target.x, target.y, Owner().Position().z));
    MarkMove(target);
}

void Block::MarkMove(rt::Vec2 target) {
    Block* registered = nullptr;
    if (BlockManager::TryGet(pos, registered) && registered == this) BlockManager::Remove(pos);
    BlockManager::Add(target, this);
    BlockManager::AddUpdateCheck(target);
    BlockManager::AddUpdateCheck(pos);
    pos = target;
}

bool Block::MoveFinishedStep(rt::Component& owner, int32_t& steps) {
    // Counted in fixed steps against the grid's ticks, so a tick in between delays the report.
    if (++steps < BlockManager::ElapsedTicks() + 2) return true;
    auto& block = static_cast<Block&>(owner);
    block.isTweening = false;
    block.OnMoved();
    return false;
}

rt::GameObject& Block::Picture() const {
    return spriteRenderer->Owner();
}

void Block::OnCreate() {
    rt::GameObject* picture = Owner().FindChild(kPictureName);
    if (picture == nullptr) picture = &Owner().CreateChild(kPictureName);
    picture->SetLocalPosition(kPictureOffset);
    spriteRenderer = picture->GetComponent<rt::SpriteRenderer>();
    if (spriteRenderer == nullptr) spriteRenderer = &picture->AddComponent<rt::SpriteRenderer>();
}

void Block::OnEnable() {
    const rt::Vec2 local = Owner().LocalPosition().XY();
    BlockManager::Add(local, this);
    BlockManager::AddUpdateCheck(local);
    const rt::Vec3 world = Owner().Position();
    const rt::Vec2 snapped = VectorExtentions::ToInt(world.XY());
    Owner().SetPosition(rt::Vec3(snapped.x, snapped.y, world.z));
    pos = snapped;
    canTick = true;
}

void Block::OnDisable() {
    StopAllRoutines();
    tweener.Complete();
    isTweening = false;
    const rt::Vec2 local = Owner().LocalPosition().XY();
    BlockManager::Remove(local);
    BlockManager::AddUpdateCheck(local);
}

} // namespace brixelo
