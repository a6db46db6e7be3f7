// The digger and the spiders.
#include "BlockArt.h"

#include <cmath>

namespace brixelo::art {

namespace {

const Ramp kSkin{{Hex(0x3A1E14), Hex(0x7A4428), Hex(0xC07850), Hex(0xEAA878), Hex(0xFFD8B0)}};
const Ramp kHair{{Hex(0x140A06), Hex(0x2E1A0E), Hex(0x4E2E18), Hex(0x72462A), Hex(0x9A6A44)}};

// A lit ball: the light of a sphere of `radius` at `centre`, `flip` mirroring its normal to screen.
float Ball(Point p, Point centre, float radius, float flip) {
    return SphereLight(flip * (p.x - centre.x) / radius, (p.y - centre.y) / radius);
}

// The digger seen from the front (facing down), from behind (facing up) or from the left; `flip`
// is -1 when the left profile is mirrored to face right.
Rgba DiggerPixel(const Theme& theme, const Pixel& px, Point p, int view, float flip) {
    const bool side = view == 3;
    const bool front = view == 2;
    // Helmet lamp.
    const Point lamp = side ? Point{0.33F, 0.28F} : Point{0.5F, 0.23F};
    if (view != 0 && Circle(p, lamp, side ? 0.05F : 0.06F) < 0) return Hex(0xFFFBE0);
    // Helmet: the top of a dome and its brim.
    const Point dome{side ? 0.52F : 0.5F, 0.36F};
    if (Circle(p, dome, 0.22F) < 0 && p.y < 0.36F)
        return theme.gold.Pick(Ball(p, dome, 0.22F, flip) + 0.1F, px.x, px.y);
    if (Box(p, {side ? 0.45F : 0.5F, 0.37F}, {side ? 0.22F : 0.25F, 0.03F}) < 0)
        return theme.gold[side && p.x < 0.3F ? 3 : 2];
    // Face.
    const Point head{side ? 0.48F : 0.5F, 0.42F};
    if (Circle(p, head, 0.17F) < 0) {
        if (front &&
            (Box(p, {0.41F, 0.47F}, {0.03F, 0.035F}) < 0 || Box(p, {0.59F, 0.47F}, {0.03F, 0.035F}) < 0))
            return theme.outline;
        if (side && Box(p, {0.38F, 0.47F}, {0.03F, 0.035F}) < 0) return theme.outline;
        if (view == 0) return kHair.Pick(Ball(p, head, 0.17F, flip), px.x, px.y);
        return kSkin.Pick(Ball(p, head, 0.17F, flip) + 0.1F, px.x, px.y);
    }
    if (side && Circle(p, {0.3F, 0.49F}, 0.045F) < 0) return kSkin[3];
    // In profile the digger carries a pick ahead of itself, which shows where it is heading.
    if (side && Capsule(p, {0.07F, 0.55F}, {0.2F, 0.42F}, 0.035F) < 0)
        return theme.metal[p.y < 0.48F ? 4 : 2];
    if (side && Capsule(p, {0.3F, 0.7F}, {0.15F, 0.49F}, 0.03F) < 0) return kHair[3];
    // Hands in front of the body.
    const Point leftHand = side ? Point{0.3F, 0.7F} : Point{0.25F, 0.72F};
    const Point rightHand{0.75F, 0.72F};
    if (Circle(p, leftHand, 0.07F) < 0) return kSkin.Pick(Ball(p, leftHand, 0.07F, flip) + 0.1F, px.x, px.y);
    if (!side && Circle(p, rightHand, 0.07F) < 0)
        return kSkin.Pick(Ball(p, rightHand, 0.07F, flip) + 0.1F, px.x, px.y);
    // Body: overalls with buttons in front, a pack behind.
    const Point body{0.5F, 0.68F};
    const Point half = side ? Point{0.16F, 0.16F} : Point{0.2F, 0.16F};
    if (RoundBox(p, body, half, 0.07F) < 0) {
        if (front && (Circle(p, {0.41F, 0.6F}, 0.03F) < 0 || Circle(p, {0.59F, 0.6F}, 0.03F) < 0))
            return theme.gold[3];
        if (view == 0 && Box(p, {0.5F, 0.64F}, {0.12F, 0.1F}) < 0)
            return theme.metal.Pick(0.7F - (p.y - 0.54F) * 4, px.x, px.y);
        if (side && Box(p, {0.66F, 0.64F}, {0.05F, 0.1F}) < 0) return theme.metal[2];
        const float light =
            SphereLight(flip * (p.x - body.x) / (half.x + 0.05F), (p.y - body.y) / 0.3F - 0.3F);
        return theme.suit.Pick(light, px.x, px.y);
    }
    // Boots.
    const Point leftBoot = side ? Point{0.4F, 0.87F} : Point{0.39F, 0.87F};
    const Point rightBoot = side ? Point{0.58F, 0.87F} : Point{0.61F, 0.87F};
    if (Box(p, leftBoot, {0.08F, 0.05F}) < 0 || Box(p, rightBoot, {0.08F, 0.05F}) < 0)
        return theme.metal[p.y < 0.86F ? 2 : 1];
    return kClear;
}

// A spider facing up in its own coordinates. Its legs swing by `stride` at `phase` (radians), each
// pair a quarter cycle after the one in front; `glow` (0 to 4) lights the marking, -1 leaves it plain.
Rgba SpiderPixel(const Theme& theme, int n, const Pixel& px, Point p, int quarterTurns, float stride,
                 float phase, int glow) {
    // Legs stay one pixel thin at the standard resolution, so they do not clump.
    const float thigh = n >= 32 ? 0.035F : 0.026F;
    const float shin = n >= 32 ? 0.03F : 0.022F;
    auto light = [&](Point centre, Point radii) {
        const Point normal =
            Turn({(p.x - centre.x) / radii.x, (p.y - centre.y) / radii.y}, {0, 0}, quarterTurns);
        return SphereLight(normal.x, normal.y);
    };
    if (Box(p, {0.44F, 0.21F}, {0.03F, 0.035F}) < 0 || Box(p, {0.56F, 0.21F}, {0.03F, 0.035F}) < 0)
        return theme.eye;
    const Point head{0.5F, 0.27F};
    if (Circle(p, head, 0.12F) < 0) return theme.creature.Pick(light(head, {0.12F, 0.12F}), px.x, px.y);
    const Point abdomen{0.5F, 0.6F};
    if (Ellipse(p, abdomen, {0.2F, 0.24F}) < 0) {
        if (Circle(p, {0.5F, 0.58F}, 0.07F) < 0 || Box(p, {0.5F, 0.72F}, {0.025F, 0.06F}) < 0)
            return glow >= 0 ? theme.energy[glow] : theme.creature[4];
        return theme.creature.Pick(light(abdomen, {0.2F, 0.24F}), px.x, px.y);
    }
    static constexpr Point kHips[] = {{0.41F, 0.36F}, {0.38F, 0.45F}, {0.38F, 0.55F}, {0.41F, 0.66F}};
    static constexpr Point kKnees[] = {{0.22F, 0.2F}, {0.14F, 0.38F}, {0.14F, 0.56F}, {0.2F, 0.76F}};
    static constexpr Point kFeet[] = {{0.16F, 0.06F}, {0.05F, 0.3F}, {0.05F, 0.66F}, {0.15F, 0.92F}};
    const float x = p.x < 0.5F ? p.x : 1 - p.x;
    const float sideSign = p.x < 0.5F ? 1.0F : -1.0F;
    for (int i = 0; i < 4; ++i) {
        constexpr float kQuarter = 1.5707964F;
        const float swing = stride * std::sin(phase + static_cast<float>(i) * kQuarter) * sideSign;
        const Point knee{kKnees[i].x, kKnees[i].y + swing};
        const Point foot{kFeet[i].x, kFeet[i].y + swing * 1.6F};
        if (Capsule({x, p.y}, kHips[i], knee, thigh) < 0) return theme.creature[2];
        if (Capsule({x, p.y}, knee, foot, shin) < 0) return theme.creature[1];
    }
    return kClear;
}

} // namespace

Image DrawDigger(const Theme& theme, int n, int facing) {
    Image image = PaintCell(n, [&](const Pixel& px) {
        if (facing == 1) return DiggerPixel(theme, px, {1 - px.p.x, px.p.y}, 3, -1);
        return DiggerPixel(theme, px, px.p, facing, 1);
    });
    image.Outline(theme.outline);
    return image;
}

Image DrawSpider(const Theme& theme, int n, int facing) {
    Image image = PaintCell(n, [&](const Pixel& px) {
        return SpiderPixel(theme, n, px, Turn(px.p, {0.5F, 0.5F}, -facing), facing, 0, 0, -1);
    });
    image.Outline(theme.outline);
    return image;
}

Image DrawSpiderFrame(const Theme& theme, int n, int frame) {
    // Four poses of one stride and a marking that pulses with it.
    static constexpr int kGlow[] = {2, 3, 4, 3};
    const float phase = static_cast<float>(frame % 4) * 1.5707964F;
    Image image = PaintCell(n, [&](const Pixel& px) {
        return SpiderPixel(theme, n, px, Turn(px.p, {0.5F, 0.5F}, -2), 2, 0.065F, phase, kGlow[frame % 4]);
    });
    image.Outline(theme.outline);
    return image;
}

} // namespace brixelo::art
