#include "blocks/Sand.h"

#include "presentation/SoundManager.h"
#include "runtime/GameObject.h"
#include "runtime/Runtime.h"
#include "runtime/SpriteRenderer.h"

namespace brixelo {

void Sand::OnLoad(int /*newVariant*/) {
    if (sprites.empty()) return;
    const int pick = GetRuntime().Random().Range(0, static_cast<int>(sprites.size()));
    SpriteRenderer().SetSprite(sprites[static_cast<size_t>(pick)]);
}

bool Sand::OnInteract(rt::Vec2 /*from*/) {
    // Leaving the grid marks the neighbourhood, so whatever rests on the sand may fall next tick.
    Owner().SetActive(false);
    SoundManager::PlaySound(obtain, {0.95F, 1}, "FX Minimal");
    return true;
}

} // namespace brixelo
