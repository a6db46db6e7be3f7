// Walls, sand, boulders, the exit and the lock.
#include "BlockArt.h"

#include <algorithm>
#include <cmath>

namespace brixelo::art {

namespace {

constexpr float kPi = 3.14159265F;

// Shade index of a bevelled block face: light rim on the top and left, shadow on the bottom and right,
// a gap in the darkest shade on the last row and column.
int BevelShade(int bx, int by, int width, int height, int rim) {
    // The order settles the corners: the gap beats the shadow and the shadow beats the light rim.
    // With width 8 and rim 1, column 7 is gap, 6 is shadow, 0 is light and 1 to 5 are face, for
    // rows that are face themselves.
    if (bx == width - 1 || by == height - 1) return 0;
    if (bx >= width - 1 - rim || by >= height - 1 - rim) return 1;
    if (bx < rim || by < rim) return 3;
    return 2;
}

// Distance in pixels from (x, y) to a zigzag crack through `points`.
float CrackDistance(float x, float y, const Point* points, int count) {
    // With fewer than two points there is no segment, and this huge distance stands for no crack.
    float best = 1e9F;
    for (int i = 0; i + 1 < count; ++i)
        best = std::min(best, Capsule({x, y}, points[i], points[i + 1], 0));
    return best;
}

} // namespace

Image DrawWallPlain(const Theme& theme, int n, int variant) {
    const int half = n / 2;
    const int rim = std::max(1, n / 16);
    return PaintCell(n, [&](const Pixel& px) {
        // Variant 0: four square blocks; variant 1: a long slab over two blocks.
        const int width = (variant == 1 && px.y < half) ? n : half;
        const int bx = px.x % width;
        const int by = px.y % half;
        // The lower row adds 2, so blocks are numbered 0 to 3; the long slab of variant 1 is block
        // 0 and number 1 goes unused.
        const int block = px.x / width + 2 * (px.y / half);
        int shade = BevelShade(bx, by, width, half, rim);
        // Taken before the speckles change the shade, so both tests below see the plain face and
        // leave rim, shadow and gap alone. A bright grain can therefore land on a dark patch.
        const bool face = shade == 2;
        // The block number is part of the seed, so dark patches do not run on from one block to
        // the next.
        if (face && Noise(static_cast<float>(px.x) * 0.45F, static_cast<float>(px.y) * 0.45F,
                          theme.seed + static_cast<uint32_t>(block * 7 + variant), 64) > 0.7F)
            shade = 1;
        if (face && n >= 32 &&
            HashUnit(static_cast<uint32_t>(px.x), static_cast<uint32_t>(px.y), theme.seed) > 0.93F)
            shade = 3;
        // Only the gap has shade 0 here. The hash depends on the block and not the pixel, so a
        // block's whole gap glows or stays dark; the glow alternates between energy shades 1 and 2
        // like a chequerboard.
        if (shade == 0 && theme.glowingCracks && HashUnit(static_cast<uint32_t>(block), theme.seed) > 0.4F)
            return theme.energy[1 + (px.x + px.y) % 2];
        return theme.wall[shade];
    });
}

Image DrawWallDestroyable(const Theme& theme, int n, int variant) {
    const int rowHeight = n / 4;
    const int brickWidth = n / 2;
    // Crack points are given on a 16-unit grid whatever n is. At n = 32 the scale is 2, and the
    // centre of pixel 10 lies at 10 / 2 + 0.25 = 5.25 units.
    const auto scale = static_cast<float>(n) / 16.0F;
    const Point crack0[] = {{3, 0}, {5, 4}, {4, 7}, {7, 11}, {6, 16}};
    const Point crack1[] = {{16, 5}, {12, 7}, {10, 11}, {11, 13}, {8, 16}};
    const Point* crack = variant == 0 ? crack0 : crack1;
    return PaintCell(n, [&](const Pixel& px) {
        const int row = px.y / rowHeight;
        // Odd rows shift by half a brick to make the bond. At n = 16 bricks are 8 wide and 4 high,
        // and the shift is 4.
        const int offset = (row % 2) * (brickWidth / 2);
        const int bx = (px.x + offset) % brickWidth;
        const int by = px.y % rowHeight;
        // Rows stay below 5, so the factor gives each brick in the tile its own number for the
        // hash below.
        const int brick = ((px.x + offset) / brickWidth) * 5 + row;
        const float crackDistance = CrackDistance(static_cast<float>(px.x) / scale + 0.5F / scale,
                                                  static_cast<float>(px.y) / scale + 0.5F / scale, crack, 5);
        // Tested before the mortar so that the crack runs unbroken across the joints.
        if (crackDistance < 0.5F / scale + 0.2F) return theme.outline;
        if (bx == 0 || by == rowHeight - 1) return theme.brick[0];
        // With rows 4 pixels high, by 0 is light (3), 1 is plain (2), 2 is shadow (1) and 3 was
        // already taken by the mortar.
        int shade = by == 0 ? 3 : by == rowHeight - 2 ? 1 : 2;
        if (HashUnit(static_cast<uint32_t>(brick), theme.seed, static_cast<uint32_t>(variant)) > 0.7F)
            shade = std::min(shade + 1, 4);
        if (bx == 1 && shade < 4) ++shade;
        return theme.brick[shade];
    });
}

Image DrawSand(const Theme& theme, int n, int variant) {
    Image image = PaintCell(n, [&](const Pixel& px) {
        // The cell spans exactly the 4 units of the noise period, so the grain meets itself when
        // the same tile is repeated.
        const float grain =
            Noise(px.p.x * 4, px.p.y * 4, theme.seed * 31 + static_cast<uint32_t>(variant), 4);
        // The light stays between 0.33 and 0.55, which only reaches shades 1 and 2, so the ground
        // stays calm and pebbles in shades 3 and 4 stand out.
        return theme.sand.Pick(0.44F + 0.22F * (grain - 0.5F), px.x, px.y);
    });
    // Pebbles: a bright grain with its shadow below and to the right.
    const int count = n >= 32 ? 16 : 6;
    for (int i = 0; i < count; ++i) {
        const uint32_t key = theme.seed * 97 + static_cast<uint32_t>(variant * 131 + i);
        // HashUnit is below 1, so x and y end at n - 2 and the shadow at x + 1, y + 1 still falls
        // inside the picture.
        const int x = static_cast<int>(HashUnit(key, 1) * static_cast<float>(n - 1));
        const int y = static_cast<int>(HashUnit(key, 2) * static_cast<float>(n - 1));
        const bool dark = HashUnit(key, 3) > 0.7F;
        image.Set(x, y, dark ? theme.sand[1] : theme.sand[3 + (i % 3 == 0 ? 1 : 0)]);
        if (!dark) image.Set(x + 1, y + 1, theme.sand[1]);
    }
    return image;
}

Image DrawBoulder(const Theme& theme, int n, int variant, bool mossy) {
    const Point centre{0.5F, 0.52F};
    const float phase = static_cast<float>(variant) * 2.1F + static_cast<float>(theme.seed) * 0.37F;
    const uint32_t seed = theme.seed * 13 + static_cast<uint32_t>(variant) + (mossy ? 50U : 0U);
    Image image = PaintCell(n, [&](const Pixel& px) {
        const float dx = px.p.x - centre.x;
        const float dy = px.p.y - centre.y;
        const float angle = std::atan2(dy, dx);
        // Whole-number frequencies make the rim close without a step where atan2 jumps from pi to
        // -pi. The waves add at most 10.5 percent, so the radius stays under 0.454 and the lowest
        // point, 0.52 + 0.454, inside the cell.
        const float radius =
            0.41F * (1 + 0.05F * std::sin(3 * angle + phase) + 0.035F * std::sin(5 * angle + phase * 1.7F) +
                     0.02F * std::sin(7 * angle + phase * 2.3F));
        const float distance = Length(dx, dy);
        if (distance > radius) return kClear;
        // Dividing by the radius at this angle maps the lumpy rim onto the unit disc that
        // SphereLight expects, so the shading follows the lumps.
        const float nx = dx / radius;
        const float ny = dy / radius;
        float light = SphereLight(nx, ny);
        const float pits = Noise(px.p.x * 7, px.p.y * 7, seed, 7);
        if (pits > 0.7F) light -= 0.22F;
        if (pits < 0.18F) light += 0.1F;
        if (mossy) {
            const float growth = Noise(px.p.x * 5, px.p.y * 5, seed + 3, 5);
            // The first test covers the top with a ragged lower border: growth 0.45 stops at ny =
            // -0.05, growth 0.75 at 0.22. The second adds patches further down, to 0.45, where
            // growth is strong.
            if (ny < -0.05F + 0.9F * (growth - 0.45F) || (ny < 0.45F && growth > 0.72F))
                return theme.moss.Pick(light + 0.08F, px.x, px.y);
        }
        return theme.boulder.Pick(light, px.x, px.y);
    });
    image.Outline(theme.outline);
    return image;
}

Image DrawExit(const Theme& theme, int n, bool open) {
    const Point archCentre{0.5F, 0.44F};
    const Point innerCentre{0.5F, 0.48F};
    Image image = PaintCell(n, [&](const Pixel& px) {
        const Point p = px.p;
        // The box starts at y = 0.44, the height of the circle's centre, and both are 0.4 wide to
        // each side, so the arch runs smoothly into the straight sides.
        const bool frame =
            (Box(p, {0.5F, 0.69F}, {0.4F, 0.25F}) < 0 || Circle(p, archCentre, 0.4F) < 0) && p.y > 0.04F;
        if (!frame) return kClear;
        // This box reaches down to 0.98 but the frame ends at 0.94, so the opening runs to the
        // ground without a sill.
        const bool inner = Box(p, {0.5F, 0.73F}, {0.23F, 0.25F}) < 0 || Circle(p, innerCentre, 0.23F) < 0;
        if (!inner) {
            // The arch's stones: wedges around the top, courses down the sides.
            const float angle = std::atan2(p.y - archCentre.y, p.x - archCentre.x);
            // Above the centre angle + kPi runs from 0 to pi, giving wedges 0 to 4. Side stones
            // count from 10 in steps of 2 per course, plus 1 on the right, so their numbers never
            // meet the wedges'.
            const int stone = p.y < archCentre.y ? static_cast<int>((angle + kPi) / (kPi / 5))
                                                 : 10 + static_cast<int>(p.y * 6) * 2 + (p.x > 0.5F ? 1 : 0);
            const float light = 0.52F + 0.35F * (0.5F - p.x) + 0.3F * (0.45F - p.y) +
                                0.12F * (HashUnit(static_cast<uint32_t>(stone), theme.seed) - 0.5F);
            // Joint widths follow n: half a pixel measured along a circle of radius 0.3 for the
            // wedges, and one pixel row, 6 / n of a course, for the sides.
            const bool joint = p.y < archCentre.y ? std::abs(std::fmod(angle + kPi, kPi / 5)) <
                                                        0.5F / (static_cast<float>(n) * 0.3F)
                                                  : std::fmod(p.y * 6, 1.0F) < 6.0F / static_cast<float>(n);
            return joint ? theme.wall[0] : theme.wall.Pick(light, px.x, px.y);
        }
        if (open) {
            // Brightest at (0.5, 0.78) and falling to 0 at 0.42 away; values beyond 0 to 1 are
            // clamped by Pick.
            const float glow = 1 - Length(p.x - 0.5F, (p.y - 0.78F) * 0.8F) / 0.42F;
            return theme.energy.Pick(0.15F + 0.95F * glow, px.x, px.y);
        }
        // A door of metal planks with one cross band and a handle.
        const int plank = static_cast<int>((p.x - 0.27F) / 0.115F);
        const float inPlank = std::fmod((p.x - 0.27F) / 0.115F, 1.0F);
        // The gap is 1.2 pixels expressed in plank widths. It is tested before the cross band, so
        // the gaps also cut through the band.
        if (inPlank < 1.2F / (static_cast<float>(n) * 0.115F)) return theme.metal[0];
        if (std::abs(p.y - 0.66F) < 0.045F) return theme.metal[p.y < 0.66F ? 3 : 2];
        if (Circle(p, {0.64F, 0.78F}, 0.045F) < 0) return theme.gold[3];
        const float light = 0.45F - 0.45F * (0.5F - p.y) * (p.y < 0.5F ? 1.0F : 0.0F) +
                            (plank % 2 == 0 ? 0.08F : 0.0F) - 0.15F * inPlank;
        return theme.metal.Pick(light, px.x, px.y);
    });
    image.Outline(theme.outline);
    return image;
}

Image DrawExitArrow(const Theme& theme, int n) {
    Image image = PaintCell(n, [&](const Pixel& px) {
        const Point p = px.p;
        // The shaft ends at 0.52, below the head's top edge at 0.48, so the two overlap without a
        // seam.
        const bool shaft = Box(p, {0.5F, 0.32F}, {0.13F, 0.2F}) < 0;
        const bool head = InTriangle(p, {0.16F, 0.48F}, {0.84F, 0.48F}, {0.5F, 0.86F});
        if (!shaft && !head) return kClear;
        const float light = 0.95F - 0.6F * p.y + (p.x < 0.5F ? 0.12F : -0.08F);
        return theme.gold.Pick(light, px.x, px.y);
    });
    image.Outline(theme.outline);
    return image;
}

Image DrawLock(const Theme& theme, int n) {
    Image image = PaintCell(n, [&](const Pixel& px) {
        const Point p = px.p;
        const bool keyhole = Circle(p, {0.5F, 0.62F}, 0.07F) < 0 || Box(p, {0.5F, 0.72F}, {0.03F, 0.08F}) < 0;
        const float body = RoundBox(p, {0.5F, 0.66F}, {0.34F, 0.25F}, 0.07F);
        // The body is decided first, which hides the lower ends of the shackle's legs behind it.
        if (body < 0) {
            if (keyhole) return theme.outline;
            // Depth below the surface in pixels, so the bevel is 1.5 pixels wide at any n.
            const float edge = -body * static_cast<float>(n);
            float light = 0.62F - 0.5F * (p.y - 0.5F) + 0.15F * (0.5F - p.x);
            if (edge < 1.5F) light += (p.y < 0.55F || p.x < 0.25F) ? 0.25F : -0.3F;
            return theme.gold.Pick(light, px.x, px.y);
        }
        const float ring = Circle(p, {0.5F, 0.4F}, 0.24F);
        const bool shackle = ring < 0 && ring > -0.1F && p.y < 0.45F;
        const bool legs =
            (Box(p, {0.31F, 0.46F}, {0.05F, 0.06F}) < 0 || Box(p, {0.69F, 0.46F}, {0.05F, 0.06F}) < 0);
        if (!shackle && !legs) return kClear;
        // Runs from -1 on the ring's inner side to 1 on its outer side. Used as a slope it rounds
        // the bar: the outer side gets light of about 0.9 and the inner side 0.1.
        const float across = (ring + 0.05F) / 0.05F;
        return theme.metal.Pick(SphereLight(0, -across * 0.8F) + (p.x < 0.5F ? 0.1F : -0.05F), px.x, px.y);
    });
    image.Outline(theme.outline);
    return image;
}

Image DrawBoundary(const Theme& theme, int n) {
    const int border = n / 4;
    return PaintCell(n, [&](const Pixel& px) {
        // Number of the square ring the pixel lies in, 0 being the outermost.
        const int fromEdge = std::min({px.x, px.y, n - 1 - px.x, n - 1 - px.y});
        if (fromEdge == 0) return theme.outline;
        if (fromEdge < border) {
            // The band faces the side it is nearest to; the top and left faces catch the light.
            const bool lit = px.y == fromEdge || px.x == fromEdge;
            // At n = 32 the border is 8: rings 1 to 3 of a lit side take shade 4 and rings 4 to 7
            // shade 3. On the diagonals lit wins, except in the bottom right corner.
            return theme.wall[lit ? 4 - (fromEdge * 2 / border) : 1];
        }
        return theme.wall[fromEdge == border ? 0 : 2];
    });
}

} // namespace brixelo::art
