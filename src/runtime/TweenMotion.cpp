/*
 * Computes punch and shake offsets as pure functions of eased progress, keeping no state, so equal
 * arguments give equal offsets in whatever order the calls come. MotionSegments supplies the
 * segment count that PunchOffset and ShakeOffset take; these clamp their settings and let Follow
 * blend the two waypoints around t, rebuilt on each call.
 */
#include "runtime/TweenMotion.h"

#include <algorithm>
#include <cmath>

namespace brixelo::rt {

namespace {
uint64_t Mix(uint64_t z) {
    z += 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// In [0, 1).
float Unit(uint64_t bits) {
    return static_cast<float>(bits >> 40) * (1.0F / 16777216.0F);
}

Vec3 PunchWaypoint(Vec3 punch, int i, int segments, float elasticity) {
    if (i <= 0 || i >= segments) return {};
    // The guard leaves segments at 2 or more, so the divisor is never 0. With 5 segments, i = 1 to
    // 4 decays as 1, 0.75, 0.5, 0.25.
    const float decay = 1.0F - static_cast<float>(i - 1) / static_cast<float>(segments - 1);
    return punch * (i % 2 == 1 ? decay : -decay * elasticity);
}

Vec3 ShakeWaypoint(Vec3 strength, int i, int segments, float randomness, bool fadeOut, uint64_t seed) {
    if (i <= 0 || i >= segments) return {};
    const float first = Unit(Mix(seed)) * 360.0F;
    // Mixing in the index gives each waypoint its own jitter, while `first` hashes the seed alone
    // and so is shared by the whole path.
    const uint64_t bits = Mix(seed ^ (static_cast<uint64_t>(i) * 0xD1B54A32D192ED03ULL));
    const float jitter = (Unit(bits) * 2 - 1) * randomness;
    const float depth = Unit(Mix(bits)) * 2 - 1;
    const float angle = (first + 180.0F * static_cast<float>(i) + jitter) * kDegToRad;
    const float fade = fadeOut ? 1.0F - static_cast<float>(i) / static_cast<float>(segments) : 1.0F;
    return {strength.x * std::cos(angle) * fade, strength.y * std::sin(angle) * fade,
            strength.z * depth * fade};
}

template <class Waypoint>
Vec3 Follow(float t, int segments, Waypoint waypoint) {
    // The negated test also sends a NaN t to the zero offset.
    if (!(t > 0) || t >= 1) return {};
    const float along = t * static_cast<float>(segments);
    // The clamp keeps k + 1 within the path if the product rounds up to `segments`. With t = 0.25
    // and 10 segments, along = 2.5, halfway from waypoint 2 to 3.
    const int k = std::clamp(static_cast<int>(along), 0, segments - 1);
    return Lerp(waypoint(k), waypoint(k + 1), along - static_cast<float>(k));
}
} // namespace

int MotionSegments(float vibrato, float duration) {
    const float count = std::floor(std::max(vibrato, 0.0F) * std::max(duration, 0.0F));
    // Capped before the cast, since converting a float beyond int's range is undefined.
    return count > 2 ? static_cast<int>(std::min(count, 1e6F)) : 2;
}

Vec3 PunchOffset(Vec3 punch, float t, int segments, float elasticity) {
    const float e = std::clamp(elasticity, 0.0F, 1.0F);
    return Follow(t, segments, [&](int i) { return PunchWaypoint(punch, i, segments, e); });
}

Vec3 ShakeOffset(Vec3 strength, float t, int segments, float randomness, bool fadeOut, uint64_t seed) {
    const float r = std::clamp(randomness, 0.0F, 180.0F);
    return Follow(t, segments, [&](int i) { return ShakeWaypoint(strength, i, segments, r, fadeOut, seed); });
}

} // namespace brixelo::rt
