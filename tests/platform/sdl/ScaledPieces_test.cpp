/*
 * Checks two decisions about drawing pieces scaled ahead of time: which rectangle in a picture's
 * middle is clear enough to skip, and which sizes are worth scaling at all. The first works on
 * alpha maps from Ring, the second on plain widths and heights measured against the screen.
 */
#include "platform/sdl/ScaledPieces.h"

#include <gtest/gtest.h>
#include <vector>

namespace brixelo::platform {
namespace {

constexpr int kSide = 64;

// A picture transparent inside a circle of `radius` around its middle, darkened outside.
std::vector<uint8_t> Ring(int radius) {
    std::vector<uint8_t> alpha(kSide * kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const int dx = x - kSide / 2;
            const int dy = y - kSide / 2;
            // The comparison is strict, so a radius of 0 leaves even the middle pixel dark and
            // nothing is clear.
            alpha[y * kSide + x] = dx * dx + dy * dy < radius * radius ? 0 : 40;
        }
    return alpha;
}

TEST(ScaledPiecesTest, TheClearMiddleIsTransparentAndLargeOrNone) {
    const rt::RectInt clear = ScaledPieces::ClearMiddle(Ring(28), kSide, kSide);
    // The largest square inside the circle covers 2 r² = 1568 pixels.
    ASSERT_GT(clear.width * clear.height, 1568 * 3 / 4);
    // The size alone would not prove the rectangle right, so each pixel inside it is looked up;
    // its right and bottom edges are exclusive.
    const std::vector<uint8_t> ring = Ring(28);
    for (int y = clear.y; y < clear.y + clear.height; ++y)
        for (int x = clear.x; x < clear.x + clear.width; ++x)
            ASSERT_EQ(ring[y * kSide + x], 0) << x << "," << y;

    EXPECT_EQ(ScaledPieces::ClearMiddle(Ring(0), kSide, kSide), rt::RectInt{}) << "nothing clear";
    // A radius of 6 leaves room for a square of only about 2 * 36 = 72 pixels.
    EXPECT_EQ(ScaledPieces::ClearMiddle(Ring(6), kSide, kSide), rt::RectInt{}) << "too small to be worth it";
}

TEST(ScaledPiecesTest, OnlyTilesAndOverlaysAreScaledAhead) {
    const rt::Vec2 screen{1280, 720};
    EXPECT_TRUE(ScaledPieces::Suits(64, 64, screen));
    EXPECT_TRUE(ScaledPieces::Suits(1288, 720, screen)) << "the vignette, a little wider than the screen";
    EXPECT_FALSE(ScaledPieces::Suits(410, 280, screen)) << "a window's panel is drawn as it is";
    EXPECT_FALSE(ScaledPieces::Suits(4000, 4000, screen)) << "larger than the cache allows";
    EXPECT_FALSE(ScaledPieces::Suits(0, 10, screen));
}

} // namespace
} // namespace brixelo::platform
