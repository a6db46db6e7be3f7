// Drawing helpers shared by every picture: colour ramps picked by a light value with ordered dithering,
// the light that comes from the top left, seeded hashes and noise, and signed distances of simple
// shapes in cell coordinates (0 to 1, y growing downwards).
#pragma once

#include "Image.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace brixelo::art {

// Five shades of one material, darkest first.
struct Ramp {
    std::array<Rgba, 5> shades;

    Rgba operator[](int index) const {
        return shades[static_cast<size_t>(index < 0 ? 0 : index > 4 ? 4 : index)];
    }
    // `light` 0 is the darkest shade and 1 the brightest; between two shades the 4 x 4 ordered dither
    // decides, only near the middle of the step so that flat areas stay flat.
    Rgba Pick(float light, int x, int y) const;
};

// 0 to 1 in the ordered 4 x 4 pattern.
float Bayer(int x, int y);

uint32_t Hash(uint32_t a, uint32_t b = 0, uint32_t c = 0);
// [0, 1) from the hash.
float HashUnit(uint32_t a, uint32_t b = 0, uint32_t c = 0);
// Smooth value noise in [0, 1] that repeats every `period` units in both directions.
float Noise(float x, float y, uint32_t seed, int period);

// Diffuse light on a unit sphere seen from the front, the light coming from the top left and a little
// from the viewer; (nx, ny) is the point on the disc, ny growing downwards.
float SphereLight(float nx, float ny);

struct Point {
    float x = 0;
    float y = 0;
};

inline float Length(float x, float y) {
    return std::sqrt(x * x + y * y);
}
// Signed distances: negative inside.
inline float Circle(Point p, Point c, float r) {
    return Length(p.x - c.x, p.y - c.y) - r;
}
float Box(Point p, Point c, Point half);
float RoundBox(Point p, Point c, Point half, float radius);
float Capsule(Point p, Point a, Point b, float r);
float Ellipse(Point p, Point c, Point radii);
// Inside the triangle (any winding).
bool InTriangle(Point p, Point a, Point b, Point c);

// The point turned about `centre` by `quarterTurns` × 90 degrees clockwise on screen; exact, so a
// shape drawn facing up turns onto the same pixel grid.
Point Turn(Point p, Point centre, int quarterTurns);
// Rotation by an angle in radians, clockwise on screen.
Point Rotate(Point p, Point centre, float radians);

// One pixel of an n × n cell: its integer place and the cell coordinates of its centre.
struct Pixel {
    int x = 0;
    int y = 0;
    Point p;
};

// An n × n picture with `paint` called for every pixel; it answers the colour or kClear.
template <class Paint>
Image PaintCell(int n, Paint paint) {
    Image image(n, n);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const Pixel pixel{x,
                              y,
                              {(static_cast<float>(x) + 0.5F) / static_cast<float>(n),
                               (static_cast<float>(y) + 0.5F) / static_cast<float>(n)}};
            image.Set(x, y, paint(pixel));
        }
    }
    return image;
}

// Draws `top` over `base` where `top` is opaque.
void Overlay(Image& base, const Image& top);

} // namespace brixelo::art
