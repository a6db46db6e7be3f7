/*
 * Pulses the object's scale with a single yoyo tween, started once and limited to 5000 loops.
 */
#include "presentation/BounceObject.h"

#include "runtime/Runtime.h"
#include "runtime/TweenManager.h"

namespace brixelo {

namespace {
constexpr int kLoops = 5000;
}

void BounceObject::OnStart() {
    GetRuntime().Tweens().Scale(Owner(), intensity, duration).SetLoops(kLoops, rt::LoopType::Yoyo);
}

} // namespace brixelo
