/*
 * Keeps itself updating by asking for a check on each tick, counts those ticks, and fires when the
 * count reaches ticksBeforeShoot. Shoot sends Explore along the enabled axes, and Explore walks
 * outward cell by cell until PassesThrough stops it or the range ends. scaleTween holds either the
 * swelling before a shot or the punch after it, so the old one is killed before a swell or a shot
 * begins. lastSoundFrame is shared by all cannons.
 */
#include "blocks/Cannon.h"

#include "engine/BlockManager.h"
#include "engine/IKillable.h"
#include "presentation/SoundManager.h"
#include "runtime/GameObject.h"
#include "runtime/Runtime.h"
#include "runtime/SpriteRenderer.h"

namespace brixelo {

int64_t Cannon::lastSoundFrame = -1;

namespace {
constexpr float kSwellScale = 1.2F;
constexpr float kSwellSeconds = 0.5F;
constexpr rt::Vec3 kShotPunch{0.3F, 0.3F, 0.3F};
constexpr float kShotPunchSeconds = 1;
} // namespace

void Cannon::OnLoad(int newVariant) {
    // With the default interval of 20 the first update counts to 21 and fires at once; later shots
    // come every 20 updates.
    currentTick = kInitialTick;
    switch (newVariant) {
    case 0:
        SpriteRenderer().SetSprite(cannonSplit);
        shootHorizonal = shootVertical = true;
        break;
    case 1:
        SpriteRenderer().SetSprite(cannonVertical);
        shootHorizonal = false;
        shootVertical = true;
        break;
    case 2:
        SpriteRenderer().SetSprite(cannonHorizontal);
        shootHorizonal = true;
        shootVertical = false;
        break;
    default:
        break;
    }
}

void Cannon::OnDestroy() {
    // Frame numbers count within one runtime; a later runtime's first shot must not look like a repeat.
    lastSoundFrame = -1;
    Block::OnDestroy();
}

void Cannon::OnUpdateBlock() {
    BlockManager::AddUpdateCheck(Pos());
    const int previous = currentTick++;
    // With 20 ticks between shots this holds when previous is 14, so the count has just become 15
    // and five ticks remain. Testing for equality starts the swell once per cycle.
    if (ticksBeforeShoot == previous + kSwellTicks + 1) {
        scaleTween.Kill();
        scaleTween = GetRuntime().Tweens().Scale(Picture(), kSwellScale, kSwellSeconds);
    }
    if (currentTick < ticksBeforeShoot) return;
    // A tween left running would overwrite the scale reset below, and the punch in Shoot should
    // start from normal size.
    scaleTween.Kill();
    Picture().SetLocalScale(rt::Vec3::One());
    Shoot();
    currentTick = 0;
}

void Cannon::Shoot() {
    scaleTween = GetRuntime().Tweens().PunchScale(Picture(), kShotPunch, kShotPunchSeconds, 10, 1);
    if (shootHorizonal) {
        Explore({1, 0});
        Explore({-1, 0});
    }
    if (shootVertical) {
        Explore({0, 1});
        Explore({0, -1});
    }
}

void Cannon::Explore(rt::Vec2 direction) {
    // The cannon's own cell is skipped; a maxRange of 6 covers distances 1 to 5.
    for (int i = 1; i < maxRange; ++i) {
        const rt::Vec2 cell = Pos() + direction * static_cast<float>(i);
        Block* block = nullptr;
        if (BlockManager::TryGet(cell, block) && !PassesThrough(*block)) return;
        PlayShotSound();
        // In an empty cell block is null, the cast gives null too, and there is nobody to kill.
        if (auto* killable = dynamic_cast<IKillable*>(block)) killable->Kill();
        // A half-size of 0 limits the explosion to this one cell.
        BlockManager::ExplodeArea(cell, 0, 0, false, false);
    }
}

// The loop goes on after a match, as the answer and the push are worked out together. A boulder
// whose kind is not among the listed ones is still pushed, and then stops the shot.
bool Cannon::PassesThrough(Block& block) {
    bool listed = false;
    for (const BlockType type : destroyableTypes) {
        listed = listed || block.CompareType(type);
        // Only the first call can push: the boulder is moving for the rest.
        if (block.CompareType(BlockType::Boulder)) block.OnInteract(Pos());
    }
    return listed;
}

void Cannon::PlayShotSound() {
    const int64_t frame = GetRuntime().Time().FrameCount();
    // Explore calls this for each cell it passes, up to 20 times for a default cannon firing both
    // ways, and the frame check reduces that to one sound.
    if (frame == lastSoundFrame) return;
    lastSoundFrame = frame;
    SoundManager::PlaySound(explosionSound, {0.95F, 1.05F}, "FX Minimal");
}

} // namespace brixelo
