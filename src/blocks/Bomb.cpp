/*
 * Lets a bomb fall a cell per update and sets it off when a fall ends on a block, or when
 * something asks whether it can be destroyed. fallIterations tells a landing from plain resting,
 * and hasExploded limits it to one blast per load.
 */
#include "blocks/Bomb.h"

#include "engine/BlockManager.h"
#include "runtime/SpriteRenderer.h"

#include <cmath>
#include <cstddef>

namespace brixelo {

namespace {
constexpr rt::Vec2 kDown{0, -1};
}

void Bomb::OnLoad(int newVariant) {
    hasExploded = false;
    fallIterations = 0;
    // A variant outside the tables keeps the picture and radius it had.
    if (newVariant < 0) return;
    // Each table is checked by itself, so a variant may change the picture and leave the radius
    // alone.
    const auto index = static_cast<size_t>(newVariant);
    if (index < sprites.size()) SpriteRenderer().SetSprite(sprites[index]);
    if (index < explosionRadius.size()) activeExplosionRadius = explosionRadius[index];
}

void Bomb::OnUpdateBlock() {
    if (Move(kDown, rt::Ease::Linear)) {
        // Asking for another check keeps the fall going on a later tick.
        BlockManager::AddUpdateCheck(Pos());
        ++fallIterations;
        return;
    }
    if (fallIterations <= 0) return;
    Block* below = nullptr;
    // Refused by the bounds: nothing to land on.
    if (!BlockManager::TryGet(Pos() + kDown, below)) return;
    // fallIterations is kept here, so the bomb still counts as falling when it is checked again.
    if (IsArmedRestingPlace(*below)) {
        // Still armed: look again on the next tick.
        BlockManager::AddUpdateCheck(Pos());
        return;
    }
    TryExplode();
}

bool Bomb::IsArmedRestingPlace(const Block& below) const {
    return &below == this || below.CompareType(BlockType::Teleporter) ||
           below.CompareType(BlockType::TeleporterReciever);
}

bool Bomb::OnInteract(rt::Vec2 from) {
    if (IsTweening()) return false;
    Block* below = nullptr;
    if (!BlockManager::TryGet(Pos() + kDown, below)) return false;
    const rt::Vec2 d = Pos() - from;
    // Pushed from (3, 2), a bomb at (4, 2) has d = (1, 0) and moves right. A push from above or
    // below, or an exact diagonal, moves nothing.
    if (std::abs(d.x) > std::abs(d.y)) Move({d.x > 0 ? 1.0F : -1.0F, 0}, rt::Ease::Linear);
    return false;
}

bool Bomb::IsDestroyable() {
    // The question itself triggers the blast, so don't call this just to find out.
    TryExplode();
    return true;
}

void Bomb::TryExplode() {
    if (hasExploded) return;
    // Set before the blast: a neighbouring bomb's explosion can come back here through
    // IsDestroyable, and the flag ends that loop.
    hasExploded = true;
    BlockManager::ExplodeArea(Pos(), activeExplosionRadius, activeExplosionRadius, true, true);
}

} // namespace brixelo
