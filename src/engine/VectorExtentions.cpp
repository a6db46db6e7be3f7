/*
 * Stateless helpers that turn object positions into grid cells, shorten decimals and change the
 * direction of vectors. The decimal helpers scale up, drop or round the rest, and scale back.
 */
#include "engine/VectorExtentions.h"

#include "runtime/GameObject.h"

#include <cmath>

namespace brixelo {

namespace {
float RoundTwoDecimals(float value) {
    // nearbyint follows the default rounding mode, which rounds halves to even.
    return static_cast<float>(std::nearbyint(static_cast<double>(value) * 100.0) / 100.0);
}
} // namespace

rt::Vec2 VectorExtentions::PositionRounded(const rt::GameObject& t) {
    return ToInt(t.Position().XY());
}

float VectorExtentions::Truncate(float value, int digits) {
    // With two digits, -1.239 becomes -123.9, is cut to -123 and returns as -1.23.
    const double scale = std::pow(10.0, digits);
    return static_cast<float>(std::trunc(scale * static_cast<double>(value)) / scale);
}

rt::Vec2 VectorExtentions::Truncate(rt::Vec2 p) {
    return {Truncate(p.x, 2), Truncate(p.y, 2)};
}

rt::Vec2 VectorExtentions::Round(rt::Vec2 p) {
    return {RoundTwoDecimals(p.x), RoundTwoDecimals(p.y)};
}

rt::Vec2Int VectorExtentions::Flip(rt::Vec2Int p) {
    return {p.y, p.x};
}

rt::Vec2 VectorExtentions::Rotate(rt::Vec2 v, float degrees) {
    const float r = degrees * rt::kDegToRad;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

rt::Vec2 VectorExtentions::Make4Directional(rt::Vec2 v) {
    const rt::Vec2 n = v.Normalized();
    // The larger part of a unit vector is at least about 0.71, so it rounds to 1 or -1: (3, -4)
    // normalizes to (0.6, -0.8) and gives (0, -1).
    if (std::abs(n.x) > std::abs(n.y)) return {std::nearbyint(n.x), 0};
    return {0, std::nearbyint(n.y)};
}

} // namespace brixelo
