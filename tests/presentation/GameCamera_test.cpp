/*
 * Checks how the camera shakes, follows its target and decides whether a point is on screen. Shake
 * requests are static and add to one running total; a step wears that total down, moves the camera
 * toward its target and adds the shake offset to its position. The tests therefore choose frame
 * lengths on purpose: long ones to clear a shake or finish a follow, short ones to measure a
 * single step. The bounds are tested with the camera alone, with a screen layout present, and with
 * no camera at all.
 */
#include "presentation/GameCamera.h"
#include "presentation/PresentationWorld.h"
#include "presentation/ScreenManager.h"
#include "runtime/Camera.h"

#include <cmath>
#include <gtest/gtest.h>

namespace brixelo {
namespace {

using test::PresentationWorld;

class GameCameraTest : public ::testing::Test {
protected:
    GameCameraTest() {
        world.Runtime().GetGraphics().SetScreenSize({1000, 500});
        rt::GameObject& object = world.Object("Camera");
        object.SetPosition({0, 0, -10});
        object.AddComponent<rt::Camera>().SetOrthographicSize(5);
        camera = &object.AddComponent<GameCamera>();
        target = &world.Object("Target");
        // The target starts at the camera's own x and y, so following adds no movement until a
        // test moves it.
        camera->target = rt::HandleOf(target);
        world.Step(1, 0);
    }

    PresentationWorld world;
    GameCamera* camera = nullptr;
    rt::GameObject* target = nullptr;
};

// One hard request adds 0.3, a low one 0.1 and a minimal one 0.05. Three hard requests would make
// 0.9 and are held at 0.5.
TEST_F(GameCameraTest, ShakeRequestsAddUpToAtMostHalfAUnit) {
    struct Case {
        void (*request)();
        int times;
        float total;
    };
    const Case cases[] = {{&GameCamera::ShakeHard, 1, 0.3F},
                          {&GameCamera::ShakeLow, 2, 0.2F},
                          {&GameCamera::ShakeMinimal, 3, 0.15F},
                          {&GameCamera::ShakeHard, 3, 0.5F}};
    for (const Case& c : cases) {
        world.Step(1, 1); // a long frame lets any earlier shake die away
        for (int i = 0; i < c.times; ++i)
            c.request();
        EXPECT_FLOAT_EQ(camera->TotalShake(), c.total) << c.times;
    }
}

TEST_F(GameCameraTest, FollowsTheTargetInTheLateFrame) {
    // Moved by per-frame work subscribed after the camera's own step: only a late step sees it this frame.
    rt::Subscription mover = world.Runtime().GetStreams().EveryFrame([this] {
        target->SetPosition({10, 4, 3});
    });
    world.Step(1, 0.02);
    const rt::Vec3 at = camera->Owner().Position();
    EXPECT_FLOAT_EQ(at.x, 10 * 0.02F * 2.5F);
    EXPECT_FLOAT_EQ(at.y, 4 * 0.02F * 2.5F);
    EXPECT_FLOAT_EQ(at.z, -10) << "the camera keeps its own depth";
    world.Step(1, 1);
    EXPECT_EQ(camera->Owner().Position(), (rt::Vec3{10, 4, -10})) << "a long frame does not overshoot";
}

TEST_F(GameCameraTest, ShakeFollowsTheScreenShakeSetting) {
    struct Case {
        bool enabled;
        float remaining;
    };
    const Case cases[] = {{true, 0.3F - 2 * 0.02F}, {false, 0}};
    for (const Case& c : cases) {
        // Connected anew on each pass, because the function refers to that pass's case.
        PresentationSettings::Connect({.screenShake = [&] { return c.enabled; }});
        world.Step(1, 1);
        // The previous pass may have left an offset on the position, so it is put back before the
        // shake is measured.
        camera->Owner().SetPosition({0, 0, -10});
        GameCamera::ShakeHard();
        world.Step(1, 0.02);
        // One frame of 0.02 s wears 0.04 off the 0.3, leaving 0.26. With the setting off the total
        // drops to zero at once.
        EXPECT_FLOAT_EQ(camera->TotalShake(), c.remaining) << c.enabled;
        const rt::Vec3 shake = camera->Shake();
        EXPECT_EQ(shake.z, 0);
        EXPECT_LE(std::abs(shake.x), 0.3F);
        EXPECT_LE(std::abs(shake.y), 0.3F);
        // The two axes are tested together: a shake must move at least one of them, and no
        // movement is allowed when the setting is off.
        EXPECT_EQ(shake.x != 0 || shake.y != 0, c.enabled) << c.enabled;
        EXPECT_FLOAT_EQ(camera->Owner().Position().x, shake.x) << "the offset lands on the position";
    }
}

// Ten frames of 0.01 s remove 0.2, leaving 0.1. The next ten would remove more than is left, so
// the total stops at exactly zero and the offset goes with it.
TEST_F(GameCameraTest, AShakeDecaysAtTwoUnitsASecond) {
    GameCamera::ShakeHard();
    world.Step(10, 0.01);
    EXPECT_NEAR(camera->TotalShake(), 0.1F, 1e-5);
    world.Step(10, 0.01);
    EXPECT_EQ(camera->TotalShake(), 0);
    EXPECT_EQ(camera->Shake(), rt::Vec3());
}

// The edges themselves count as outside: 9.9 is in, 10 is out, and so is -5 below.
TEST_F(GameCameraTest, ScreenBoundsAreTheVisibleAreaAroundTheCamera) {
    // A 1000 × 500 screen at orthographic size 5 shows 10 units to either side and 5 above and below.
    struct Case {
        rt::Vec2 position;
        bool inside;
    };
    const Case cases[] = {{{0, 0}, true},   {{9.9F, 4.9F}, true}, {{10, 0}, false},
                          {{0, -5}, false}, {{-9.9F, 0}, true},   {{30, 0}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(GameCamera::IsInScreenBounds(c.position), c.inside) << c.position.x << "," << c.position.y;
    camera->Owner().SetPosition({20, 0, -10});
    // With the camera at x = 20 the view runs from 10 to 30, so 25 is now inside although it was
    // beyond the old edge.
    EXPECT_TRUE(GameCamera::IsInScreenBounds({25, 0})) << "measured around where the camera is";
}

TEST_F(GameCameraTest, ScreenBoundsUseTheScreenLayoutWhenThereIsOne) {
    world.Object("Screen").AddComponent<ScreenManager>();
    // The layout measures 0.99 of the camera's width: 9.9 units to either side instead of 10.
    EXPECT_FALSE(GameCamera::IsInScreenBounds({9.95F, 0}));
    // The two points lie 0.05 to either side of the layout's edge; by the camera's own width both
    // would be inside.
    EXPECT_TRUE(GameCamera::IsInScreenBounds({9.85F, 0}));
}

TEST(GameCameraWithoutInstance, AnswersOffScreen) {
    // This world has no camera. The query answers false, and the shake request that follows passes
    // if it simply returns.
    PresentationWorld world;
    EXPECT_FALSE(GameCamera::IsInScreenBounds({0, 0}));
    GameCamera::ShakeHard();
}

} // namespace
} // namespace brixelo
