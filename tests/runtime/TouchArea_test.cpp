/*
 * Sends simulated touches and mouse moves through the headless driver and checks which area
 * answers. A test places areas in the world, queues input, and steps the driver, which turns the
 * input into press and drag events. The areas write those events with rounded world positions to
 * one shared log, so the tests read routing and order from its lines. Direct queries to the
 * registry cover what lies under a point without any input.
 */
#include "platform/headless/HeadlessDriver.h"
#include "runtime/Camera.h"
#include "runtime/TouchArea.h"
#include "support/TempDir.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <gtest/gtest.h>

namespace brixelo::rt {
namespace {

using platform::HeadlessDriver;

class TouchAreaTest : public testing::Test {
protected:
    // A 10 × 10 area centred on `at`, counting its presses and drags.
    TouchArea& MakeArea(const std::string& name, Vec2 at, int order = 0) {
        // The rectangle is local to the object, so moving the object centres the area on the given
        // point.
        GameObject& object = driver.Runtime().CreateObject(name);
        object.SetPosition(at);
        auto& area = object.AddComponent<TouchArea>(Rect{-5, -5, 10, 10}, order);
        // The subscription is bound to the area and ends with it. The name is copied because the
        // parameter is gone when the event comes.
        area.OnPress([this, name](const TouchAreaEvent& e) { log.push_back("press " + name + Where(e)); })
            .BindTo(area);
        area.OnDrag([this, name](const TouchAreaEvent& e) { log.push_back("drag " + name + Where(e)); })
            .BindTo(area);
        return area;
    }
    static std::string Where(const TouchAreaEvent& e) {
        // Rounded to whole units, so small float errors from the transforms do not change the
        // text.
        return fmt::format(" {},{}", std::lround(e.worldPosition.x), std::lround(e.worldPosition.y));
    }
    TouchAreaRegistry& Areas() { return driver.Runtime().GetInput().TouchAreas(); }

    test::TempDir dir;
    HeadlessDriver driver{dir.Path()};
    std::vector<std::string> log;
};

TEST_F(TouchAreaTest, APressLandsOnTheTopmostAreaOnly) {
    // Along x the areas cover -5 to 5, -3 to 7 and -1 to 9, so 3 lies in all three, 8 only in the
    // last, and 6 in the last two.
    MakeArea("high", {0, 0}, 2);
    MakeArea("low", {2, 0}, 1);
    MakeArea("later low", {4, 0}, 1);
    driver.Step();
    driver.TouchBegin(1, {3, 0}); // on all three
    driver.Step();
    driver.TouchBegin(2, {8, 0}); // on "later low" only
    driver.Step();
    driver.TouchBegin(3, {6, 0}); // on both lows: the one enabled later wins the tie
    driver.Step();
    EXPECT_EQ(log[0], "press high 3,0");
    // Searched for instead of read by index, because fingers still held down may add drag lines in
    // between.
    EXPECT_NE(std::ranges::find(log, "press later low 8,0"), log.end());
    EXPECT_NE(std::ranges::find(log, "press later low 6,0"), log.end());
    EXPECT_EQ(std::ranges::count_if(log, [](const std::string& l) { return l.starts_with("press low"); }), 0);
}

TEST_F(TouchAreaTest, ThePressedAreaIsDraggedWhileTheFingerStaysDownWherever) {
    MakeArea("button", {0, 0});
    driver.Step();
    driver.MouseDown({1, 1});
    driver.Step();
    driver.MouseMove({30, 1}); // far outside
    driver.Step();
    // A finger that stays down without moving still gives one drag per frame, hence the second
    // equal line in the log.
    driver.Step(); // held still
    driver.MouseUp({30, 1});
    // The release adds no drag of its own, and the frames after it stay silent.
    driver.Step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"press button 1,1", "drag button 30,1", "drag button 30,1"}));
}

TEST_F(TouchAreaTest, AreasFollowTheirObjectsTransformAndEnabledState) {
    TouchArea& area = MakeArea("area", {100, 0});
    area.Owner().SetLocalScale({2, 2, 1});
    driver.Step();
    // Doubled in size, the area reaches from 90 to 110 in x and from -10 to 10 in y, so (109, 9)
    // is inside and 111 is outside.
    EXPECT_TRUE(Areas().AnyAt({109, 9}));
    EXPECT_FALSE(Areas().AnyAt({111, 0}));
    area.SetEnabled(false);
    // No step runs in between, so disabling takes the area out of queries at once.
    EXPECT_FALSE(Areas().AnyAt({100, 0}));
    // Enabled again so that the inactive object alone must keep the press away.
    area.SetEnabled(true);
    area.Owner().SetActive(false);
    driver.TouchBegin(1, {100, 0});
    driver.Step();
    EXPECT_TRUE(log.empty());
}

TEST_F(TouchAreaTest, ScreenPointsGoThroughTheMainCamera) {
    MakeArea("area", {0, 0});
    driver.Runtime().GetGraphics().SetScreenSize({1000, 1000});
    GameObject& eye = driver.Runtime().CreateObject("camera");
    eye.SetPosition({0, 0, -10});
    eye.AddComponent<Camera>().SetOrthographicSize(50); // 10 pixels per world unit
    EXPECT_TRUE(Areas().AnyAtScreen({500, 500}));
    // The screen corner is (-50, 50) in the world, far outside the area.
    EXPECT_FALSE(Areas().AnyAtScreen({0, 0}));
    // From the centre (500, 500) this is 20 pixels right and 20 up, which is (2, 2) in the world.
    driver.TouchBegin(1, {520, 480}); // screen y grows downwards
    driver.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"press area 2,2"}));
}

TEST_F(TouchAreaTest, ADestroyedAreaIsNeitherFoundNorDragged) {
    TouchArea& area = MakeArea("area", {0, 0});
    driver.TouchBegin(1, {0, 0});
    driver.Step();
    // Destroyed while finger 1 still holds it, so the move below must find no area left to drag.
    area.Owner().Destroy();
    driver.TouchMove(1, {1, 0});
    driver.Step();
    EXPECT_FALSE(Areas().AnyAt({0, 0}));
    EXPECT_EQ(log, (std::vector<std::string>{"press area 0,0"}));
}

} // namespace
} // namespace brixelo::rt
