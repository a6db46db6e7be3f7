/*
 * Loading a variant picks a random sprite from that variant's list and decides whether the wall
 * can be destroyed.
 */
#include "blocks/Wall.h"

#include "runtime/Runtime.h"
#include "runtime/SpriteRenderer.h"

namespace brixelo {

void Wall::OnLoad(int newVariant) {
    const std::vector<std::shared_ptr<const rt::Sprite>>* sprites = nullptr;
    if (newVariant == 0) {
        sprites = &wallNormal;
        canDestroy = false;
    } else if (newVariant == 1) {
        sprites = &wallDestroyable;
        canDestroy = true;
    }
    // An unknown variant changes nothing; an empty list keeps the old sprite, though canDestroy is
    // already set.
    if (sprites == nullptr || sprites->empty()) return;
    const int pick = GetRuntime().Random().Range(0, static_cast<int>(sprites->size()));
    SpriteRenderer().SetSprite((*sprites)[static_cast<size_t>(pick)]);
}

} // namespace brixelo
