#include "presentation/Anchor.h"

#include "presentation/ScreenManager.h"
#include "runtime/GameObject.h"

namespace brixelo {

void Anchor::OnStart() {
    ScreenManager::OnScreenDimensionsUpdate.Add([this] { OnDimensionsChange(); }).BindTo(*this);
    OnDimensionsChange();
}

void Anchor::OnDimensionsChange() {
    // The first placement puts the object exactly on the point; later ones keep what it moved since.
    const rt::Vec3 offset = lastSetPosition != rt::Vec3() ? Owner().Position() - lastSetPosition : rt::Vec3();
    lastSetPosition = ScreenManager::ScreenPosition(anchor);
    Owner().SetPosition(lastSetPosition + offset);
}

} // namespace brixelo
