/*
 * Draws the interface pictures and the application icon in code. DrawUiPicture picks a painter by
 * name; most painters work on a small art grid and double it at the end, while the vignette and
 * the plain fill are made at the requested size. The icons are point tests on a unit square, with
 * y pointing down, that Icon shades and outlines. The gem from DrawDiamond, in the first theme's
 * colours, serves both the star pictures and the application icon, so Themes() must not be empty.
 */
#include "InterfaceArt.h"

#include "BlockArt.h"
#include "Shading.h"
#include "Themes.h"

#include <algorithm>
#include <cmath>

namespace brixelo::art {

namespace {

constexpr float kPi = 3.14159265F;
// Interface art is drawn at half resolution, like the standard tile sets, then doubled.
constexpr int kScale = 2;

const Rgba kInk = Hex(0x0E1020);
// The ramps here run from dark to light, so shade 0 is the deepest shadow and 4 the highlight.
const Ramp kSlate{{Hex(0x1A2038), Hex(0x2A3458), Hex(0x3C4A78), Hex(0x5A6CA0), Hex(0x8C9CCC)}};
const Ramp kGrey{{Hex(0x202024), Hex(0x34343A), Hex(0x4A4A52), Hex(0x62626C), Hex(0x84848E)}};
const Ramp kGold{{Hex(0x3A2206), Hex(0x7A4A0C), Hex(0xC08418), Hex(0xF0C040), Hex(0xFFF0A0)}};
const Ramp kIvory{{Hex(0x4A4A5A), Hex(0x8A8A9A), Hex(0xC8C8D4), Hex(0xEAEAF2), Hex(0xFFFFFF)}};

// A bevelled face in a w × h art grid: outline, a light top row, a deeper shadow at the bottom.
Image Bevel(int w, int h, const Ramp& face, int depth, bool sunken) {
    Image image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool corner = (x == 0 || x == w - 1) && (y == 0 || y == h - 1);
            // Leaving the four corner pixels clear rounds the plate slightly.
            if (corner) continue;
            if (x == 0 || y == 0 || x == w - 1 || y == h - 1) {
                image.Set(x, y, kInk);
                continue;
            }
            // The order of the tests settles pixels that match several: the bottom shadow wins
            // over the side tones. With h = 24 and a depth of 2, rows 21 and 22 are shadow and row
            // 23 is outline; a depth of 0 leaves no shadow at all.
            int shade = 2;
            if (y >= h - 1 - depth)
                shade = 0;
            else if (sunken ? y <= 2 : y == 1)
                shade = sunken ? 1 : 4;
            else if (!sunken && (x == 1 || y == 2))
                shade = 3;
            else if (x == w - 2)
                shade = 1;
            image.Set(x, y, face[shade]);
        }
    }
    return image;
}

// The pressed face is two rows shorter and copied two rows down, so its bottom edge stays put
// while the top sinks and the shadow disappears. Both states fill the same 24 × 24 grid and can be
// swapped without a shift in layout.
Image Button(const Ramp& face, bool pressed) {
    Image image(24, 24);
    const Image top = Bevel(24, pressed ? 22 : 24, face, pressed ? 0 : 2, pressed);
    top.CopyInto(image, 0, pressed ? 2 : 0);
    return image.Scaled(kScale);
}

Image Panel() {
    Image image = PaintCell(24, [](const Pixel& px) {
        // The distance to the nearest side numbers the frame's rings from 0 at the border. Ring 1
        // is split along the diagonal into a lit and a shaded half, and from ring 4 inward the
        // face is slightly see-through.
        const int edge = std::min({px.x, px.y, 23 - px.x, 23 - px.y});
        if (edge == 0) return kInk;
        if (edge == 1) return px.x + px.y < 24 ? kSlate[4] : kSlate[2];
        if (edge == 2) return kSlate[3];
        if (edge == 3) return kInk;
        Rgba inside = Hex(0x141A2C);
        inside.a = 235;
        return inside;
    });
    for (auto [x, y] : {std::pair{2, 2}, {21, 2}, {2, 21}, {21, 21}})
        image.Set(x, y, kGold[3]);
    return image.Scaled(kScale);
}

// The achievement pop-up's frame: an opaque dark face (it covers the top bar) in a gold rim, studs in
// the corners.
Image Banner() {
    constexpr int w = 24;
    constexpr int h = 16;
    Image image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Rings are counted as in Panel, but the gold of ring 1 changes halfway down instead
            // of along the diagonal.
            const int edge = std::min({x, y, w - 1 - x, h - 1 - y});
            Rgba color = Hex(0x1C1430);
            if (edge == 0)
                color = kInk;
            else if (edge == 1)
                color = y < h / 2 ? kGold[4] : kGold[2];
            else if (edge == 2)
                color = kGold[3];
            else if (edge == 3)
                color = kInk;
            image.Set(x, y, color);
        }
    }
    for (auto [x, y] : {std::pair{2, 2}, {w - 3, 2}, {2, h - 3}, {w - 3, h - 3}})
        image.Set(x, y, kIvory[4]);
    return image.Scaled(kScale);
}

// Icons: a 16 × 16 shape, ivory unless told, shaded lighter at the top, with a dark outline.
template <class Inside>
Image Icon(Inside inside, const Ramp& ramp = kIvory) {
    // The light falls from 0.95 at the top to 0.5 at the bottom. Outline can only darken pixels
    // inside the cell, so a shape needs a free pixel around it for a closed edge.
    Image image = PaintCell(16, [&](const Pixel& px) {
        if (!inside(px.p)) return kClear;
        return ramp.Pick(0.95F - px.p.y * 0.45F, px.x, px.y);
    });
    image.Outline(kInk);
    return image.Scaled(kScale);
}

bool Arrow(Point p, bool right) {
    // The left arrow mirrors the sample point and reuses the right arrow's shape. The shaft
    // reaches x = 0.58 and the head begins at 0.52, so the two join without a gap.
    const Point q = right ? p : Point{1 - p.x, p.y};
    return Box(q, {0.36F, 0.5F}, {0.22F, 0.09F}) < 0 ||
           InTriangle(q, {0.52F, 0.22F}, {0.52F, 0.78F}, {0.86F, 0.5F});
}

// A downward arrow onto a tray: fetch from the cloud.
bool Download(Point p) {
    // The shaft overlaps the head's base, while the tray starts at 0.8, clear of the tip at 0.74.
    return Box(p, {0.5F, 0.32F}, {0.09F, 0.18F}) < 0 ||
           InTriangle(p, {0.22F, 0.46F}, {0.78F, 0.46F}, {0.5F, 0.74F}) ||
           Box(p, {0.5F, 0.86F}, {0.34F, 0.06F}) < 0;
}

bool Restart(Point p) {
    const float d = Length(p.x - 0.5F, p.y - 0.52F);
    // With y pointing down, straight up is -pi/2, so the gap from -0.55 pi to -0.3 pi lies at the
    // top and a little to the right.
    const float angle = std::atan2(p.y - 0.52F, p.x - 0.5F);
    // A clockwise ring open at the top, its arrowhead pointing into the gap.
    const bool arc = d > 0.2F && d < 0.33F && !(angle < -kPi * 0.3F && angle > -kPi * 0.55F);
    return arc || InTriangle(p, {0.4F, 0.04F}, {0.4F, 0.42F}, {0.66F, 0.23F});
}

bool Gear(Point p) {
    const float d = Length(p.x - 0.5F, p.y - 0.5F);
    const float angle = std::atan2(p.y - 0.5F, p.x - 0.5F);
    // The cosine peaks eight times per turn, giving eight teeth. The limit of 0.3 makes each about
    // 18 degrees wide out of 45.
    const bool tooth = std::cos(angle * 8) > 0.3F;
    return d > 0.12F && (d < 0.3F || (tooth && d < 0.42F));
}

bool Flag(Point p) {
    const bool pole = Box(p, {0.24F, 0.52F}, {0.045F, 0.4F}) < 0;
    // The same wave moves the cloth's top and bottom edges, so its height stays 0.36 along the
    // whole length.
    const float wave = 0.04F * std::sin((p.x - 0.3F) * 10);
    const bool cloth = p.x > 0.28F && p.x < 0.84F && p.y > 0.14F + wave && p.y < 0.5F + wave;
    return pole || cloth;
}

bool Door(Point p) {
    // The frame is a box with a smaller one cut out of it; the arrow starts inside the opening and
    // crosses the right post.
    const bool frame =
        Box(p, {0.36F, 0.52F}, {0.22F, 0.38F}) < 0 && Box(p, {0.36F, 0.56F}, {0.12F, 0.3F}) > 0;
    return frame || (Box(p, {0.66F, 0.52F}, {0.16F, 0.07F}) < 0) ||
           InTriangle(p, {0.72F, 0.32F}, {0.72F, 0.72F}, {0.94F, 0.52F});
}

bool Padlock(Point p) {
    const float ring = Circle(p, {0.5F, 0.42F}, 0.22F);
    // The ring is cut off at y = 0.5, below the body's top at 0.44, so both ends of the shackle
    // run into the body.
    const bool shackle = ring < 0 && ring > -0.09F && p.y < 0.5F;
    const bool body = Box(p, {0.5F, 0.66F}, {0.3F, 0.22F}) < 0;
    const bool hole = Circle(p, {0.5F, 0.64F}, 0.06F) < 0 || Box(p, {0.5F, 0.74F}, {0.025F, 0.07F}) < 0;
    return shackle || (body && !hole);
}

// A key lying on its side: the bow on the left, the bit hanging from the shaft's right end.
bool Key(Point p) {
    const float bow = Circle(p, {0.28F, 0.5F}, 0.2F);
    const bool ring = bow < 0 && Circle(p, {0.28F, 0.5F}, 0.08F) > 0;
    const bool shaft = Box(p, {0.66F, 0.5F}, {0.26F, 0.07F}) < 0;
    const bool bit = Box(p, {0.8F, 0.62F}, {0.05F, 0.1F}) < 0 || Box(p, {0.9F, 0.6F}, {0.035F, 0.08F}) < 0;
    return ring || shaft || bit;
}

// The filled picture is the plain gem. The empty one keeps its silhouette and tells edge from face
// by comparing with the theme's outline colour, so a gem shade equal to that colour would be taken
// for edge.
Image Star(bool filled) {
    Image gem = DrawDiamond(Themes().front(), 16);
    if (filled) return gem.Scaled(kScale);
    Image empty(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const Rgba c = gem.At(x, y);
            if (!c.Opaque()) continue;
            const bool edge = c == Themes().front().outline;
            Rgba hollow = edge ? kSlate[3] : Hex(0x181C30);
            hollow.a = edge ? 255 : 200;
            empty.Set(x, y, hollow);
        }
    }
    return empty.Scaled(kScale);
}

Image Slider(bool fill) {
    Image image(24, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 24; ++x) {
            const bool corner = (x == 0 || x == 23) && (y == 0 || y == 7);
            if (corner) continue;
            if (x == 0 || y == 0 || x == 23 || y == 7) {
                image.Set(x, y, kInk);
                continue;
            }
            // The fill is lit from above like a rounded bar, while the track has its darker rows
            // at the top and looks hollow.
            if (fill)
                image.Set(x, y, kGold[y == 1 ? 4 : y == 2 ? 3 : y >= 5 ? 1 : 2]);
            else
                image.Set(x, y, y <= 2 ? kSlate[0] : kSlate[1]);
        }
    }
    return image.Scaled(kScale);
}

Image Vignette(int size) {
    Image image(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = (static_cast<float>(x) + 0.5F) / static_cast<float>(size) - 0.5F;
            const float dy = (static_cast<float>(y) + 0.5F) / static_cast<float>(size) - 0.5F;
            const float r = Length(dx, dy) * 2;
            // The centre stays clear up to r = 0.5 and the darkness then grows with the square of
            // `k`. The middle of a side, near r = 1, gets an alpha of about 65; the corners reach
            // r = 1.41, where `k` is clamped to 1 and the alpha is 210.
            const float k = std::clamp((r - 0.5F) / 0.9F, 0.0F, 1.0F);
            image.Set(x, y, {0, 0, 0, static_cast<uint8_t>(std::lround(210.0F * k * k))});
        }
    }
    return image;
}

Image Background() {
    constexpr int kSize = 32;
    Image image = PaintCell(kSize, [](const Pixel& px) {
        const float blotch = Noise(px.p.x * 4, px.p.y * 4, 77, 4);
        Rgba base = blotch > 0.62F ? Hex(0x1A2034) : blotch < 0.3F ? Hex(0x10141F) : Hex(0x141928);
        // A faint diamond on a diagonal lattice, so the tile repeats without a visible seam.
        for (auto [cx, cy] : {std::pair{0.25F, 0.25F}, {0.75F, 0.75F}}) {
            // Weighting x by 1.3 makes the diamond narrower than it is tall. With its dark rim it
            // reaches at most about 0.12 from its centre, so neither diamond touches the tile's
            // border.
            const float d = std::abs(px.p.x - cx) * 1.3F + std::abs(px.p.y - cy);
            if (d < 0.1F) base = px.p.x < cx ? Hex(0x26304E) : Hex(0x1E2640);
            if (std::abs(d - 0.1F) < 0.018F) base = Hex(0x0C0F18);
        }
        return base;
    });
    return image.Scaled(kScale);
}

Image Plain(int width, int height, Rgba color) {
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.Set(x, y, color);
    return image;
}

} // namespace

// `size` should be a multiple of the chosen grid, since the final scale is a whole-number
// division: 48 gives 24 × 2 and 256 gives 32 × 8, but 100 would come out as 96.
Image DrawAppIcon(int size) {
    // Small icons get their own coarser drawing, so that the gem stays crisp at every size.
    const int art = size <= 32 ? 16 : size == 48 ? 24 : 32;
    Image image = PaintCell(art, [art](const Pixel& px) {
        const float edge = RoundBox(px.p, {0.5F, 0.5F}, {0.47F, 0.47F}, 0.16F);
        if (edge > 0) return kClear;
        // `edge` is negative inside the plate, so this inks a rim 1.5 art pixels wide at each grid
        // size.
        if (edge > -1.5F / static_cast<float>(art)) return kInk;
        return kSlate.Pick(0.75F - px.p.y * 0.5F, px.x, px.y);
    });
    const Image gem = DrawDiamond(Themes().front(), art);
    // Blend leaves the plate visible around the gem; CopyInto would punch its transparent pixels
    // through.
    for (int y = 0; y < art; ++y)
        for (int x = 0; x < art; ++x)
            image.Blend(x, y, gem.At(x, y));
    return image.Scaled(size / art);
}

// Names must match exactly, and an unknown one yields a transparent picture of the requested size,
// not an error. Apart from that case, only the fader uses both dimensions and the vignette takes
// `width` for both sides. The others ignore them and return their own size, such as 48 × 48 for
// buttons, 32 × 32 for icons and 48 × 16 for sliders.
Image DrawUiPicture(std::string_view name, int width, int height) {
    if (name == "Button") return Button(kSlate, false);
    if (name == "ButtonPressed") return Button(kSlate, true);
    if (name == "ButtonInactive") return Button(kGrey, false);
    if (name == "Panel") return Panel();
    if (name == "IconRestart") return Icon(Restart);
    if (name == "IconExit") return Icon(Door);
    if (name == "IconNext") return Icon([](Point p) { return Arrow(p, true); });
    if (name == "IconGiveUp") return Icon(Flag);
    if (name == "IconSettings") return Icon(Gear);
    if (name == "IconBack") return Icon([](Point p) { return Arrow(p, false); });
    if (name == "IconPlay")
        return Icon([](Point p) { return InTriangle(p, {0.26F, 0.16F}, {0.26F, 0.84F}, {0.84F, 0.5F}); });
    if (name == "IconDownload") return Icon(Download);
    if (name == "IconLock") return Icon(Padlock);
    if (name == "IconKey") return Icon(Key, kGold);
    if (name == "StarFilled") return Star(true);
    if (name == "StarEmpty") return Star(false);
    if (name == "SliderTrack") return Slider(false);
    if (name == "SliderFill") return Slider(true);
    if (name == "SwipeArrow") return Icon([](Point p) { return Arrow(p, true); });
    if (name == "Vignette") return Vignette(width);
    if (name == "Fader") return Plain(width, height, Hex(0x000000));
    if (name == "Background") return Background();
    if (name == "AchievementNotification") return Banner();
    return Image(width, height);
}

} // namespace brixelo::art
