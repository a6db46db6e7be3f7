// The play camera: once per frame, after all other work, it glides towards its target and adds a
// shake that decays at 2 units per second, never above 0.5 units, and only while the screen-shake
// setting is on. With the "Keep level in view" setting and a level extent it glides towards the target
// only as far as the level (plus a margin) still fills the view, and centres a level that fits, leaving
// the strip at the top that the display covers free of cells. Callers use the static operations, which
// act on the current camera and do nothing (or answer false) when there is none.
#pragma once

#include "runtime/Component.h"
#include "runtime/Handle.h"
#include "runtime/Math.h"
#include "runtime/SingleInstance.h"

#include <algorithm>
#include <optional>

namespace brixelo {

namespace rt {
class GameObject;
}

class GameCamera : public rt::Component {
public:
    static constexpr float kMaxShake = 0.5F;
    static constexpr float kShakeDecayPerSecond = 2;
    static constexpr float kHardShake = 0.3F;
    static constexpr float kLowShake = 0.1F;
    static constexpr float kMinimalShake = 0.05F;

    static GameCamera* Instance() { return instance.Get(); }

    static void ShakeHard();
    static void ShakeLow();
    static void ShakeMinimal();
    // Whether `position` lies strictly inside the visible area around the camera.
    static bool IsInScreenBounds(rt::Vec2 position);

    // Room around the level's cells kept in view, in world units.
    static constexpr float kLevelMargin = 0.5F;

    // What the camera follows (the player); without one it stays where it is and holds its shake.
    rt::Handle<rt::GameObject> target;
    float speed = 2.5F;

    // Remaining shake amplitude in world units.
    float TotalShake() const { return totalShake; }
    // The offset added in the last frame.
    rt::Vec3 Shake() const { return shake; }
    // The world rectangle the level's cells cover; none shows the plain follow.
    void SetLevelExtent(std::optional<rt::Rect> extent) { levelExtent = extent; }
    // The height in world units at the top of the view that the display covers.
    void SetTopInset(float height) { topInset = std::max(0.0F, height); }
    // Where the glide heads for a target at `target`: the target itself, or with the level kept in view
    // the nearest place that keeps the level filling the view.
    rt::Vec2 Goal(rt::Vec2 target) const;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    static void AddShake(float amount);
    void Follow();
    void UpdateShake(float deltaTime);
    rt::Vec2 VisibleHalfSize() const;

    static inline rt::SingleInstance<GameCamera> instance{rt::InstanceRule::PerScene};
    std::optional<rt::Rect> levelExtent;
    float topInset = 0;
    float z = 0;
    float totalShake = 0;
    rt::Vec3 shake;
};

} // namespace brixelo
