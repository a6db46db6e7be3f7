/*
 * Starts one shake tween at start and needs no per-frame work of its own. The loop count is
 * finite: 5000 one-second passes last about 83 minutes.
 */
#include "presentation/RotateObject.h"

#include "runtime/Runtime.h"
#include "runtime/TweenManager.h"

namespace brixelo {

namespace {
constexpr float kSeconds = 1;
constexpr float kDegrees = 1;
constexpr int kVibrato = 10;
constexpr float kRandomness = 90;
constexpr int kLoops = 5000;
} // namespace

void RotateObject::OnStart() {
    GetRuntime()
        .Tweens()
        .ShakeRotation(Owner(), kSeconds, kDegrees, kVibrato, kRandomness, true)
        .SetEase(rt::Ease::Linear)
        .SetLoops(kLoops, rt::LoopType::Yoyo);
}

} // namespace brixelo
