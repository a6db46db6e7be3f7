// The menus' decorations: the background's endless pass, and the pooled pictures falling in front of it.
#include "platform/headless/HeadlessDriver.h"
#include "presentation/FallingObjects.h"
#include "presentation/ScrollingBackground.h"
#include "runtime/Camera.h"
#include "runtime/GameObject.h"
#include "runtime/SpriteRenderer.h"
#include "support/TempDir.h"

#include <cmath>
#include <gtest/gtest.h>

namespace brixelo {
namespace {

// The 1280 × 720 screen fixes the camera's aspect ratio, on which the left and right edges of the
// falling area depend.
class DecorationsTest : public ::testing::Test {
protected:
    DecorationsTest() { driver.Runtime().GetGraphics().SetScreenSize({1280, 720}); }
    // Runs whole frames of 0.02 s. The quotient is rounded because a division such as 0.6 / 0.02
    // can land just under a whole number, and cutting it off would lose a frame.
    void Seconds(double seconds) { driver.Step(static_cast<int>(std::lround(seconds / 0.02)), 0.02); }

    // Must stay above the driver: members are built in order and destroyed in reverse, so the
    // directory exists before the driver gets its path and outlives it.
    test::TempDir dir;
    platform::HeadlessDriver driver{dir.Path()};
};

// A pass covers 5 units in 10 s. At 1 s the object is at 0.5, at 9.5 s at 4.75 with no pass
// finished, and at 10.1 s one pass is done and the next has barely begun. The 0.02 tolerance
// covers two frames of travel at 0.01 units each.
TEST_F(DecorationsTest, BackgroundSlidesItsDirectionPerPassThenStartsAgain) {
    rt::GameObject& object = driver.Runtime().CreateObject("Background");
    auto& background = object.AddComponent<ScrollingBackground>(rt::Vec2{0, 5}, 10.0F, nullptr);
    int passes = 0;
    auto counting = background.OnScrollDone.Add([&passes] { ++passes; });
    Seconds(1);
    EXPECT_NEAR(object.LocalPosition().y, 0.5F, 0.02F) << "0.5 units a second";
    EXPECT_EQ(object.LocalPosition().z, ScrollingBackground::kDepth);
    Seconds(8.5);
    EXPECT_NEAR(object.LocalPosition().y, 4.75F, 0.02F);
    EXPECT_EQ(passes, 0);
    Seconds(0.6);
    EXPECT_EQ(passes, 1);
    EXPECT_LT(object.LocalPosition().y, 0.1F) << "back to the start";
}

// Places the spawner at height 12 and ties it to a background whose pass lasts 2 s, since the end
// of a pass is what brings a new object.
class FallingObjectsTest : public DecorationsTest {
protected:
    FallingObjectsTest() {
        rt::GameObject& view = driver.Runtime().CreateObject("Camera");
        view.SetPosition({0, 0, -10});
        camera = &view.AddComponent<rt::Camera>();
        camera->SetOrthographicSize(20);
        rt::GameObject& back = driver.Runtime().CreateObject("Background");
        background = &back.AddComponent<ScrollingBackground>(rt::Vec2{0, 1}, 2.0F, nullptr);
        rt::GameObject& spawner = driver.Runtime().CreateObject("Falling");
        spawner.SetPosition({0, 12, 0});
        falling =
            &spawner.AddComponent<FallingObjects>(FallingObjects::Setup{camera, {}, background, nullptr});
    }
    // Comparing floats exactly works here because a half is stored without error at these sizes.
    // Using floor also covers negative positions: -3.5 - (-4) = 0.5.
    static bool OnCellCentre(float x) { return x - std::floor(x) == 0.5F; }

    // These pointers do not own anything; the components belong to objects of the driver's runtime
    // and are valid as long as it is.
    rt::Camera* camera = nullptr;
    ScrollingBackground* background = nullptr;
    FallingObjects* falling = nullptr;
};

// No time passes before the first checks, so the twenty are seen where they were placed: on whole
// rows from 12 down to just above -12. After 2.1 s one 2 s pass has ended, which makes twenty-one.
TEST_F(FallingObjectsTest, TwentyStartScatteredThenOneAtTheTopEveryPassOnCellCentres) {
    ASSERT_EQ(falling->ActiveObjects().size(), 20U);
    for (const auto& object : falling->ActiveObjects()) {
        const rt::Vec3 at = object->Position();
        EXPECT_TRUE(OnCellCentre(at.x)) << at.x;
        EXPECT_GE(at.x, std::round(falling->XLeft()) - 0.5F);
        EXPECT_LE(at.x, std::round(falling->XRight()) + 0.5F);
        EXPECT_LE(at.y, 12);
        EXPECT_GT(at.y, 12 - 24);
        EXPECT_EQ(at.y, std::floor(at.y)) << "whole rows down the view";
    }
    Seconds(2.1);
    ASSERT_EQ(falling->ActiveObjects().size(), 21U);
    const rt::Vec3 newest = falling->ActiveObjects().back()->Position();
    EXPECT_TRUE(OnCellCentre(newest.x));
    // The bound is 12 - 0.5 = 11.5, room for 0.2 s of falling at 2.5 units a second. The newest
    // object has had only about 0.1 s.
    EXPECT_GT(newest.y, 12 - 25 * 0.2F / 10) << "starts at the top and has only just begun to fall";
}

// Thirty seconds is longer than the slowest fall, so some objects must have left the view. They
// are compared in local space, the space of XBottom.
TEST_F(FallingObjectsTest, ObjectsBelowTheViewGoBackToThePoolAndAreReused) {
    Seconds(30);
    EXPECT_FALSE(falling->PooledObjects().empty()) << "the slowest fall 25 units in 24 s";
    for (const auto& object : falling->PooledObjects())
        EXPECT_LT(object->LocalPosition().y, falling->XBottom());
    // Both counts are taken before the spawn. Reuse takes one from the pool and leaves the child
    // count alone, while making an object would add a child.
    const size_t pooled = falling->PooledObjects().size();
    const size_t children = falling->Owner().Children().size();
    falling->SpawnObject(false);
    EXPECT_EQ(falling->PooledObjects().size(), pooled - 1);
    EXPECT_EQ(falling->Owner().Children().size(), children) << "no object made while the pool has one";
}

// The spawner works in its parent's space but must fill the camera's view, so the parent is both
// moved and scaled. At half size, the spawner's local height of 12 is 40 + 6 = 46 in the world.
TEST_F(DecorationsTest, FallingObjectsUnderAMovedScaledParentFallInsideTheView) {
    rt::GameObject& view = driver.Runtime().CreateObject("Camera");
    view.SetPosition({100, 40, -10});
    auto& camera = view.AddComponent<rt::Camera>();
    camera.SetOrthographicSize(5);
    // A menu that follows the camera, drawn at half size.
    rt::GameObject& menu = driver.Runtime().CreateObject("Menu");
    menu.SetPosition({100, 40, 0});
    menu.SetLocalScale({0.5F, 0.5F, 1});
    rt::GameObject& spawner = menu.CreateChild("Falling");
    spawner.SetLocalPosition({0, 12, 0});
    // Without a background no pass can trigger a spawn, so the only later object is the one the
    // test asks for.
    auto& falling = spawner.AddComponent<FallingObjects>(FallingObjects::Setup{&camera, {}, nullptr, &menu});
    // Takes the camera by reference and reads its edges at each call, so the same check holds
    // after the view has moved.
    const auto insideTheView = [&camera](const rt::GameObject& object) {
        // Half a cell of the parent's space off at most.
        return object.Position().x >= camera.ViewportToWorld({0, 0}).x - 1 &&
               object.Position().x <= camera.ViewportToWorld({1, 0}).x + 1;
    };
    for (const auto& object : falling.ActiveObjects())
        EXPECT_TRUE(insideTheView(*object)) << object->Position().x;
    // The view and the parent move on together; new pictures still fall inside the view.
    view.SetPosition({130, 40, -10});
    menu.SetPosition({130, 40, 0});
    // At size 5 on a 16:9 screen the view reaches about 8.9 units to either side. Moved from 100
    // to 130 it no longer overlaps its old place, so an object placed by the old edges would fail
    // the check.
    falling.SpawnObject(false);
    EXPECT_TRUE(insideTheView(*falling.ActiveObjects().back()))
        << falling.ActiveObjects().back()->Position().x;
}

} // namespace
} // namespace brixelo
