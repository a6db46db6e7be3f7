/*
 * Turns a sprite into textured rectangles and works out where they land on the screen. Pieces cuts
 * the sprite into rectangles in the object's own units, y up, with the origin at the object; Place
 * then takes one of them through scale, position and the camera mapping to pixels, y down, with
 * the source counted from the texture's top row. ClipToScreen is a later step for unturned pieces
 * that overhang the screen. Nothing is kept between calls: results are appended to the caller's
 * vectors, which the caller clears.
 */
#include "platform/sdl/SpriteGeometry.h"

#include "runtime/Camera.h"
#include "runtime/GameObject.h"
#include "runtime/Graphics.h"
#include "runtime/Runtime.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace brixelo::platform {

namespace {

// Halves go up on both sides of zero (-2.5 becomes -2, where std::round gives -3), so evenly
// spaced edges keep their spacing across zero.
float Snap(float value) {
    return std::floor(value + 0.5F);
}

// The span [x, x + width] becomes [-(x + width), -x]: x 1 with width 2 moves to -3. The flag is
// toggled, not set, so a renderer flip and a negative scale cancel out.
void MirrorX(SpritePiece& piece) {
    piece.local.x = -(piece.local.x + piece.local.width);
    piece.flipX = !piece.flipX;
}

void MirrorY(SpritePiece& piece) {
    piece.local.y = -(piece.local.y + piece.local.height);
    piece.flipY = !piece.flipY;
}

// Edges of the three bands of a sliced drawing along one axis: the kept borders shrink together when
// the drawn size is smaller than both.
struct Bands {
    std::array<float, 4> world;
    std::array<int, 4> texels;
};

Bands SliceAxis(float origin, float size, int texelStart, int texelLength, int lowBorder, int highBorder,
                float pixelsPerUnit) {
    float low = static_cast<float>(lowBorder) / pixelsPerUnit;
    float high = static_cast<float>(highBorder) / pixelsPerUnit;
    // Borders of 0.5 and 0.5 in a size of 0.5 shrink to 0.25 each, leaving the middle band no
    // width. The texel edges stay as they are, so the whole border is squeezed rather than
    // cropped. The second test keeps the division from zero.
    if (low + high > size && low + high > 0) {
        const float shrink = size / (low + high);
        low *= shrink;
        high *= shrink;
    }
    return {{origin, origin + low, origin + size - high, origin + size},
            {texelStart, texelStart + lowBorder, texelStart + texelLength - highBorder,
             texelStart + texelLength}};
}

// One span of a clipped piece along one axis: screen pixels and the texels (in texture order) it shows.
struct AxisCut {
    float start;
    float length;
    int texel;
    int texels;
};

// Cuts the span [start, start + length), showing `count` texels from `first` (in reverse when
// `reversed`), to [0, limit).
std::vector<AxisCut> CutAxis(float start, float length, int first, int count, bool reversed, float limit) {
    if (start >= 0 && start + length <= limit) return {{start, length, first, count}};
    const float visibleStart = std::max(0.0F, start);
    const float visibleEnd = std::min(limit, start + length);
    if (visibleEnd <= visibleStart || count <= 0) return {};
    const float texel = length / static_cast<float>(count);
    // With start -25, length 100, 10 texels and limit 50, a texel is 10 pixels wide, from is 2 and
    // to is 8. The clamps absorb float rounding and keep at least one texel.
    const int from = std::clamp(static_cast<int>(std::floor((visibleStart - start) / texel)), 0, count - 1);
    const int to = std::clamp(static_cast<int>(std::ceil((visibleEnd - start) / texel)), from + 1, count);
    const auto textureIndex = [&](int screenIndex, int span) {
        // Reversed, the texel seen at screen index 2 of 10 is first + 7.
        return reversed ? first + count - screenIndex - span : first + screenIndex;
    };
    std::vector<AxisCut> cuts;
    if (to - from > SpriteGeometry::kSplitTexels) {
        // One cut on whole texels, so it may overhang the screen by less than a texel at either
        // end; the scale stays exact.
        cuts.push_back({start + static_cast<float>(from) * texel, static_cast<float>(to - from) * texel,
                        textureIndex(from, to - from), to - from});
        return cuts;
    }
    // One cut per texel, so its pixels can be trimmed to the screen without needing a fraction of
    // a texel: in the example above, texel 2 covers -5 to 5 and is cut to 0 to 5.
    for (int i = from; i < to; ++i) {
        const float a = std::max(visibleStart, start + static_cast<float>(i) * texel);
        const float b = std::min(visibleEnd, start + static_cast<float>(i + 1) * texel);
        if (b > a) cuts.push_back({a, b - a, textureIndex(i, 1), 1});
    }
    return cuts;
}

} // namespace

// The axes are cut separately and every row is paired with every column, so an axis with nothing
// visible yields no parts. The angle is not considered.
void SpriteGeometry::ClipToScreen(const ScreenPiece& piece, rt::Vec2 size, std::vector<ScreenPiece>& out) {
    const auto columns =
        CutAxis(piece.rect.x, piece.rect.width, piece.source.x, piece.source.width, piece.flipX, size.x);
    const auto rows =
        CutAxis(piece.rect.y, piece.rect.height, piece.source.y, piece.source.height, piece.flipY, size.y);
    for (const AxisCut& row : rows) {
        for (const AxisCut& column : columns) {
            ScreenPiece part = piece;
            part.rect = {column.start, row.start, column.length, row.length};
            part.source = {column.texel, row.texel, column.texels, row.texels};
            // Rebased to the part's own corner, so the pivot stays at the same screen point.
            part.pivot = {piece.rect.x + piece.pivot.x - column.start,
                          piece.rect.y + piece.pivot.y - row.start};
            out.push_back(part);
        }
    }
}

rt::Vec2 ViewMapping::ToScreen(rt::Vec2 world) const {
    return {(world.x - centre.x) * pixelsPerUnit + screenSize.x / 2,
            screenSize.y / 2 - (world.y - centre.y) * pixelsPerUnit};
}

ViewMapping ViewMapping::Of(const rt::Camera& camera) {
    const rt::Vec2Int screen = camera.GetRuntime().GetGraphics().ScreenSize();
    const float size = camera.OrthographicSize();
    ViewMapping view;
    view.centre = camera.Owner().Position().XY();
    view.screenSize = {static_cast<float>(screen.x), static_cast<float>(screen.y)};
    // The orthographic size is half the visible height: 600 pixels at size 5 give 60 pixels per
    // unit. A size of zero or less gives 0, which collapses pieces to nothing.
    view.pixelsPerUnit = size > 0 ? view.screenSize.y / (2 * size) : 0;
    return view;
}

bool ScreenPiece::Touches(rt::Vec2 size) const {
    if (angle == 0)
        return rect.x < size.x && rect.y < size.y && rect.x + rect.width > 0 && rect.y + rect.height > 0;
    // Turned about the pivot, the piece stays within the circle through its farthest corner.
    const float reachX = std::max(pivot.x, rect.width - pivot.x);
    const float reachY = std::max(pivot.y, rect.height - pivot.y);
    // The pivot may lie outside the piece: at -10 with width 20 the reach is 30. The circle can
    // let through a piece that is just off screen, but does not reject a visible one.
    const float reach = std::sqrt(reachX * reachX + reachY * reachY);
    const rt::Vec2 centre{rect.x + pivot.x, rect.y + pivot.y};
    return centre.x - reach < size.x && centre.y - reach < size.y && centre.x + reach > 0 &&
           centre.y + reach > 0;
}

void SpriteGeometry::Pieces(const rt::SpriteRenderer& renderer, std::vector<SpritePiece>& out) {
    const auto& sprite = renderer.GetSprite();
    if (!sprite) return;
    const rt::Vec2 size = renderer.DrawnSize();
    // The pivot is a fraction of the drawn size: 0.5, 0.5 on 4 x 2 puts the lower-left corner at
    // -2, -1.
    const rt::Vec2 origin{-sprite->Pivot().x * size.x, -sprite->Pivot().y * size.y};
    const size_t first = out.size();
    switch (renderer.GetDrawMode()) {
    case rt::DrawMode::Simple:
        SimplePieces(*sprite, origin, out);
        break;
    case rt::DrawMode::Sliced:
        SlicedPieces(*sprite, origin, size, out);
        break;
    case rt::DrawMode::Tiled:
        TiledPieces(*sprite, origin, size, out);
        break;
    }
    // A flip mirrors the whole drawing about the object's origin.
    for (size_t i = first; i < out.size(); ++i) {
        if (renderer.FlipX()) MirrorX(out[i]);
        if (renderer.FlipY()) MirrorY(out[i]);
    }
}

void SpriteGeometry::SimplePieces(const rt::Sprite& sprite, rt::Vec2 origin, std::vector<SpritePiece>& out) {
    const rt::Vec2 size = sprite.WorldSize();
    out.push_back({{origin.x, origin.y, size.x, size.y}, sprite.PixelRect()});
}

void SpriteGeometry::SlicedPieces(const rt::Sprite& sprite, rt::Vec2 origin, rt::Vec2 size,
                                  std::vector<SpritePiece>& out) {
    const rt::RectInt rect = sprite.PixelRect();
    const rt::SpriteBorder border = sprite.Border();
    const Bands columns =
        SliceAxis(origin.x, size.x, rect.x, rect.width, border.left, border.right, sprite.PixelsPerUnit());
    const Bands rows =
        SliceAxis(origin.y, size.y, rect.y, rect.height, border.bottom, border.top, sprite.PixelsPerUnit());
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const float width = columns.world[column + 1] - columns.world[column];
            const float height = rows.world[row + 1] - rows.world[row];
            const int texelWidth = columns.texels[column + 1] - columns.texels[column];
            const int texelHeight = rows.texels[row + 1] - rows.texels[row];
            // Without borders only the middle piece remains; borders that overlap in the texture
            // give a negative middle, dropped here too.
            if (width <= 0 || height <= 0 || texelWidth <= 0 || texelHeight <= 0) continue;
            out.push_back({{columns.world[column], rows.world[row], width, height},
                           {columns.texels[column], rows.texels[row], texelWidth, texelHeight}});
        }
    }
}

void SpriteGeometry::TiledPieces(const rt::Sprite& sprite, rt::Vec2 origin, rt::Vec2 size,
                                 std::vector<SpritePiece>& out) {
    const rt::Vec2 tile = sprite.WorldSize();
    const rt::RectInt rect = sprite.PixelRect();
    // A zero step would never advance the loops below.
    if (tile.x <= 0 || tile.y <= 0) return;
    int count = 0;
    // Tiles start at the lower-left corner; the last row and column show the lower-left part of the sprite.
    for (float y = 0; y < size.y && count < kMaxTiles; y += tile.y) {
        const float height = std::min(tile.y, size.y - y);
        // A row cut to half of a 16-texel tile shows 8 texels; a thin sliver still gets one, as an
        // empty source could not be drawn.
        const int texelHeight = std::max(1, static_cast<int>(Snap(rect.height * height / tile.y)));
        for (float x = 0; x < size.x && count < kMaxTiles; x += tile.x, ++count) {
            const float width = std::min(tile.x, size.x - x);
            const int texelWidth = std::max(1, static_cast<int>(Snap(rect.width * width / tile.x)));
            out.push_back(
                {{origin.x + x, origin.y + y, width, height}, {rect.x, rect.y, texelWidth, texelHeight}});
        }
    }
}

ScreenPiece SpriteGeometry::Place(const SpritePiece& piece, const ObjectPose& pose, const ViewMapping& view,
                                  int textureHeight) {
    SpritePiece local = piece;
    rt::Vec2 scale = pose.scale;
    // A negative scale becomes a mirror, so the widths and heights below stay positive.
    if (scale.x < 0) {
        MirrorX(local);
        scale.x = -scale.x;
    }
    if (scale.y < 0) {
        MirrorY(local);
        scale.y = -scale.y;
    }
    const float k = view.pixelsPerUnit;
    const rt::Vec2 origin = view.ToScreen(pose.position);
    float left = origin.x + local.local.x * scale.x * k;
    float right = origin.x + (local.local.x + local.local.width) * scale.x * k;
    float top = origin.y - (local.local.y + local.local.height) * scale.y * k;
    float bottom = origin.y - local.local.y * scale.y * k;
    // Edges are snapped, not sizes, so neighbours sharing an edge leave no gap or overlap: tiles
    // 10.4 pixels wide from 0 get edges 0, 10, 21, 31. Turned pieces keep their exact edges.
    if (pose.rotation == 0) {
        left = Snap(left);
        right = Snap(right);
        top = Snap(top);
        bottom = Snap(bottom);
    }
    ScreenPiece placed;
    placed.rect = {left, top, right - left, bottom - top};
    // Texel rows count from the bottom here and from the top in the result: rows 0 to 16 of a
    // 64-high texture start at 48.
    placed.source = {local.texels.x, textureHeight - local.texels.y - local.texels.height, local.texels.width,
                     local.texels.height};
    // Negated because SDL turns clockwise for positive angles.
    placed.angle = -pose.rotation;
    placed.pivot = {origin.x - left, origin.y - top};
    placed.flipX = local.flipX;
    placed.flipY = local.flipY;
    return placed;
}

} // namespace brixelo::platform
