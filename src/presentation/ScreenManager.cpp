/*
 * Caches the camera's visible area as world points and sizes. The static getters and the
 * screen-size callback both go through RefreshData, which finds the camera and measures again only
 * if a size differs from the cached one. After a screen change the cache is refreshed before the
 * listeners are told, so they can read the new values at once.
 */
#include "presentation/ScreenManager.h"

#include "runtime/Camera.h"
#include "runtime/GameObject.h"
#include "runtime/Log.h"
#include "runtime/Runtime.h"

namespace brixelo {

namespace {

rt::Vec2 ToVec2(rt::Vec2Int size) {
    return {static_cast<float>(size.x), static_cast<float>(size.y)};
}

} // namespace

void ScreenManager::OnCreate() {
    instance.Claim(*this);
    GetRuntime().GetGraphics().OnScreenSizeChanged([this] { OnScreenSizeChanged(); }).BindTo(*this);
}

void ScreenManager::OnDestroy() {
    instance.Release(*this);
}

// The handle empties when its camera is gone, and the next call then looks up the current main
// camera.
rt::Camera* ScreenManager::Cam() {
    if (!cam) cam = rt::HandleOf(GetRuntime().GetGraphics().MainCamera());
    return cam.Get();
}

void ScreenManager::OnScreenSizeChanged() {
    if (!RefreshData()) {
        rt::Log::Warning(kNoCamera);
        return;
    }
    OnScreenDimensionsUpdate.Notify();
    // A listener may change what the camera shows (the pixel-perfect reference resolution swaps with the
    // orientation); the listeners then hear once more, with the view measured as it now is.
    if (rt::Camera* camera = Cam(); camera != nullptr && ViewChanged(*camera)) {
        // Measured before the second call, so that the listeners read the new view. There is no
        // third round, which keeps listeners that change the view from looping.
        Measure(*camera);
        OnScreenDimensionsUpdate.Notify();
    }
}

// Only sizes are compared: a camera that merely moves does not cause a new measurement.
bool ScreenManager::ViewChanged(rt::Camera& camera) const {
    return ToVec2(GetRuntime().GetGraphics().ScreenSize()) != screenDimensions ||
           camera.HalfViewSize() != viewHalfSize;
}

bool ScreenManager::RefreshData() {
    rt::Camera* camera = Cam();
    if (camera == nullptr) return false;
    if (ViewChanged(*camera)) Measure(*camera);
    return true;
}

void ScreenManager::Measure(rt::Camera& camera) {
    // These two values are what ViewChanged compares against, so they must be stored with each
    // measurement.
    screenDimensions = ToVec2(GetRuntime().GetGraphics().ScreenSize());
    viewHalfSize = camera.HalfViewSize();
    // 0.01 rather than 0 keeps left-anchored objects just inside the view.
    leftPoint = camera.ViewportToWorld({0.01F, 0.5F}).XY();
    rightPoint = camera.ViewportToWorld({1, 0.5F}).XY();
    bottomPoint = camera.ViewportToWorld({0.5F, 0}).XY();
    topPoint = camera.ViewportToWorld({0.5F, 1}).XY();
    topLeftPoint = {leftPoint.x, topPoint.y};
    topRightPoint = {rightPoint.x, topPoint.y};
    bottomLeftPoint = {leftPoint.x, bottomPoint.y};
    bottomRightPoint = {rightPoint.x, bottomPoint.y};
    // With a view 20 units wide centred on 0, the left point is -9.8 and the right one 10, giving
    // a width of 19.8 and a half width of 9.9.
    realScreenSize = {rightPoint.x - leftPoint.x, topPoint.y - bottomPoint.y};
    realScreenSizeHalf = realScreenSize * 0.5F;
}

rt::Vec2 ScreenManager::GetRealScreenSize() {
    // Without a manager or a camera the answer is zero rather than the last measured size.
    if (instance == nullptr || !instance->RefreshData()) return {};
    return instance->realScreenSize;
}

rt::Vec2 ScreenManager::GetRealScreenSizeHalf() {
    if (instance == nullptr || !instance->RefreshData()) return {};
    return instance->realScreenSizeHalf;
}

rt::Vec2 ScreenManager::ScreenPosition(AnchorPosition anchor) {
    if (instance == nullptr || !instance->RefreshData()) return {};
    const ScreenManager& s = *instance;
    switch (anchor) {
    case AnchorPosition::Bottom:
        return s.bottomPoint;
    case AnchorPosition::Top:
        return s.topPoint;
    case AnchorPosition::TopLeft:
        return s.topLeftPoint;
    case AnchorPosition::BottomRight:
        return s.bottomRightPoint;
    case AnchorPosition::TopRight:
        return s.topRightPoint;
    case AnchorPosition::BottomLeft:
        return s.bottomLeftPoint;
    case AnchorPosition::Left:
        return s.leftPoint;
    case AnchorPosition::Right:
        return s.rightPoint;
    case AnchorPosition::Middle:
        return s.middlePoint;
    }
    return {};
}

} // namespace brixelo
