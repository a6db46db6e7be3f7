// The play camera: once per frame, after all other work, it glides towards its target and adds a
// shake that decays at 2 units per second, never above 0.5 units, and only while the screen-shake
// setting is on. Callers use the static operations, which act on the current camera and do nothing (or
// answer false) when there is none.
#pragma once

#include "runtime/Component.h"
#include "runtime/Handle.h"
#include "runtime/Math.h"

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

    static GameCamera* Instance() { return instance; }

    static void ShakeHard();
    static void ShakeLow();
    static void ShakeMinimal();
    // Whether `position` lies strictly inside the visible area around the camera.
    static bool IsInScreenBounds(rt::Vec2 position);

    // What the camera follows (the player); without one it stays where it is and holds its shake.
    rt::Handle<rt::GameObject> target;
    float speed = 2.5F;

    // Remaining shake amplitude in world units.
    float TotalShake() const { return totalShake; }
    // The offset added in the last frame.
    rt::Vec3 Shake() const { return shake; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    static void AddShake(float amount);
    void Follow();
    void UpdateShake(float deltaTime);
    rt::Vec2 VisibleHalfSize() const;

    static GameCamera* instance;
    float z = 0;
    float totalShake = 0;
    rt::Vec3 shake;
};

} // namespace brixelo
