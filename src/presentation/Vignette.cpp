/*
 * UpdateState copies the setting to the current instance's renderer; OnStart calls it once and
 * then places the picture in depth and sorting order.
 */
#include "presentation/Vignette.h"

#include "presentation/PresentationSettings.h"
#include "runtime/GameObject.h"
#include "runtime/SpriteRenderer.h"

namespace brixelo {

void Vignette::UpdateState() {
    if (instance == nullptr || instance->spriteRenderer == nullptr) return;
    instance->spriteRenderer->SetEnabled(PresentationSettings::Vignette());
}

void Vignette::OnCreate() {
    instance.Claim(*this);
    // A renderer assigned beforehand is kept. This precedes OnStart, which needs the pointer.
    if (spriteRenderer == nullptr) spriteRenderer = GetComponent<rt::SpriteRenderer>();
}

void Vignette::OnStart() {
    UpdateState();
    const rt::Vec3 position = Owner().Position();
    Owner().SetPosition(rt::Vec3(position.x, position.y, static_cast<float>(kSortingOrder)));
    if (spriteRenderer != nullptr) spriteRenderer->SetSortingOrder(kSortingOrder);
}

void Vignette::OnDestroy() {
    instance.Release(*this);
}

} // namespace brixelo
