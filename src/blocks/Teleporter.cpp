/*
 * Sends the player on to the nearest teleporter in the direction of travel, or acts as a plain
 * walkable cell. The warp happens inside OnInteract, which returns true with or without one;
 * Player tells them apart by checking whether its position has changed. Only the sending variant
 * runs the frame timer, which ends on reload or disable.
 */
#include "blocks/Teleporter.h"

#include "blocks/PlayEvents.h"
#include "engine/BlockManager.h"
#include "presentation/EffectManager.h"
#include "presentation/SoundManager.h"
#include "runtime/Runtime.h"
#include "runtime/SpriteRenderer.h"

#include <cmath>

namespace brixelo {

void Teleporter::OnLoad(int newVariant) {
    activeFrame = 0;
    // Without this, a reused sender could keep its old timer, and a block reloaded as a receiver
    // would go on animating.
    updateSprite.Cancel();
    if (newVariant == 0) {
        canWarp = animated = true;
        if (!animationSprites.empty()) SpriteRenderer().SetSprite(animationSprites.front());
        updateSprite = GetRuntime().GetStreams().Interval(kFrameSeconds, [this] { ShowNextFrame(); });
    } else if (newVariant == 1) {
        canWarp = animated = false;
        SpriteRenderer().SetSprite(recieverSprite);
    }
}

void Teleporter::OnDisable() {
    updateSprite.Cancel();
    Block::OnDisable();
}

void Teleporter::ShowNextFrame() {
    if (animationSprites.empty()) return;
    activeFrame = (activeFrame + 1) % static_cast<int>(animationSprites.size());
    SpriteRenderer().SetSprite(animationSprites[static_cast<size_t>(activeFrame)]);
}

bool Teleporter::OnInteract(rt::Vec2 from) {
    if (!canWarp) return true;
    // The direction points from the player to this cell: from (3, 5) to (4, 5) it is (1, 0), so
    // the search goes right.
    const rt::Vec2 direction = Pos() - from;
    if (std::abs(direction.x) > 1 || std::abs(direction.y) > 1) return false;
    int distance = 0;
    Block* destination = FindDestination(direction, distance);
    // Nowhere to go: the player steps onto this cell.
    if (destination == nullptr) return true;
    SoundManager::PlaySound(warpSound, {0.95F, 1.05F}, "FX");
    PlayEvents::TeleportPlayer(destination->Pos());
    // Covers this cell up to the one before the destination: a distance of 3 gives offsets 0, 1
    // and 2.
    for (int k = 0; k < distance; ++k)
        EffectManager::DisplayWarpEffect(Pos() + direction * static_cast<float>(k));
    return true;
}

Block* Teleporter::FindDestination(rt::Vec2 direction, int& distance) const {
    // Starts at 1 to skip this teleporter. Other blocks on the line do not stop the search, and
    // the first teleporter of either variant wins.
    for (int k = 1; k < maxDistance; ++k) {
        Block* block = nullptr;
        if (BlockManager::TryGet(Pos() + direction * static_cast<float>(k), block) &&
            block->CompareType(BlockType::Teleporter)) {
            distance = k;
            return block;
        }
    }
    return nullptr;
}

} // namespace brixelo
