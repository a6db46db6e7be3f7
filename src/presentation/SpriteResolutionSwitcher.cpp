/*
 * Each enable looks up the renderer afresh, asks SpriteQualityManager for the counterpart of its
 * current picture and sets the result on it.
 */
#include "presentation/SpriteResolutionSwitcher.h"

#include "presentation/SpriteQualityManager.h"
#include "runtime/GameObject.h"
#include "runtime/SpriteRenderer.h"

namespace brixelo {

void SpriteResolutionSwitcher::OnEnable() {
    spriteRenderer = Owner().GetComponentInChildren<rt::SpriteRenderer>();
    if (spriteRenderer == nullptr) return;
    spriteRenderer->SetSprite(
        SpriteQualityManager::GetSprite(spriteRenderer->GetSprite(), kHighResolutionSheet));
}

} // namespace brixelo
