/*
 * Paints single frames of short effects on a small pixel grid. DrawEffectFrame turns the frame
 * number into a progress `t` from 0 to 1 and hands it to the painter chosen by name. Each painter
 * works out its shape from `t` and the grid size alone and keeps nothing between frames, so frames
 * can be drawn in any order.
 */
#include "EffectArt.h"

#include "Shading.h"

#include <algorithm>
#include <cmath>

namespace brixelo::art {

namespace {

constexpr float kPi = 3.14159265F;

// Fire from cold smoke to white heat.
const Ramp kFire{{Hex(0xC02818), Hex(0xF06018), Hex(0xFFA428), Hex(0xFFD860), Hex(0xFFF8D0)}};
const Ramp kSmoke{{Hex(0x241A1A), Hex(0x3C2C28), Hex(0x5A4640), Hex(0x7A645A), Hex(0x9C8678)}};
const Ramp kDust{{Hex(0x5A4430), Hex(0x8A6A48), Hex(0xB48E64), Hex(0xD6B488), Hex(0xF0D8B0)}};
const Ramp kWarp{{Hex(0x3A1A9A), Hex(0x6A3AE0), Hex(0x50B8FF), Hex(0xA0EEFF), Hex(0xF0FFFF)}};

Image Explosion(float t, int n) {
    // The square root makes the blast grow fastest at the start: from 0.2 it reaches 0.36, half
    // its growth, at t = 0.25.
    const float radius = 0.2F + 0.32F * std::sqrt(t);
    return PaintCell(n, [&](const Pixel& px) {
        const float dx = px.p.x - 0.5F;
        const float dy = px.p.y - 0.5F;
        const float angle = std::atan2(dy, dx);
        const float ragged = 1 + 0.3F * (Noise((angle + kPi) * 1.6F, t * 3, 5, 11) - 0.5F);
        const float heat = 1 - Length(dx, dy) * ragged / radius;
        if (heat <= 0) return kClear;
        // The fire cools from the outside in and leaves smoke that thins out.
        const float fire = heat * 1.8F - t * 1.5F + 0.25F * (Noise(px.p.x * 6, px.p.y * 6, 9, 6) - 0.5F);
        if (fire > 0) return kFire.Pick(fire * 1.2F, px.x, px.y);
        // The limit falls from 1.6 to 0 over the effect, so more and more of the dither pattern
        // drops out and the smoke thins without partial alpha.
        if (Bayer(px.x, px.y) > (1 - t) * 1.6F) return kClear;
        return kSmoke.Pick(0.3F + heat * 0.6F - dy * 0.6F, px.x, px.y);
    });
}

Image Blink(float t, int n) {
    // The arm starts near 0.19, peaks at 0.42 around t = 0.44 and ends near 0.07. It stays above
    // zero for t from 0 to 1, which the divisions by `arm` below rely on.
    const float arm = 0.42F * std::sin(kPi * (0.15F + 0.8F * t));
    const float width = 0.09F * (1 - t * 0.6F);
    return PaintCell(n, [&](const Pixel& px) {
        const float dx = std::abs(px.p.x - 0.5F);
        const float dy = std::abs(px.p.y - 0.5F);
        // A four-pointed star: thin along each axis, tapering to its tips.
        const bool horizontal = dx < arm && dy < width * (1 - dx / arm) + 0.5F / static_cast<float>(n);
        const bool vertical = dy < arm && dx < width * (1 - dy / arm) + 0.5F / static_cast<float>(n);
        const bool diagonal = t > 0.2F && t < 0.8F && std::abs(dx - dy) < 0.6F / static_cast<float>(n) &&
                              dx < arm * 0.45F && dx > arm * 0.2F;
        if (!horizontal && !vertical && !diagonal) return kClear;
        const float centre = 1 - Length(dx, dy) / std::max(arm, 0.01F);
        if (centre > 0.6F) return Hex(0xFFFFFF);
        return centre > 0.3F ? Hex(0xFFF4B8) : Hex(0xB8ECFF);
    });
}

Image SandPuff(float t, int n) {
    return PaintCell(n, [&](const Pixel& px) {
        // Six grains fly outward and sink with the square of `t`. The first grain that contains
        // the pixel decides it, so lower indices lie in front, and a pixel dithered away there
        // stays clear even if another grain lies behind.
        for (int i = 0; i < 6; ++i) {
            const float angle = static_cast<float>(i) * (2 * kPi / 6) + 0.4F;
            const float distance = 0.08F + 0.34F * t;
            const Point centre{0.5F + std::cos(angle) * distance,
                               0.5F + std::sin(angle) * distance * 0.7F + 0.18F * t * t};
            const float radius = (0.13F + 0.03F * static_cast<float>(i % 2)) * (1 - t * 0.75F);
            const float inside = Circle(px.p, centre, radius);
            if (inside >= 0) continue;
            if (Bayer(px.x, px.y) > (1.15F - t) * 1.6F) return kClear;
            return kDust.Pick(SphereLight((px.p.x - centre.x) / radius, (px.p.y - centre.y) / radius), px.x,
                              px.y);
        }
        return kClear;
    });
}

Image Warp(float t, int n) {
    // The ring closes in from 0.48 to 0.04.
    const float ring = 0.44F * (1 - t) + 0.04F;
    return PaintCell(n, [&](const Pixel& px) {
        const float dx = px.p.x - 0.5F;
        const float dy = px.p.y - 0.5F;
        const float distance = Length(dx, dy);
        const float band = std::abs(distance - ring);
        if (band < 0.07F) return kWarp.Pick(1 - band / 0.07F * 0.7F, px.x, px.y);
        // Sparks drawn in toward the centre.
        const uint32_t cell = static_cast<uint32_t>(px.x * 131 + px.y);
        if (distance > ring && distance < ring + 0.2F &&
            HashUnit(cell, static_cast<uint32_t>(t * 100)) > 0.9F)
            return kWarp[3];
        if (distance < ring * 0.6F) return Bayer(px.x, px.y) < 0.35F + 0.4F * t ? kWarp[1] : kClear;
        return kClear;
    });
}

} // namespace

Image DrawEffectFrame(std::string_view name, int frame, int frames, int n) {
    // Dividing by frames - 1 gives the last frame exactly 1: frame 3 of 7 is 0.5. A single frame
    // uses 0, which avoids dividing by zero. `frame` must stay within 0 to frames - 1, as
    // Explosion takes the square root of `t`.
    const float t = frames > 1 ? static_cast<float>(frame) / static_cast<float>(frames - 1) : 0;
    if (name == "Explosion") return Explosion(t, n);
    if (name == "Blink") return Blink(t, n);
    if (name == "Sand") return SandPuff(t, n);
    if (name == "Warp") return Warp(t, n);
    return Image(n, n);
}

} // namespace brixelo::art
