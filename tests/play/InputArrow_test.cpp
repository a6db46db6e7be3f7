/*
 * Feeds movement requests straight into an InputArrow and reads back the pose and opacity that
 * result. The arrow's own object carries the rotation while a child object carries the sprite, so
 * a request can turn the one and slide or fade the other. No frames are stepped here: the checks
 * rely on OnMove taking effect at once.
 */
#include "platform/headless/HeadlessDriver.h"
#include "play/InputArrow.h"
#include "runtime/GameObject.h"
#include "runtime/SpriteRenderer.h"
#include "support/CaseNames.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace brixelo {
namespace {

using brixelo::test::PrintTo;

using rt::Vec2;

class InputArrowTest : public testing::Test {
protected:
    InputArrowTest() {
        rt::GameObject& object = driver.Runtime().CreateObject("arrow");
        arrow = &object.AddComponent<InputArrow>();
        picture = &object.CreateChild("picture").AddComponent<rt::SpriteRenderer>();
        arrow->SetSpriteRenderer(picture);
    }
    float Alpha() const { return picture->GetColor().a; }

    // Declared ahead of driver, which is built from its path and is torn down before it.
    test::TempDir dir;
    platform::HeadlessDriver driver{dir.Path()};
    InputArrow* arrow = nullptr;
    rt::SpriteRenderer* picture = nullptr;
};

TEST_F(InputArrowTest, StartsInvisible) {
    EXPECT_EQ(picture->GetColor(), rt::Color::White().WithAlpha(0));
}

struct ArrowCase {
    const char* name;
    bool displayRawDirection;
    Vec2 direction;
    Vec2 raw;
    float percentage;
    float rotation;
    float pictureX;
    float alpha;
};

class ArrowMoveTest : public InputArrowTest, public testing::WithParamInterface<ArrowCase> {};

TEST_P(ArrowMoveTest, ShowsTheRequest) {
    const ArrowCase& c = GetParam();
    arrow->Owner().SetRotation(10);
    arrow->SetDisplayRawDirection(c.displayRawDirection);
    arrow->OnMove(c.direction, c.raw, c.percentage);
    EXPECT_NEAR(arrow->Owner().Rotation(), c.rotation, 1e-3F) << c.name;
    EXPECT_NEAR(picture->Owner().LocalPosition().x, c.pictureX, 1e-6F) << c.name;
    EXPECT_NEAR(Alpha(), c.alpha, 1e-6F) << c.name;
}

// The rotation is the angle of the vector that displayRawDirection picks: {0.6, 0.8} gives
// atan2(0.8, 0.6) = 53.13 degrees, {0, 1} gives 90. The percentage sets both offset and alpha,
// with -0.2 held at 0. A result of 10 means that the starting rotation was kept.
INSTANTIATE_TEST_SUITE_P(
    Requests, ArrowMoveTest,
    testing::Values(
        ArrowCase{"four-way up", false, {0, 1}, {0.6F, 0.8F}, 0.5F, 90, 0.5F, 0.5F},
        ArrowCase{"raw direction", true, {0, 1}, {0.6F, 0.8F}, 0.5F, 53.1301F, 0.5F, 0.5F},
        ArrowCase{"left, full", false, {-1, 0}, {-1, 0}, 1, 180, 1, 1},
        ArrowCase{"near-diagonal below zero keeps its turn", false, {0, -1}, {0.7F, -0.7F}, -0.2F, 10, 0, 0},
        ArrowCase{"zero request hides", false, {0, 0}, {1, 0}, 0.7F, 10, 0, 0}),
    test::CaseName<ArrowCase>);

TEST_F(InputArrowTest, HidesAgainWhenTheRequestReturnsToZero) {
    arrow->OnMove({1, 0}, {1, 0}, 0.8F);
    EXPECT_FLOAT_EQ(Alpha(), 0.8F);
    arrow->OnMove({}, {}, 0);
    EXPECT_EQ(Alpha(), 0);
    EXPECT_FLOAT_EQ(picture->Owner().LocalPosition().x, 0.8F); // only faded, not moved
}

// After the Destroy the checks read the arrow alone, as the fixture's picture pointer refers to a
// destroyed object.
TEST_F(InputArrowTest, ADestroyedPictureIsLeftAlone) {
    picture->Owner().Destroy();
    arrow->OnMove({1, 0}, {1, 0}, 1);
    arrow->OnMove({}, {}, 0);
    EXPECT_FLOAT_EQ(arrow->Owner().Rotation(), 0);
}

} // namespace
} // namespace brixelo
