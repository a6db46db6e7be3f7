/*
 * Computes easing values from a small set of base formulas. Evaluate first settles the two ends
 * and then picks the curve. Most Out curves are the In curve turned around, 1 - in(1 - t), and
 * most InOut curves join two half-size copies through InOut. Nothing keeps state.
 */
#include "runtime/Ease.h"

#include <cmath>
#include <numbers>

namespace brixelo::rt {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158F;
constexpr float kBackInOut = kBack * 1.525F;

// Four parabolas of equal steepness, each shifted to its own low point and raised so that the
// pieces meet: at t = 1 / 2.75 the first gives 1 and the second 0.25 + 0.75 = 1.
float OutBounce(float t) {
    constexpr float n = 7.5625F;
    constexpr float d = 2.75F;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5F / d;
        return n * t * t + 0.75F;
    }
    if (t < 2.5F / d) {
        t -= 2.25F / d;
        return n * t * t + 0.9375F;
    }
    t -= 2.625F / d;
    return n * t * t + 0.984375F;
}

// With InQuad, t = 0.25 gives 0.5 * 0.5 / 2 = 0.125 and t = 0.75 mirrors it to 0.875.
float InOut(float t, float (*in)(float)) {
    return t < 0.5F ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

float InQuad(float t) {
    return t * t;
}
float InCubic(float t) {
    return t * t * t;
}
float InQuart(float t) {
    return t * t * t * t;
}
float InExpo(float t) {
    return std::exp2(10 * t - 10);
}
float InBack(float t) {
    return (kBack + 1) * t * t * t - kBack * t * t;
}
float InElastic(float t) {
    return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75F) * (2 * kPi / 3));
}
float InBounce(float t) {
    return 1 - OutBounce(1 - t);
}
float InOutBack(float t) {
    const float u = 2 * t;
    if (t < 0.5F) return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
    const float v = u - 2;
    return (v * v * ((kBackInOut + 1) * v + kBackInOut) + 2) / 2;
}
float InOutElastic(float t) {
    const float s = std::sin((20 * t - 11.125F) * (2 * kPi / 4.5F));
    if (t < 0.5F) return -(std::exp2(20 * t - 10) * s) / 2;
    return std::exp2(-20 * t + 10) * s / 2 + 1;
}
} // namespace

float Evaluate(Ease ease, float t) {
    // The negated test also sends NaN to 0. The end values cannot be left to the formulas: InExpo
    // at 0 would give 2^-10, not 0.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
        return std::sin(t * kPi / 2);
    case Ease::InOutSine:
        return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
        return InQuad(t);
    case Ease::OutQuad:
        return 1 - InQuad(1 - t);
    case Ease::InOutQuad:
        return InOut(t, InQuad);
    case Ease::InCubic:
        return InCubic(t);
    case Ease::OutCubic:
        return 1 - InCubic(1 - t);
    case Ease::InOutCubic:
        return InOut(t, InCubic);
    case Ease::InQuart:
        return InQuart(t);
    case Ease::OutQuart:
        return 1 - InQuart(1 - t);
    case Ease::InOutQuart:
        return InOut(t, InQuart);
    case Ease::InExpo:
        return InExpo(t);
    case Ease::OutExpo:
        return 1 - InExpo(1 - t);
    case Ease::InOutExpo:
        return InOut(t, InExpo);
    case Ease::InBack:
        return InBack(t);
    case Ease::OutBack:
        return 1 - InBack(1 - t);
    case Ease::InOutBack:
        return InOutBack(t);
    case Ease::InElastic:
        return InElastic(t);
    case Ease::OutElastic:
        return 1 - InElastic(1 - t);
    case Ease::InOutElastic:
        return InOutElastic(t);
    case Ease::InBounce:
        return InBounce(t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return InOut(t, InBounce);
    }
    // Reached only by a number that names no curve, which then eases linearly.
    return t;
}

} // namespace brixelo::rt
