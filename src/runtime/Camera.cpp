/*
 * Converts points between screen, viewport and world, and keeps the camera registered with the
 * graphics while it is enabled. The screen-to-world conversions in both directions are chained
 * through viewport space. Screen and view size are read anew on each call, so nothing here needs
 * refreshing after a resize.
 */
#include "runtime/Camera.h"

#include "runtime/GameObject.h"
#include "runtime/PixelPerfectCamera.h"
#include "runtime/Runtime.h"

namespace brixelo::rt {

float Camera::OrthographicSize() const {
    const auto* pixelPerfect = GetComponent<PixelPerfectCamera>();
    if (pixelPerfect == nullptr || !pixelPerfect->IsActiveAndEnabled()) return orthographicSize_;
    const Vec2 screen = ScreenSize();
    // Without a screen height the camera's own size is used, and the pixel-perfect camera is not
    // asked.
    if (screen.y <= 0) return orthographicSize_;
    return pixelPerfect->OrthographicSize(screen);
}

float Camera::Aspect() const {
    const Vec2 screen = ScreenSize();
    return screen.x > 0 && screen.y > 0 ? screen.x / screen.y : 1.0F;
}

Vec2 Camera::HalfViewSize() const {
    const float size = OrthographicSize();
    // A size of 5 on a 1920×1080 screen gives about 8.89 by 5.
    return {size * Aspect(), size};
}

Vec2 Camera::ScreenSize() const {
    const Vec2Int size = GetRuntime().GetGraphics().ScreenSize();
    return {static_cast<float>(size.x), static_cast<float>(size.y)};
}

Vec2 Camera::ScreenToViewport(Vec2 screen) const {
    const Vec2 size = ScreenSize();
    if (size.x <= 0 || size.y <= 0) return {};
    // Pixels count down from the top, so y is flipped: on 1920×1080, (480, 270) becomes (0.25,
    // 0.75).
    return {screen.x / size.x, 1.0F - screen.y / size.y};
}

Vec2 Camera::ViewportToScreen(Vec2 viewport) const {
    const Vec2 size = ScreenSize();
    return {viewport.x * size.x, (1.0F - viewport.y) * size.y};
}

Vec3 Camera::ViewportToWorld(Vec2 viewport) const {
    const Vec3 centre = Owner().Position();
    const Vec2 half = HalfViewSize();
    // Maps 0..1 to -1..1 before scaling: with centre x 10 and half width 8, a viewport x of 0.75
    // gives 10 + 0.5 × 8 = 14.
    return {centre.x + (viewport.x * 2 - 1) * half.x, centre.y + (viewport.y * 2 - 1) * half.y, centre.z};
}

Vec2 Camera::WorldToViewport(Vec3 world) const {
    const Vec3 centre = Owner().Position();
    const Vec2 half = HalfViewSize();
    // A view without extent would divide by zero, so every point lands in the middle.
    if (half.x == 0 || half.y == 0) return {0.5F, 0.5F};
    return {(world.x - centre.x) / (2 * half.x) + 0.5F, (world.y - centre.y) / (2 * half.y) + 0.5F};
}

Vec3 Camera::ScreenToWorld(Vec2 screen) const {
    return ViewportToWorld(ScreenToViewport(screen));
}

Vec2 Camera::WorldToScreen(Vec3 world) const {
    return ViewportToScreen(WorldToViewport(world));
}

void Camera::OnEnable() {
    GetRuntime().GetGraphics().Register(*this);
}

// Destroying an enabled camera comes through here too, as RunDestroy disables first.
void Camera::OnDisable() {
    GetRuntime().GetGraphics().Unregister(*this);
}

} // namespace brixelo::rt
