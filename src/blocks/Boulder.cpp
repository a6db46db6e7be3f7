/*
 * Moves a boulder through rolling, falling and landing, one step per update. OnUpdateBlock tries
 * TryTumble first, then a fall, then Land; each move asks BlockManager for another check so the
 * motion continues on later ticks. fallIterations separates a real landing, which shakes or kills,
 * from resting. Pushes come in through OnInteract and share the same Shake.
 */
#include "blocks/Boulder.h"

#include "blocks/PlayEvents.h"
#include "engine/BlockManager.h"
#include "engine/IKillable.h"
#include "presentation/GameCamera.h"
#include "presentation/SoundManager.h"
#include "runtime/GameObject.h"
#include "runtime/Runtime.h"
#include "runtime/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace brixelo {

namespace {
constexpr rt::Vec2 kDown{0, -1};

bool IsSolid(const Block& block) {
    return std::any_of(Boulder::solidBlockTypes.begin(), Boulder::solidBlockTypes.end(),
                       [&block](BlockType type) { return block.CompareType(type); });
}
} // namespace

void Boulder::OnLoad(int newVariant) {
    fallIterations = 0;
    const std::vector<std::shared_ptr<const rt::Sprite>>* sprites = nullptr;
    // Other variants keep the picture and both flags they had.
    if (newVariant == 0) {
        sprites = &spriteNormal;
        canTumble = true;
        canBePushed = true;
    } else if (newVariant == 1) {
        sprites = &spriteMossy;
        canTumble = false;
        canBePushed = false;
    }
    if (sprites == nullptr || sprites->empty()) return;
    // The pick is used directly as an index, so this relies on the upper bound being exclusive.
    const int pick = GetRuntime().Random().Range(0, static_cast<int>(sprites->size()));
    SpriteRenderer().SetSprite((*sprites)[static_cast<size_t>(pick)]);
}

void Boulder::OnUpdateBlock() {
    // True means resting on something solid, rolled or not. A boulder that fell three cells onto a
    // wall arrives with fallIterations at 3, so it shakes here and never reaches Land. A mossy one
    // gets false and lands through Land.
    if (TryTumble()) {
        if (fallIterations != 0) Shake();
        fallIterations = 0;
        return;
    }
    if (Move(kDown, rt::Ease::Linear)) {
        BlockManager::AddUpdateCheck(Pos());
        ++fallIterations;
        return;
    }
    // A boulder that was already resting does nothing.
    if (fallIterations < 1) {
        fallIterations = 0;
        return;
    }
    Land();
}

void Boulder::Land() {
    Block* below = nullptr;
    // The fall was refused by the bounds: there is nothing to land on.
    if (!BlockManager::TryGet(Pos() + kDown, below)) return;
    // A living block is killed without a shake; other blocks give the shake and its sound.
    if (auto* living = dynamic_cast<IKillable*>(below))
        living->Kill();
    else
        Shake();
    fallIterations = 0;
}

bool Boulder::TryTumble() {
    if (!canTumble) return false;
    Block* below = nullptr;
    // The block below can turn out to be this boulder itself, which is no support to roll off.
    if (!BlockManager::TryGet(Pos() + kDown, below) || below == this || !IsSolid(*below)) return false;
    const bool right = SideIsFree(1);
    const bool left = SideIsFree(-1);
    float dx = 0;
    // A random number is drawn just when both sides are free. Changing this condition would shift
    // what later users of the same generator get.
    if (right && left)
        dx = PlayEvents::RNG().Next(0, 2) != 0 ? 1.0F : -1.0F;
    else if (left)
        dx = -1;
    else if (right)
        dx = 1;
    if (dx != 0) Move({dx, 0}, rt::Ease::Linear);
    // Resting on something solid: the fall from the new cell, if any, comes on a later tick.
    return true;
}

// A side is free when both the neighbouring cell and the one below it hold no block. At (4, 3),
// rolling right needs (5, 3) and (5, 2) empty, so the boulder has somewhere to fall afterwards.
bool Boulder::SideIsFree(float dx) const {
    Block* found = nullptr;
    const rt::Vec2 side = Pos() + rt::Vec2{dx, 0};
    return !BlockManager::TryGet(side, found) && !BlockManager::TryGet(side + kDown, found);
}

void Boulder::OnMoved() {
    // Lets a boulder that was rolled or pushed over a gap start falling on a later tick.
    BlockManager::AddUpdateCheck(Pos());
}

bool Boulder::OnInteract(rt::Vec2 from) {
    if (!canBePushed || IsTweening()) return false;
    Block* below = nullptr;
    // Only a supported boulder can be pushed.
    if (!BlockManager::TryGet(Pos() + kDown, below)) return false;
    const rt::Vec2 d = Pos() - from;
    // Pushed from (2, 5), a boulder at (3, 5) has d = (1, 0) and goes right. From above d is (0,
    // -1), which is refused, as is an exact diagonal.
    if (std::abs(d.x) <= std::abs(d.y)) return false;
    if (Move({d.x > 0 ? 1.0F : -1.0F, 0}, rt::Ease::Linear)) {
        SoundManager::PlaySound(move, {0.68F, 0.72F}, "FX");
        Shake();
    }
    // False even after a successful push: the pusher stays where it is.
    return false;
}

void Boulder::Shake() {
    // Restarting the running shake avoids a second tween moving the same picture.
    if (shakeTween.IsActive()) {
        shakeTween.Restart();
    } else {
        shakeTween = GetRuntime()
                         .Tweens()
                         .ShakePosition(Picture(), 0.2F, {0.24F, 0.24F, 0}, 40, 90, false, true)
                         .SetKept();
    }
    SoundManager::PlaySound(hitGround, {1, 1}, "FX Minimal");
    // One pending reset at a time, ending with the boulder.
    pictureReset = GetRuntime().GetStreams().After(kPictureResetDelay,
                                                   [this] { Picture().SetLocalPosition(kPictureOffset); });
    GameCamera::ShakeLow();
}

} // namespace brixelo
