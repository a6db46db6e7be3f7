// Pickups and devices: the diamond, the key, bombs, cannons and teleporters.
#include "BlockArt.h"

#include <algorithm>
#include <cmath>

namespace brixelo::art {

namespace {

constexpr float kPi = 3.14159265F;

// A cylinder across its axis: -1 to 1 from one side to the other.
float Tube(float across, bool horizontalAxis) {
    // The factor 0.9 stops the tube's sides just short of a full unit: an `across` of 1 passes
    // 0.9. A horizontal tube varies its light along y, an upright one along x.
    return horizontalAxis ? SphereLight(0, across * 0.9F) : SphereLight(across * 0.9F, 0);
}

// A small four-pointed glint centred on a pixel.
void Glint(Image& image, int x, int y, Rgba core, Rgba arm, int reach) {
    // The arms overwrite what is there, and Set drops those that fall outside the picture. A reach
    // of 0 lights the core alone. Callers add the glint after Outline, which would otherwise draw
    // an edge round arms on empty pixels.
    image.Set(x, y, core);
    for (int i = 1; i <= reach; ++i) {
        image.Set(x - i, y, arm);
        image.Set(x + i, y, arm);
        image.Set(x, y - i, arm);
        image.Set(x, y + i, arm);
    }
}

} // namespace

// The gem's left and right edges are worked out for the height of each pixel, and whatever lies
// beyond them stays clear. The sides spread from 0.32 and 0.68 at the table to 0.1 and 0.9 at the
// girdle, then meet at the culet. At y = 0.31, t is 0.5 and the gem spans 0.21 to 0.79.
Image DrawDiamond(const Theme& theme, int n) {
    constexpr float kTable = 0.2F;
    constexpr float kGirdle = 0.42F;
    constexpr float kCulet = 0.88F;
    Image image = PaintCell(n, [&](const Pixel& px) {
        const Point p = px.p;
        if (p.y < kTable || p.y > kCulet) return kClear;
        float left;
        float right;
        if (p.y <= kGirdle) {
            const float t = (p.y - kTable) / (kGirdle - kTable);
            left = 0.32F - 0.22F * t;
            right = 0.68F + 0.22F * t;
        } else {
            const float t = (p.y - kGirdle) / (kCulet - kGirdle);
            left = 0.1F + 0.4F * t;
            right = 0.9F - 0.4F * t;
        }
        if (p.x < left || p.x > right) return kClear;
        // Measuring across the current width makes the facet borders lean with the sides. The
        // lower bound keeps the divisor above zero near the culet, where the width shrinks to
        // nothing.
        const float across = (p.x - left) / std::max(right - left, 1e-3F);
        const float pixel = 1.0F / static_cast<float>(n);
        // Half a pixel either side gives a bright line about one pixel thick at any n. It has to
        // come before the facet shades, which cover the same rows.
        if (std::abs(p.y - kGirdle) < pixel * 0.5F) return theme.gem[4];
        if (p.y < kTable + pixel) return theme.gem[4];
        if (p.y <= kGirdle) {
            const int shade = across < 0.22F ? 3 : across < 0.5F ? 4 : across < 0.78F ? 3 : 2;
            return theme.gem[shade];
        }
        const int shade = across < 0.3F ? 3 : across < 0.55F ? 2 : across < 0.8F ? 1 : 2;
        return theme.gem[shade];
    });
    image.Outline(theme.outline);
    const int reach = n >= 32 ? 2 : 1;
    Glint(image, n * 5 / 16, n * 5 / 16, Hex(0xFFFFFF), theme.gem[4], reach);
    return image;
}

Image DrawKey(const Theme& theme, int n) {
    const Point ring{0.3F, 0.5F};
    Image image = PaintCell(n, [&](const Pixel& px) {
        // The sample point is turned instead of the key, so the shapes below can be laid out along
        // a level axis and still come out tilted.
        const Point p = Rotate(px.p, {0.5F, 0.5F}, 0.35F);
        const float distance = Circle(p, ring, 0);
        if (distance < 0.2F && distance > 0.085F) {
            // 0.1425 is the middle of the ring's band and 0.0575 half its thickness, so `across`
            // is -1 at the hole and 1 at the rim. The sign turns the normal towards the hole on
            // the inner half, which shades the ring like a bent tube.
            const float across = (distance - 0.1425F) / 0.0575F;
            const float dx = (p.x - ring.x) / std::max(distance, 1e-3F);
            const float dy = (p.y - ring.y) / std::max(distance, 1e-3F);
            return theme.gold.Pick(SphereLight(dx * across * 0.9F, dy * across * 0.9F), px.x, px.y);
        }
        if (Box(p, {0.67F, 0.5F}, {0.2F, 0.06F}) < 0)
            return theme.gold.Pick(Tube((p.y - 0.5F) / 0.06F, true), px.x, px.y);
        if (Box(p, {0.72F, 0.61F}, {0.04F, 0.07F}) < 0 || Box(p, {0.83F, 0.63F}, {0.04F, 0.09F}) < 0)
            return theme.gold[2];
        return kClear;
    });
    image.Outline(theme.outline);
    Glint(image, n * 3 / 16, n * 6 / 16, theme.gold[4], theme.gold[3], n >= 32 ? 1 : 0);
    return image;
}

// Cap and fuse are placed from the body's centre and radius, so both sizes share one layout; the
// big bomb's cap lands near (0.69, 0.23). The tests run front to back: cap over body, body over
// fuse.
Image DrawBomb(const Theme& theme, int n, bool big) {
    const Point centre = big ? Point{0.48F, 0.56F} : Point{0.47F, 0.6F};
    const float radius = big ? 0.39F : 0.3F;
    const Point cap{centre.x + radius * 0.55F, centre.y - radius * 0.85F};
    const Point fuseEnd{cap.x + 0.14F, cap.y - 0.12F};
    Image image = PaintCell(n, [&](const Pixel& px) {
        const Point p = px.p;
        if (Box(p, cap, {0.06F, 0.05F}) < 0) return theme.metal.Pick(0.75F - (p.y - cap.y) * 6, px.x, px.y);
        const float body = Circle(p, centre, radius);
        if (body < 0) {
            const float nx = (p.x - centre.x) / radius;
            const float ny = (p.y - centre.y) / radius;
            float light = SphereLight(nx, ny);
            if (Length(nx + 0.42F, ny + 0.42F) < 0.2F) light = 1;
            // The band covers `ny` from -0.06 to 0.26 and reuses the body's light, so it looks
            // wrapped round the ball.
            if (big && std::abs(ny - 0.1F) < 0.16F) return theme.gold.Pick(light * 0.9F, px.x, px.y);
            return theme.bomb.Pick(light, px.x, px.y);
        }
        if (Capsule(p, {cap.x, cap.y - 0.03F}, fuseEnd, 0.025F) < 0) return theme.metal[3];
        return kClear;
    });
    image.Outline(theme.outline);
    const int fx = static_cast<int>(fuseEnd.x * static_cast<float>(n));
    const int fy = static_cast<int>(fuseEnd.y * static_cast<float>(n));
    Glint(image, fx, fy, Hex(0xFFFFFF), theme.gold[3], n >= 32 ? 2 : 1);
    return image;
}

// Layers are tested front to back: turret, barrels, base plate. With both flags false the turret
// sits on a bare plate.
Image DrawCannon(const Theme& theme, int n, bool horizontal, bool vertical) {
    Image image = PaintCell(n, [&](const Pixel& px) {
        const Point p = px.p;
        const float turret = Circle(p, {0.5F, 0.5F}, 0.17F);
        if (turret < 0) {
            if (Circle(p, {0.5F, 0.5F}, 0.065F) < 0)
                return theme.energy.Pick(0.85F - (p.y - 0.45F) * 3, px.x, px.y);
            return theme.metal.Pick(SphereLight((p.x - 0.5F) / 0.17F, (p.y - 0.5F) / 0.17F) + 0.1F, px.x,
                                    px.y);
        }
        const bool upDown = vertical && Box(p, {0.5F, 0.5F}, {0.1F, 0.46F}) < 0;
        const bool leftRight = horizontal && Box(p, {0.5F, 0.5F}, {0.46F, 0.1F}) < 0;
        if (upDown || leftRight) {
            const float along = upDown ? std::abs(p.y - 0.5F) : std::abs(p.x - 0.5F);
            // Where two barrels cross, the turret has already claimed the pixel: the crossing's
            // corners lie 0.14 from the centre, inside its radius of 0.17. So only one of `upDown`
            // and `leftRight` holds here, and `leftRight` alone can tell Tube the axis.
            const float across = upDown ? (p.x - 0.5F) / 0.1F : (p.y - 0.5F) / 0.1F;
            if (along > 0.4F && std::abs(across) < 0.5F) return theme.outline;
            const float light = Tube(across, leftRight) + (along > 0.36F ? 0.15F : 0.0F);
            return theme.metal.Pick(light, px.x, px.y);
        }
        const float plate = RoundBox(p, {0.5F, 0.5F}, {0.32F, 0.32F}, 0.09F);
        if (plate >= 0) return kClear;
        // Depth inside the plate in pixels, so the bevel stays 1.5 pixels wide at any n.
        const float rim = -plate * static_cast<float>(n);
        float light = 0.42F;
        if (rim < 1.5F) light = (p.x + p.y < 1.0F) ? 0.8F : 0.12F;
        const bool rivet = Circle(p, {0.3F, 0.3F}, 0.04F) < 0 || Circle(p, {0.7F, 0.3F}, 0.04F) < 0 ||
                           Circle(p, {0.3F, 0.7F}, 0.04F) < 0 || Circle(p, {0.7F, 0.7F}, 0.04F) < 0;
        if (rivet) return theme.gold[3];
        return theme.metal.Pick(light, px.x, px.y);
    });
    image.Outline(theme.outline);
    return image;
}

Image DrawTeleporter(const Theme& theme, int n, int frame) {
    // Three spiral arms: a quarter of their 120-degree period per frame loops after four frames.
    const float phase = static_cast<float>(frame) * (2 * kPi / 3) / 4;
    Image image = PaintCell(n, [&](const Pixel& px) {
        const Point p = px.p;
        const float dx = p.x - 0.5F;
        const float dy = p.y - 0.5F;
        const float distance = Length(dx, dy);
        if (distance > 0.45F) return kClear;
        if (distance > 0.33F) {
            const float across = (distance - 0.39F) / 0.06F;
            const float angle = std::atan2(dy, dx);
            // The shifts keep fmod's argument positive and centre a stud on each quarter turn. At
            // angle 0 the remainder is pi/4, the difference 0 and the pixel gold; at 45 degrees
            // the difference is about 0.79, well past 0.2.
            const bool stud = std::abs(std::fmod(angle + kPi + kPi / 4, kPi / 2) - kPi / 4) < 0.2F;
            if (stud)
                return theme.gold.Pick(SphereLight(dx / distance * across, dy / distance * across) + 0.1F,
                                       px.x, px.y);
            return theme.metal.Pick(SphereLight(dx / distance * across * 0.9F, dy / distance * across * 0.9F),
                                    px.x, px.y);
        }
        const float r = distance / 0.33F;
        const float angle = std::atan2(dy, dx);
        // Three times the angle gives the three arms, and the term in r bends them into spirals.
        // Each frame moves the sine by a quarter cycle.
        const float swirl = std::sin(3 * angle + 7 * r - phase * 3);
        const float light = 0.2F + 0.5F * (1 - r) + 0.35F * swirl * (1 - r * 0.6F);
        return theme.energy.Pick(light, px.x, px.y);
    });
    image.Outline(theme.outline);
    return image;
}

// A still counterpart of the teleporter with the same radii, its rim darker by 0.1 and without
// studs.
Image DrawTeleporterReceiver(const Theme& theme, int n) {
    Image image = PaintCell(n, [&](const Pixel& px) {
        const Point p = px.p;
        const float dx = p.x - 0.5F;
        const float dy = p.y - 0.5F;
        const float distance = Length(dx, dy);
        if (distance > 0.45F) return kClear;
        if (distance > 0.33F) {
            const float across = (distance - 0.39F) / 0.06F;
            return theme.metal.Pick(
                SphereLight(dx / distance * across * 0.9F, dy / distance * across * 0.9F) - 0.1F, px.x, px.y);
        }
        const float r = distance / 0.33F;
        if (r < 0.25F) return theme.energy[3];
        if (r > 0.55F && r < 0.75F) return theme.energy[1];
        return theme.energy[0];
    });
    image.Outline(theme.outline);
    return image;
}

} // namespace brixelo::art
