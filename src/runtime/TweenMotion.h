// The paths that punches and shakes follow: offsets from the start value at eased progress t, as the
// tween manager's header describes them.
#pragma once

#include "runtime/Math.h"

#include <cstdint>

namespace brixelo::rt {

// n = max(2, floor(vibrato × duration)).
int MotionSegments(float vibrato, float duration);
// Zero at t <= 0 and t >= 1.
Vec3 PunchOffset(Vec3 punch, float t, int segments, float elasticity);
Vec3 ShakeOffset(Vec3 strength, float t, int segments, float randomness, bool fadeOut, uint64_t seed);

} // namespace brixelo::rt
