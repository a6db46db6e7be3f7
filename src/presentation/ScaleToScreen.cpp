/*
 * Recomputes the object's scale at start and after each announced screen change, always from the
 * scale it has at that moment.
 */
#include "presentation/ScaleToScreen.h"

#include "presentation/ScreenManager.h"
#include "runtime/GameObject.h"

#include <utility>

namespace brixelo {

void ScaleToScreen::OnCreate() {
    ScreenManager::OnScreenDimensionsUpdate.Add([this] { OnDimensionsUpdate(); }).BindTo(*this);
}

void ScaleToScreen::OnStart() {
    OnDimensionsUpdate();
}

void ScaleToScreen::OnDimensionsUpdate() {
    Owner().SetLocalScale(ScaleFor(ScreenManager::GetRealScreenSize(), Owner().LocalScale()));
}

// Zero marks an axis to keep. For a 10 by 20 screen with `horizontal` and `flip`, (2, 0) becomes
// (0, 2), so x keeps its scale and y becomes 2.
rt::Vec3 ScaleToScreen::ScaleFor(rt::Vec2 screenSize, rt::Vec3 current) const {
    rt::Vec2 v = screenSize * kScreenFraction;
    if (!horizontal) v.x = 0;
    if (!vertical) v.y = 0;
    if (flip) std::swap(v.x, v.y);
    if (v.x == 0) v.x = current.x;
    if (v.y == 0) v.y = current.y;
    return {v.x, v.y, 0};
}

} // namespace brixelo
