// The play camera's shake requests. Callers use the static operations, which act on the current camera
// and do nothing when there is none.
#pragma once

#include "runtime/Component.h"

namespace brixelo {

class GameCamera : public rt::Component {
public:
    static constexpr float kMaxShake = 0.5F;

    static GameCamera* Instance() { return instance; }

    static void ShakeHard();
    static void ShakeLow();
    static void ShakeMinimal();

    // Remaining shake amplitude in world units.
    float TotalShake() const { return totalShake; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    static void AddShake(float amount);

    static GameCamera* instance;
    float totalShake = 0;
};

} // namespace brixelo
