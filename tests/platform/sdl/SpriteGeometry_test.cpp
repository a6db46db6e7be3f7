/*
 * Follows a sprite from its renderer to pixels in three steps that are tested apart. Pieces cuts a
 * drawing into rectangles in object units, paired with texel rectangles; Place carries one such
 * piece through an object's position, scale and rotation and a view onto the screen; ClipToScreen
 * cuts a placed piece down to what the screen shows. Object space, the world and the sprite's
 * texels count y upwards, while placed rectangles and their source rows count it downwards. The
 * inputs of the later steps are written by hand, so they do not depend on the earlier ones.
 */
#include "platform/sdl/SpriteGeometry.h"
#include "runtime/Sprite.h"
#include "runtime/SpriteRenderer.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace brixelo::platform {
namespace {

using rt::DrawMode;
using rt::Rect;
using rt::RectInt;
using rt::Vec2;

auto Texture() {
    return std::make_shared<rt::Texture>("atlas", 64, 64);
}

// Starts from an empty vector, so the sizes checked below count the pieces of this one renderer.
std::vector<SpritePiece> PiecesOf(const rt::SpriteRenderer& renderer) {
    std::vector<SpritePiece> pieces;
    SpriteGeometry::Pieces(renderer, pieces);
    return pieces;
}

TEST(SpriteGeometryTest, SimpleDrawingSitsOnItsPivot) {
    // 32 x 16 texels at 16 per unit is 2 x 1 units; the pivot a quarter from the left, at the bottom.
    auto sprite = std::make_shared<rt::Sprite>("s", Texture(), RectInt{8, 16, 32, 16}, Vec2{0.25F, 0}, 16);
    rt::SpriteRenderer renderer(sprite);
    const auto pieces = PiecesOf(renderer);
    ASSERT_EQ(pieces.size(), 1U);
    // A quarter of the 2 units is 0.5, so the drawing runs from -0.5 to 1.5 across; the pivot's
    // height of 0 leaves its bottom edge on the origin.
    EXPECT_EQ(pieces[0].local, (Rect{-0.5F, 0, 2, 1}));
    EXPECT_EQ(pieces[0].texels, (RectInt{8, 16, 32, 16}));
    EXPECT_FALSE(pieces[0].flipX);
}

TEST(SpriteGeometryTest, FlipsMirrorTheDrawingAboutTheObjectsOrigin) {
    auto sprite = std::make_shared<rt::Sprite>("s", Texture(), RectInt{0, 0, 32, 16}, Vec2{0.25F, 0}, 16);
    rt::SpriteRenderer renderer(sprite);
    renderer.SetFlipX(true);
    renderer.SetFlipY(true);
    const auto pieces = PiecesOf(renderer);
    ASSERT_EQ(pieces.size(), 1U);
    // Unflipped, the drawing covers -0.5 to 1.5 by 0 to 1. Negating both ranges gives -1.5 to 0.5
    // by -1 to 0, so the rectangle moves and keeps its positive size; the flags carry the
    // mirroring of the picture itself.
    EXPECT_EQ(pieces[0].local, (Rect{-1.5F, -1, 2, 1}));
    EXPECT_TRUE(pieces[0].flipX);
    EXPECT_TRUE(pieces[0].flipY);
}

TEST(SpriteGeometryTest, SlicedDrawingKeepsItsBordersAndStretchesTheMiddle) {
    // 16 x 16 texels at 16 per unit, borders of 4 texels (a quarter unit) left and right, 2 at the bottom.
    auto sprite = std::make_shared<rt::Sprite>("s", Texture(), RectInt{0, 0, 16, 16}, Vec2{0, 0}, 16,
                                               rt::SpriteBorder{4, 2, 4, 0});
    rt::SpriteRenderer renderer(sprite);
    renderer.SetDrawMode(DrawMode::Sliced);
    // The size replaces the sprite's own 1 x 1 units: the middle column gets 3 - 2 * 0.25 = 2.5
    // units and the upper row 2 - 0.125 = 1.875.
    renderer.SetSize({3, 2});
    const auto pieces = PiecesOf(renderer);
    // No top border: two rows of three.
    ASSERT_EQ(pieces.size(), 6U);
    // Pieces come row by row from the bottom and left to right within a row, so index 1 is the
    // bottom middle and index 5 the right end of the upper row.
    EXPECT_EQ(pieces[0].local, (Rect{0, 0, 0.25F, 0.125F}));
    EXPECT_EQ(pieces[0].texels, (RectInt{0, 0, 4, 2}));
    EXPECT_EQ(pieces[1].local, (Rect{0.25F, 0, 2.5F, 0.125F}));
    EXPECT_EQ(pieces[1].texels, (RectInt{4, 0, 8, 2}));
    EXPECT_EQ(pieces[5].local, (Rect{2.75F, 0.125F, 0.25F, 1.875F}));
    EXPECT_EQ(pieces[5].texels, (RectInt{12, 2, 4, 14}));
}

TEST(SpriteGeometryTest, SlicedBordersShrinkTogetherWhenTheSizeIsTooSmall) {
    auto sprite = std::make_shared<rt::Sprite>("s", Texture(), RectInt{0, 0, 16, 16}, Vec2{0, 0}, 16,
                                               rt::SpriteBorder{4, 0, 12, 0});
    rt::SpriteRenderer renderer(sprite);
    renderer.SetDrawMode(DrawMode::Sliced);
    // The borders want 4 / 16 + 12 / 16 = 1 unit but get 0.5, so both are halved to 0.125 and
    // 0.375. Their texels are squeezed, not cut: the right border still shows its 12.
    renderer.SetSize({0.5F, 1});
    const auto pieces = PiecesOf(renderer);
    // The middle band has no texels left; the borders split the half unit 1 : 3.
    ASSERT_EQ(pieces.size(), 2U);
    EXPECT_EQ(pieces[0].local, (Rect{0, 0, 0.125F, 1}));
    EXPECT_EQ(pieces[1].local, (Rect{0.125F, 0, 0.375F, 1}));
    EXPECT_EQ(pieces[1].texels, (RectInt{4, 0, 12, 16}));
}

TEST(SpriteGeometryTest, TiledDrawingRepeatsAndCutsTheLastRowAndColumn) {
    auto sprite = std::make_shared<rt::Sprite>("s", Texture(), RectInt{16, 0, 16, 16}, Vec2{0.5F, 0.5F}, 16);
    rt::SpriteRenderer renderer(sprite);
    renderer.SetDrawMode(DrawMode::Tiled);
    // Tiles are 1 unit wide and start at -2.5 / 2 = -1.25. Two fit whole and the third has half a
    // unit left, so it takes 8 of the 16 texels. The height is one whole tile, which leaves a
    // single row.
    renderer.SetSize({2.5F, 1});
    const auto pieces = PiecesOf(renderer);
    ASSERT_EQ(pieces.size(), 3U);
    EXPECT_EQ(pieces[0].local, (Rect{-1.25F, -0.5F, 1, 1}));
    EXPECT_EQ(pieces[1].local, (Rect{-0.25F, -0.5F, 1, 1}));
    EXPECT_EQ(pieces[2].local, (Rect{0.75F, -0.5F, 0.5F, 1}));
    EXPECT_EQ(pieces[2].texels, (RectInt{16, 0, 8, 16}));
}

TEST(SpriteGeometryTest, TiledDrawingStopsAtTheTileLimit) {
    // One texel at 1000 per unit is a tile of 0.001 units, so filling the size would take a
    // million tiles each way. The limit bounds the work and the memory, and the drawing is filled
    // exactly up to it.
    auto sprite = std::make_shared<rt::Sprite>("s", Texture(), RectInt{0, 0, 1, 1}, Vec2{0, 0}, 1000);
    rt::SpriteRenderer renderer(sprite);
    renderer.SetDrawMode(DrawMode::Tiled);
    renderer.SetSize({1000, 1000});
    EXPECT_EQ(PiecesOf(renderer).size(), static_cast<size_t>(SpriteGeometry::kMaxTiles));
}

// World point (10, 20) falls on the screen's middle, (400, 300), at 50 pixels per unit.
const ViewMapping kView{{10, 20}, {800, 600}, 50};

TEST(SpriteGeometryTest, PlacementMapsWorldToScreenWithYDownAndTexelsTopDown) {
    // The texels start 48 rows up in a texture 64 high, so counted from the top they begin at row
    // 64 - (48 + 16) = 0.
    const SpritePiece piece{{-0.5F, -0.5F, 1, 1}, {0, 48, 16, 16}};
    const ScreenPiece placed = SpriteGeometry::Place(piece, {{11, 21}, {1, 1}, 0}, kView, 64);
    // One unit right of and above the centre is 50 pixels right of and above (400, 300).
    EXPECT_EQ(placed.rect, (Rect{425, 225, 50, 50}));
    // The top row of texels in the model is the first row for the renderer.
    EXPECT_EQ(placed.source, (RectInt{0, 0, 16, 16}));
    // The pivot is the object's origin measured from the rectangle's top left corner, here the
    // middle of a 50 pixel square.
    EXPECT_EQ(placed.pivot, (Vec2{25, 25}));
}

TEST(SpriteGeometryTest, NeighbouringTilesShareTheirEdgesAtAnyZoom) {
    // About 13.01 pixels per unit puts tile edges between whole pixels, where rounding could part
    // them.
    const ViewMapping view{{0, 0}, {1920, 1080}, 1080.0F / 83};
    const SpritePiece piece{{-0.5F, -0.5F, 1, 1}, {0, 0, 16, 16}};
    for (int x = -41; x < 41; ++x) {
        const auto left = SpriteGeometry::Place(piece, {{x + 0.5F, 0.5F}, {1, 1}, 0}, view, 64);
        const auto right = SpriteGeometry::Place(piece, {{x + 1.5F, 0.5F}, {1, 1}, 0}, view, 64);
        // Compared without tolerance: the shared edge must come out as the same float from either
        // tile, or a seam could show between them.
        ASSERT_EQ(left.rect.x + left.rect.width, right.rect.x) << "between columns " << x << " and " << x + 1;
    }
}

TEST(SpriteGeometryTest, NegativeScaleFlipsAndRotationTurnsAboutTheOrigin) {
    const SpritePiece piece{{0, 0, 2, 1}, {0, 0, 32, 16}};
    const ScreenPiece mirrored = SpriteGeometry::Place(piece, {{10, 20}, {-1, 1}, 0}, kView, 64);
    // Scaled by -1, the piece covers world x 8 to 10 instead of 10 to 12, which is 300 to 400 on
    // the screen.
    EXPECT_EQ(mirrored.rect, (Rect{300, 250, 100, 50}));
    EXPECT_TRUE(mirrored.flipX);
    const ScreenPiece turned = SpriteGeometry::Place(piece, {{10, 20}, {1, 2}, 90}, kView, 64);
    // Counter-clockwise in the world is clockwise -90 degrees on screen, about the object's origin.
    EXPECT_FLOAT_EQ(turned.angle, -90);
    // The rectangle is given before the turn: 2 x 2 units after scaling, standing on (400, 300).
    // Its pivot (0, 100) is that same point, about which the angle is then applied.
    EXPECT_EQ(turned.rect, (Rect{400, 200, 100, 100}));
    EXPECT_EQ(turned.pivot, (Vec2{0, 100}));
}

TEST(SpriteGeometryTest, OnlyPiecesReachingTheScreenAreDrawn) {
    struct Case {
        Rect rect;
        float angle;
        bool touches;
    };
    const Case cases[] = {
        {{10, 10, 20, 20}, 0, true},     {{-20, 10, 20, 20}, 0, false}, {{-19, 10, 20, 20}, 0, true},
        {{100, 10, 20, 20}, 0, false},   {{10, 80, 20, 20}, 0, false},  {{-25, 10, 20, 20}, 45, true},
        {{-40, -40, 10, 10}, 45, false},
    };
    for (const Case& c : cases) {
        ScreenPiece piece;
        piece.rect = c.rect;
        piece.angle = c.angle;
        // The pivot is the middle of the right edge. In the first 45 degree case it lies at (-5,
        // 20), and the corners 10 pixels above and below it swing about 7 pixels sideways, so one
        // reaches x = 2 although the unturned rectangle ends at -5. Edges that merely meet the
        // screen's border do not count.
        piece.pivot = {c.rect.width, c.rect.height / 2};
        EXPECT_EQ(piece.Touches({100, 80}), c.touches) << c.rect.x << "," << c.rect.y << " at " << c.angle;
    }
}

std::vector<ScreenPiece> Clip(Rect rect, RectInt source, bool flipX = false) {
    ScreenPiece piece;
    piece.rect = rect;
    piece.source = source;
    piece.flipX = flipX;
    std::vector<ScreenPiece> parts;
    SpriteGeometry::ClipToScreen(piece, {1280, 720}, parts);
    return parts;
}

TEST(SpriteGeometryTest, ClippingKeepsAPieceOnTheScreenWhole) {
    const auto parts = Clip({10, 20, 30, 40}, {0, 0, 16, 16});
    ASSERT_EQ(parts.size(), 1U);
    EXPECT_EQ(parts[0].rect, (Rect{10, 20, 30, 40}));
    EXPECT_EQ(parts[0].source, (RectInt{0, 0, 16, 16}));
    // A piece that begins at the first column past the screen yields no parts at all.
    EXPECT_TRUE(Clip({1280, 0, 30, 40}, {0, 0, 16, 16}).empty());
}

TEST(SpriteGeometryTest, AnOverlayOfOneTexelShrinksToTheScreen) {
    // The piece reaches from -35000 to 37000 both ways and so covers the screen. A single texel
    // looks the same wherever it is cut, so the rectangle can shrink while the source stays.
    const auto parts = Clip({-35000, -35000, 72000, 72000}, {3, 5, 1, 1});
    ASSERT_EQ(parts.size(), 1U);
    EXPECT_EQ(parts[0].rect, (Rect{0, 0, 1280, 720}));
    EXPECT_EQ(parts[0].source, (RectInt{3, 5, 1, 1}));
}

TEST(SpriteGeometryTest, LargeTexelsAreCutOneByOneInTheirOrder) {
    // Two texels of 1000 pixels each, from x = -500; the screen shows the right half of the first and
    // most of the second. Mirrored, the texture's second texel comes first.
    for (const bool flip : {false, true}) {
        // The texels meet at -500 + 1000 = 500, so the parts are 500 and 1280 - 500 = 780 pixels
        // wide. Mirroring swaps the sources but not the rectangles.
        const auto parts = Clip({-500, 0, 2000, 100}, {10, 0, 2, 8}, flip);
        ASSERT_EQ(parts.size(), 2U);
        EXPECT_EQ(parts[0].rect, (Rect{0, 0, 500, 100}));
        EXPECT_EQ(parts[0].source, (RectInt{flip ? 11 : 10, 0, 1, 8}));
        EXPECT_EQ(parts[1].rect, (Rect{500, 0, 780, 100}));
        EXPECT_EQ(parts[1].source, (RectInt{flip ? 10 : 11, 0, 1, 8}));
    }
}

TEST(SpriteGeometryTest, SmallTexelsAreCutAtTheEdgesOfTheVisibleOnes) {
    // 1000 texels of two pixels each from x = -40: texels 20 to 659 show, 340 to 979 when mirrored.
    for (const bool flip : {false, true}) {
        // 40 pixels off the left hide 20 texels and 1280 pixels show 640. Mirrored, the hidden 20
        // are the last ones, so the source starts at 1000 - 20 - 640 = 340.
        const auto parts = Clip({-40, 0, 2000, 100}, {0, 0, 1000, 8}, flip);
        ASSERT_EQ(parts.size(), 1U);
        EXPECT_EQ(parts[0].rect, (Rect{0, 0, 1280, 100}));
        EXPECT_EQ(parts[0].source, (RectInt{flip ? 340 : 20, 0, 640, 8}));
    }
}

} // namespace
} // namespace brixelo::platform
