/*
 * Checks the vector arithmetic that turns free positions into cells and directions, and the
 * conversion between Direction numbers and unit steps. The cases cluster around ties, signs and
 * values just off a whole number, where one way of rounding differs from another.
 */
#include "engine/VectorExtentions.h"
#include "runtime/Direction.h"

#include <gtest/gtest.h>

namespace brixelo {
namespace {

using rt::Vec2;

struct VectorCase {
    Vec2 in;
    Vec2 out;
};

TEST(VectorExtentionsTest, ToIntRoundsEachComponentUp) {
    // There is no tolerance: 3.0000002 is the next float above 3 and already gives 4. Negative
    // values also go up, so -2.5 becomes -2.
    const VectorCase cases[] = {
        {{-0.99F, 3.0F}, {0, 3}},  {{3.0000002F, -2}, {4, -2}}, {{-0.5F, 0}, {0, 0}},
        {{2.01F, -2.5F}, {3, -2}}, {{2.2F, 3}, {3, 3}},         {{-41, 41}, {-41, 41}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VectorExtentions::ToInt(c.in), c.out) << c.in.x << ", " << c.in.y;
}

TEST(VectorExtentionsTest, TruncateGoesTowardZero) {
    EXPECT_FLOAT_EQ(VectorExtentions::Truncate(0.999F, 2), 0.99F);
    // Rounding down would give -1 here, so the sign matters: digits are cut off towards zero on
    // both sides.
    EXPECT_FLOAT_EQ(VectorExtentions::Truncate(-0.999F, 2), -0.99F);
    EXPECT_FLOAT_EQ(VectorExtentions::Truncate(1.239F, 2), 1.23F);
    EXPECT_FLOAT_EQ(VectorExtentions::Truncate(-1.239F, 2), -1.23F);
    EXPECT_FLOAT_EQ(VectorExtentions::Truncate(7.5F, 0), 7.0F);
    EXPECT_EQ(VectorExtentions::Truncate(Vec2{2.999F, -3.001F}), (Vec2{2.99F, -3.0F}));
}

TEST(VectorExtentionsTest, TruncateKeepsWholeNumbersWhole) {
    // Explosion cells pass through Truncate and must stay on their grid keys.
    for (int v = -45; v <= 45; ++v)
        EXPECT_EQ(VectorExtentions::Truncate(static_cast<float>(v), 2), static_cast<float>(v));
}

TEST(VectorExtentionsTest, RoundSendsHalvesToEven) {
    // 0.125 and 0.375 are exact in binary, so both are true halves: 12.5 hundredths go to 12 and
    // 37.5 to 38.
    EXPECT_EQ(VectorExtentions::Round(Vec2{0.125F, -0.375F}), (Vec2{0.12F, -0.38F}));
    EXPECT_EQ(VectorExtentions::Round(Vec2{1.006F, 2}), (Vec2{1.01F, 2}));
}

TEST(VectorExtentionsTest, FlipSwapsTheAxes) {
    EXPECT_EQ(VectorExtentions::Flip(rt::Vec2Int{3, -7}), (rt::Vec2Int{-7, 3}));
}

TEST(VectorExtentionsTest, RotateTurnsCounterClockwise) {
    const Vec2 r = VectorExtentions::Rotate({1, 0}, 90);
    // The cosine of a right angle does not come out as exactly zero in floating point, hence the
    // small margin.
    EXPECT_NEAR(r.x, 0, 1e-6);
    EXPECT_NEAR(r.y, 1, 1e-6);
}

TEST(VectorExtentionsTest, Make4DirectionalPicksTheDominantAxis) {
    // Equal components go to the vertical axis, so (0.7, -0.7) gives (0, -1). A length as small as
    // 1e-6 counts as no direction.
    const VectorCase cases[] = {
        {{0.7F, -0.7F}, {0, -1}}, {{0.8F, 0.6F}, {1, 0}}, {{0, 0}, {0, 0}},    {{1e-6F, 0}, {0, 0}},
        {{-3, 1}, {-1, 0}},       {{0.2F, 5}, {0, 1}},    {{-1, -1}, {0, -1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VectorExtentions::Make4Directional(c.in), c.out) << c.in.x << ", " << c.in.y;
}

TEST(DirectionTest, FromVectorTestsExactValuesXFirst) {
    // Only a component of exactly 1 or -1 matches, and x is asked before y: (1, 1) gives 0, but
    // (0.5, -1) falls through to y and gives 3. Without a match the number is -1.
    const std::pair<Vec2, int32_t> cases[] = {
        {{1, 0}, 0},     {{0, 1}, 1}, {{-1, 0}, 2}, {{0, -1}, 3},    {{0, 0}, -1},
        {{0.5F, 0}, -1}, {{1, 1}, 0}, {{-1, 1}, 2}, {{0.5F, -1}, 3}, {{2, 2}, -1},
    };
    for (const auto& [v, expected] : cases)
        EXPECT_EQ(Direction(v).direction, expected) << v.x << ", " << v.y;
}

TEST(DirectionTest, ToVectorGivesUnitStepsOrZero) {
    // Numbers outside 0 to 3 give the zero vector, so "no direction" can be added to a position
    // without effect.
    const std::pair<int32_t, Vec2> cases[] = {
        {0, {1, 0}}, {1, {0, 1}}, {2, {-1, 0}}, {3, {0, -1}}, {-1, {0, 0}}, {7, {0, 0}},
    };
    for (const auto& [d, expected] : cases)
        EXPECT_EQ(static_cast<Vec2>(Direction(d)), expected) << d;
}

TEST(DirectionTest, RoundTripsTheFourSteps) {
    for (int32_t d = 0; d < 4; ++d)
        EXPECT_EQ(Direction(static_cast<Vec2>(Direction(d))).direction, d);
}

} // namespace
} // namespace brixelo
