/*
 * Centres the owner on the main camera and scales it to fit, once on enabling and then on each
 * late frame.
 */
#include "ui/FitToView.h"

#include "runtime/Camera.h"
#include "runtime/GameObject.h"
#include "runtime/Runtime.h"

#include <algorithm>

namespace brixelo {

float FitToView::FitScale(rt::Vec2 design, rt::Vec2 share, rt::Vec2 halfView, float maxScale) {
    if (design.x <= 0 || design.y <= 0) return 1;
    const float byWidth = 2 * halfView.x * share.x / design.x;
    const float byHeight = 2 * halfView.y * share.y / design.y;
    return std::min({byWidth, byHeight, maxScale});
}

void FitToView::OnEnable() {
    Place();
    // Late: the camera has moved for this frame by then.
    follow = GetRuntime().GetStreams().EveryLateFrame([this] { Place(); });
}

void FitToView::Place() {
    const rt::Camera* camera = GetRuntime().GetGraphics().MainCamera();
    if (camera == nullptr) return;
    const rt::Vec3 centre = camera->Owner().Position();
    const float scale = FitScale(designSize, viewShare, camera->HalfViewSize(), maxScale);
    Owner().SetPosition({centre.x, centre.y, Owner().Position().z});
    Owner().SetLocalScale({scale, scale, 1});
}

} // namespace brixelo
