// An orthographic camera looking down the view axis from its object's world position. It shows
// OrthographicSize() world units above and below its centre and Aspect() times that to either side.
// Screen points are in pixels from the top-left corner, y down; viewport points run from (0, 0) at the
// bottom left to (1, 1) at the top right; world points have y up. The camera's rotation is not used.
#pragma once

#include "runtime/Component.h"
#include "runtime/Math.h"

namespace brixelo::rt {

class Camera final : public Component {
public:
    // The half height of the view in world units; a pixel-perfect camera on the same object decides it
    // while enabled.
    float OrthographicSize() const;
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    Color BackgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color color) { backgroundColor_ = color; }

    // Screen width over height; 1 while the screen size is unknown.
    float Aspect() const;
    // Half the visible area in world units: (OrthographicSize() × Aspect(), OrthographicSize()).
    Vec2 HalfViewSize() const;

    Vec2 ScreenToViewport(Vec2 screen) const;
    Vec2 ViewportToScreen(Vec2 viewport) const;
    // World points on the camera's plane (z of the camera).
    Vec3 ViewportToWorld(Vec2 viewport) const;
    Vec2 WorldToViewport(Vec3 world) const;
    Vec3 ScreenToWorld(Vec2 screen) const;
    Vec2 WorldToScreen(Vec3 world) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vec2 ScreenSize() const;

    float orthographicSize_ = 5;
    Color backgroundColor_ = Color::Black();
};

} // namespace brixelo::rt
