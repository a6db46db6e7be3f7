// Small value types shared by every layer: float and integer pairs, triples, colours and rectangles.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <iosfwd>

namespace brixelo::rt {

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    constexpr Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    // Exact comparison without tolerance: results that differ by a rounding error are unequal, and
    // a NaN component makes a vector unequal to itself.
    constexpr bool operator==(const Vec2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when lengths are only compared; compare against a squared limit, such
    // as 25 for a distance of 5.
    float SqrLength() const { return x * x + y * y; }
    // (3, 4) has length 5 and gives (0.6, 0.8). A vector no longer than 1e-5 gives (0, 0) instead
    // of a division by almost nothing, so callers can't count on a result of length 1.
    Vec2 Normalized() const {
        const float length = Length();
        return length > 1e-5F ? Vec2{x / length, y / length} : Vec2{};
    }
    static float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
};

struct Vec2Int {
    int x = 0;
    int y = 0;
    constexpr bool operator==(const Vec2Int&) const = default;
    constexpr Vec2Int operator+(Vec2Int o) const { return {x + o.x, y + o.y}; }
};

// "(x, y)": for logs and for test failures, which otherwise show the raw bytes.
std::ostream& operator<<(std::ostream& out, Vec2 v);
std::ostream& operator<<(std::ostream& out, Vec2Int v);

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float xValue, float yValue, float zValue = 0) : x(xValue), y(yValue), z(zValue) {}
    // Implicit on purpose, so a Vec2 can be passed where a Vec3 is expected; z becomes 0.
    constexpr Vec3(Vec2 v)
        : x(v.x), y(v.y) {} // NOLINT(google-explicit-constructor): mirrors the 2D-to-3D promotion

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 XY() const { return {x, y}; }
    // Multiplies component by component: (2, 3, 1) and (4, 5, 1) give (8, 15, 1).
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
};

// Opaque white unless set otherwise. Nothing clamps the channels, so arithmetic may take them
// outside 0 to 1.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    // All four edges count as inside: a rectangle at (0, 0) of 10 by 5 contains (10, 5). Two
    // rectangles sharing an edge therefore both contain its points, and a negative width or height
    // contains nothing.
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr bool operator==(const Rect&) const = default;
};

struct RectInt {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    constexpr bool operator==(const RectInt&) const = default;
};

// Pi / 180: 90 degrees times this is about 1.5708 radians.
inline constexpr float kDegToRad = 0.017453292F;

// std::floor and std::ceil to the bit, the sign of a zero result included, but inline: on a baseline
// x86-64 they are library calls, which cost more than the grid and tween arithmetic around them.
inline float Floor(float v) {
    // The negated test also catches NaN, for which every comparison is false, and keeps the cast
    // below within the range of int32_t.
    if (!(std::abs(v) < 8388608.0F)) return v; // whole already (2^23 and beyond), infinite or NaN
    float whole = static_cast<float>(static_cast<int32_t>(v));
    // The cast cuts towards zero, which is too high for negative fractions: -1.5 becomes -1 and is
    // lowered to -2, while 2.5 becomes 2 and stays.
    if (whole > v) whole -= 1;
    // The integer step loses the sign of -0.0; this restores it.
    return std::copysign(whole, v);
}
inline float Ceil(float v) {
    if (!(std::abs(v) < 8388608.0F)) return v;
    float whole = static_cast<float>(static_cast<int32_t>(v));
    // The mirror case: 2.1 is cut to 2 and raised to 3, while -1.5 is cut to -1, already its
    // ceiling.
    if (whole < v) whole += 1;
    // -0.5 is cut to plain 0, and the sign copy makes it -0.0 as std::ceil does.
    return std::copysign(whole, v);
}

// t isn't clamped: from 10 to 20, 0.25 gives 12.5 and 1.5 overshoots to 25. At t = 1 rounding may
// miss b slightly when the two ends differ greatly in size.
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)};
}
// Alpha is blended like the other channels, without weighting the colour by it.
inline Color Lerp(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

} // namespace brixelo::rt
