/*
 * Supplies the pixel painters with shades, noise, light and shape tests, all computed from the
 * arguments alone, so equal seeds give equal pictures. A painter tests a position against a shape,
 * works out a light value, often from SphereLight or Noise, and hands it to Ramp::Pick, which asks
 * Bayer how to break the tie between two shades. Noise draws its lattice values from HashUnit,
 * which scales Hash. Only Overlay changes an image.
 */
#include "Shading.h"

#include <algorithm>

namespace brixelo::art {

Rgba Ramp::Pick(float light, int x, int y) const {
    const float scaled = std::clamp(light, 0.0F, 1.0F) * 4.0F;
    const int base = static_cast<int>(std::floor(scaled));
    const float fraction = scaled - static_cast<float>(base);
    // The threshold runs from about 0.31 to 0.69. Light 0.6 scales to 2.4: the fraction 0.4 beats
    // the threshold on 4 of 16 pixels, which take shade 3, and the rest take shade 2.
    const float threshold = 0.3F + 0.4F * Bayer(x, y);
    return (*this)[fraction > threshold ? base + 1 : base];
}

float Bayer(int x, int y) {
    static constexpr std::array<int, 16> kMatrix = {0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};
    return (static_cast<float>(kMatrix[static_cast<size_t>((y & 3) * 4 + (x & 3))]) + 0.5F) / 16.0F;
}

uint32_t Hash(uint32_t a, uint32_t b, uint32_t c) {
    uint32_t h = a * 0x9E3779B1U ^ (b + 0x7F4A7C15U) * 0x85EBCA77U ^ (c + 0x165667B1U) * 0xC2B2AE3DU;
    h ^= h >> 16;
    h *= 0x7FEB352DU;
    h ^= h >> 15;
    h *= 0x846CA68BU;
    h ^= h >> 16;
    return h;
}

float HashUnit(uint32_t a, uint32_t b, uint32_t c) {
    // The shift leaves 24 bits, which a float holds exactly, so the result stays below 1.
    return static_cast<float>(Hash(a, b, c) >> 8) / static_cast<float>(1U << 24);
}

float Noise(float x, float y, uint32_t seed, int period) {
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const float tx = x - fx;
    const float ty = y - fy;
    auto corner = [&](int dx, int dy) {
        // The second modulo brings negative cells into range: with period 4, cell -1 becomes 3,
        // and cell 4 becomes 0, which joins the edges.
        const int cx = ((static_cast<int>(fx) + dx) % period + period) % period;
        const int cy = ((static_cast<int>(fy) + dy) % period + period) % period;
        return HashUnit(static_cast<uint32_t>(cx), static_cast<uint32_t>(cy), seed);
    };
    const float sx = tx * tx * (3 - 2 * tx);
    const float sy = ty * ty * (3 - 2 * ty);
    const float top = corner(0, 0) + (corner(1, 0) - corner(0, 0)) * sx;
    const float bottom = corner(0, 1) + (corner(1, 1) - corner(0, 1)) * sx;
    return top + (bottom - top) * sy;
}

float SphereLight(float nx, float ny) {
    // The max keeps the root real for points outside the disc.
    const float nz = std::sqrt(std::max(0.0F, 1 - nx * nx - ny * ny));
    constexpr float kLx = -0.5F;
    constexpr float kLy = -0.55F;
    constexpr float kLz = 0.67F;
    const float diffuse = std::max(0.0F, nx * kLx + ny * kLy + nz * kLz);
    return std::clamp(0.1F + 0.95F * diffuse, 0.0F, 1.0F);
}

float Box(Point p, Point c, Point half) {
    const float dx = std::abs(p.x - c.x) - half.x;
    const float dy = std::abs(p.y - c.y) - half.y;
    // The first term is the distance outside the box, the second the negative depth inside; one of
    // them is zero.
    return Length(std::max(dx, 0.0F), std::max(dy, 0.0F)) + std::min(std::max(dx, dy), 0.0F);
}

float RoundBox(Point p, Point c, Point half, float radius) {
    return Box(p, c, {half.x - radius, half.y - radius}) - radius;
}

float Capsule(Point p, Point a, Point b, float r) {
    const float bax = b.x - a.x;
    const float bay = b.y - a.y;
    const float pax = p.x - a.x;
    const float pay = p.y - a.y;
    const float lengthSquared = bax * bax + bay * bay;
    // Clamping the projection to the segment gives round ends; equal end points make a circle and
    // avoid dividing by zero.
    const float h = lengthSquared > 0 ? std::clamp((pax * bax + pay * bay) / lengthSquared, 0.0F, 1.0F) : 0;
    return Length(pax - bax * h, pay - bay * h) - r;
}

float Ellipse(Point p, Point c, Point radii) {
    const float dx = (p.x - c.x) / radii.x;
    const float dy = (p.y - c.y) / radii.y;
    // Exact on the rim only; elsewhere an estimate scaled by the smaller radius. Both radii must
    // be non-zero.
    return (Length(dx, dy) - 1) * std::min(radii.x, radii.y);
}

bool InTriangle(Point p, Point a, Point b, Point c) {
    auto side = [](Point p1, Point p2, Point p3) {
        return (p1.x - p3.x) * (p2.y - p3.y) - (p2.x - p3.x) * (p1.y - p3.y);
    };
    const float d1 = side(p, a, b);
    const float d2 = side(p, b, c);
    const float d3 = side(p, c, a);
    const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
    const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
    // Points on an edge give zero, which is neither sign, so they count as inside.
    return !(negative && positive);
}

Point Turn(Point p, Point centre, int quarterTurns) {
    float x = p.x - centre.x;
    float y = p.y - centre.y;
    // Negative turns wrap: -1 becomes 3.
    for (int i = 0; i < (quarterTurns % 4 + 4) % 4; ++i) {
        const float previous = x;
        x = -y;
        y = previous;
    }
    return {x + centre.x, y + centre.y};
}

Point Rotate(Point p, Point centre, float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const float x = p.x - centre.x;
    const float y = p.y - centre.y;
    return {centre.x + x * c - y * s, centre.y + x * s + y * c};
}

void Overlay(Image& base, const Image& top) {
    for (int y = 0; y < top.Height(); ++y)
        for (int x = 0; x < top.Width(); ++x)
            base.Blend(x, y, top.At(x, y));
}

} // namespace brixelo::art
