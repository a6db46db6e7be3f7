/*
 * Checks what a frame sees of raw input: keys, typed text, touches, the mouse acting as a finger,
 * and gamepad triggers. Events go to the headless driver between frames, and the input object
 * turns them into state for the next frame. Since many flags last a single frame, the fixture's
 * `SeenNextFrame` reads them from inside that frame. The touch suite plays lists of events, one
 * list per frame, and compares the touches seen each time.
 */
#include "platform/headless/HeadlessDriver.h"
#include "support/CaseNames.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace brixelo::rt {
namespace {

using brixelo::test::PrintTo;

using platform::HeadlessDriver;
using testing::ElementsAre;

class InputTest : public testing::Test {
protected:
    // Runs one frame and returns what a per-frame step saw of `probe`.
    template <class F>
    auto SeenNextFrame(F probe) {
        // The probe's result needs a default value, which is also what comes back if the callback
        // does not run.
        decltype(probe()) seen{};
        // The callback writes to a local, so the subscription is kept local as well and goes out
        // of scope with it.
        auto subscription = driver.Runtime().GetStreams().EveryFrame([&] { seen = probe(); });
        driver.Step();
        return seen;
    }
    Input& In() { return driver.Runtime().GetInput(); }

    test::TempDir dir;
    HeadlessDriver driver{dir.Path()};
};

TEST_F(InputTest, KeyPressedAndReleasedAreTrueForExactlyOneFrame) {
    // Held, pressed and released, in that order.
    auto flags = [&] {
        return std::vector{In().KeyHeld(KeyCode::W), In().KeyPressed(KeyCode::W),
                           In().KeyReleased(KeyCode::W)};
    };
    driver.PressKey(KeyCode::W);
    EXPECT_THAT(SeenNextFrame(flags), ElementsAre(true, true, false));
    EXPECT_THAT(SeenNextFrame(flags), ElementsAre(true, false, false));
    driver.PressKey(KeyCode::W); // key repeat from the device is not a new press
    EXPECT_THAT(SeenNextFrame(flags), ElementsAre(true, false, false));
    driver.ReleaseKey(KeyCode::W);
    EXPECT_THAT(SeenNextFrame(flags), ElementsAre(false, false, true));
    EXPECT_THAT(SeenNextFrame(flags), ElementsAre(false, false, false));
}

// Both events arrive before the frame, so the key is already up when it runs. The press is still
// reported while `KeyHeld` is false; the controller, by contrast, reports the action as both gone
// down and held for that frame.
TEST_F(InputTest, ATapBetweenTwoFramesIsSeenByTheNextFrame) {
    driver.PressKey(KeyCode::Space);
    driver.ReleaseKey(KeyCode::Space);
    auto seen = SeenNextFrame([&] {
        return std::vector{In().KeyPressed(KeyCode::Space), In().KeyHeld(KeyCode::Space),
                           In().GetController().WentDown(controls::kConfirm),
                           In().GetController().Held(controls::kConfirm)};
    });
    EXPECT_THAT(seen, ElementsAre(true, false, true, true));
}

using Event = std::function<void(HeadlessDriver&)>;
// The second list may be longer than the first, to check the frames that follow the last event.
struct TouchCase {
    const char* name;
    std::vector<std::vector<Event>> eventsBeforeFrame; // one list per frame
    std::vector<std::vector<Touch>> expected;          // what each frame sees
};

// Builds an event to be played later. It captures by value, as do the three helpers below, because
// the arguments are gone by the time the case runs.
Event Down(int id, Vec2 p) {
    return [=](HeadlessDriver& d) { d.TouchBegin(id, p); };
}
Event Move(int id, Vec2 p) {
    return [=](HeadlessDriver& d) { d.TouchMove(id, p); };
}
Event Up(int id, Vec2 p) {
    return [=](HeadlessDriver& d) { d.TouchEnd(id, p); };
}
Event Cancel(int id) {
    return [=](HeadlessDriver& d) { d.TouchCancel(id); };
}

constexpr auto kBegan = TouchPhase::Began;
constexpr auto kMoved = TouchPhase::Moved;
constexpr auto kStill = TouchPhase::Stationary;
constexpr auto kEnded = TouchPhase::Ended;

class TouchPhaseTest : public InputTest, public testing::WithParamInterface<TouchCase> {};

TEST_P(TouchPhaseTest, EveryFrameSeesTheExpectedTouches) {
    const TouchCase& c = GetParam();
    // The expected list sets the number of frames. The tap case has one list of events but three
    // frames: began, ended, then nothing.
    for (size_t frame = 0; frame < c.expected.size(); ++frame) {
        if (frame < c.eventsBeforeFrame.size())
            for (const Event& e : c.eventsBeforeFrame[frame])
                e(driver);
        EXPECT_EQ(SeenNextFrame([&] { return In().Touches(); }), c.expected[frame])
            << c.name << ", frame " << frame;
    }
}

// A finger shows one phase per frame, and later events wait. Down at {0, 0} with moves to {3, 0}
// and {7, 0} in the same gap gives began at {0, 0}, then a single move to {7, 0}, then stationary.
// An ended or cancelled touch is listed for one frame and then gone. Touches are listed in the
// order they went down, not by id, so finger 2 comes before finger 1.
INSTANTIATE_TEST_SUITE_P(
    Phases, TouchPhaseTest,
    testing::Values(
        TouchCase{"down, hold, move, lift",
                  {{Down(1, {10, 10})}, {}, {Move(1, {20, 10})}, {}, {Up(1, {25, 10})}},
                  {{{1, {10, 10}, kBegan}},
                   {{1, {10, 10}, kStill}},
                   {{1, {20, 10}, kMoved}},
                   {{1, {20, 10}, kStill}},
                   {{1, {25, 10}, kEnded}},
                   {}}},
        TouchCase{"down and up between two frames shows both phases",
                  {{Down(1, {5, 5}), Up(1, {6, 5})}},
                  {{{1, {5, 5}, kBegan}}, {{1, {6, 5}, kEnded}}, {}}},
        TouchCase{"moves after the down wait a frame and merge",
                  {{Down(1, {0, 0}), Move(1, {3, 0}), Move(1, {7, 0})}},
                  {{{1, {0, 0}, kBegan}}, {{1, {7, 0}, kMoved}}, {{1, {7, 0}, kStill}}}},
        TouchCase{"moves within one frame merge",
                  {{Down(1, {0, 0})}, {Move(1, {1, 0}), Move(1, {2, 0})}},
                  {{{1, {0, 0}, kBegan}}, {{1, {2, 0}, kMoved}}}},
        TouchCase{"cancel keeps the last position",
                  {{Down(1, {0, 0})}, {Move(1, {4, 4}), Cancel(1)}},
                  {{{1, {0, 0}, kBegan}}, {{1, {4, 4}, kMoved}}, {{1, {4, 4}, TouchPhase::Cancelled}}, {}}},
        TouchCase{"two fingers in the order they went down",
                  {{Down(2, {1, 1})}, {Down(1, {9, 9}), Up(2, {1, 1})}},
                  {{{2, {1, 1}, kBegan}}, {{2, {1, 1}, kEnded}, {1, {9, 9}, kBegan}}, {{1, {9, 9}, kStill}}}},
        TouchCase{"events for unknown fingers are ignored", {{Move(3, {1, 1}), Up(3, {1, 1})}}, {{}}}),
    test::CaseName<TouchCase>);

TEST_F(InputTest, TheMouseActsAsOneFingerWhileItsLeftButtonIsHeld) {
    // Moving the mouse with no button down makes no touch.
    driver.MouseMove({3, 3});
    EXPECT_TRUE(SeenNextFrame([&] { return In().Touches(); }).empty());

    driver.MouseDown({4, 4});
    EXPECT_EQ(SeenNextFrame([&] { return In().Touches(); }),
              (std::vector<Touch>{{Input::kMouseTouchId, {4, 4}, kBegan}}));
    driver.MouseMove({8, 4});
    EXPECT_EQ(SeenNextFrame([&] { return In().Touches(); }),
              (std::vector<Touch>{{Input::kMouseTouchId, {8, 4}, kMoved}}));
    driver.MouseUp({8, 4});
    EXPECT_EQ(SeenNextFrame([&] { return In().Touches(); }),
              (std::vector<Touch>{{Input::kMouseTouchId, {8, 4}, kEnded}}));
    // The pointer stays where it was released, although the touch has ended.
    EXPECT_EQ(In().PointerPosition(), (Vec2{8, 4}));
}

TEST_F(InputTest, PointerButtonZeroWentDownForTheMouseAndForAnyFinger) {
    auto wentDown = [&] {
        return std::vector{In().PointerWentDown(MouseButton::Left), In().PointerWentDown(MouseButton::Right)};
    };
    driver.MouseDown({1, 1}, MouseButton::Right);
    EXPECT_THAT(SeenNextFrame(wentDown), ElementsAre(false, true));
    // The right button is still down here, but its press belonged to the earlier frame, so only
    // the finger's press is new, and it counts as the left button.
    driver.TouchBegin(7, {2, 2});
    EXPECT_THAT(SeenNextFrame(wentDown), ElementsAre(true, false));
    EXPECT_THAT(SeenNextFrame(wentDown), ElementsAre(false, false));
    // The finger has not been lifted, so the left button is still held after its press has passed.
    EXPECT_TRUE(In().PointerHeld(MouseButton::Left));
}

TEST_F(InputTest, TriggersPastHalfWayActAsButtons) {
    // The values stay clear of the switching point: 0.4 is not held and 0.9 is. The axis still
    // reports the exact value, and dropping to 0.1 lets the button go.
    driver.SetAxis(GamepadAxis::RightTrigger, 0.4F);
    EXPECT_FALSE(SeenNextFrame([&] { return In().GamepadButtonHeld(GamepadButton::RightTrigger); }));
    driver.SetAxis(GamepadAxis::RightTrigger, 0.9F);
    EXPECT_TRUE(SeenNextFrame([&] { return In().GamepadButtonPressed(GamepadButton::RightTrigger); }));
    EXPECT_FLOAT_EQ(In().GamepadAxisValue(GamepadAxis::RightTrigger), 0.9F);
    driver.SetAxis(GamepadAxis::RightTrigger, 0.1F);
    EXPECT_FALSE(SeenNextFrame([&] { return In().GamepadButtonHeld(GamepadButton::RightTrigger); }));
}

TEST_F(InputTest, DisconnectAndFocusLossReleaseEverythingHeld) {
    driver.PressButton(GamepadButton::South);
    driver.MoveStick({0.8F, -0.5F});
    driver.PressKey(KeyCode::D);
    // The frame makes the inputs count as held before they are taken away.
    driver.Step();
    In().OnGamepadDisconnected();
    In().OnFocusLost();
    // No frame runs after the two calls, so the state has to clear at once. The move axis reads 0
    // only if both the stick's 0.8 and the D key are gone.
    EXPECT_FALSE(In().GamepadButtonHeld(GamepadButton::South));
    EXPECT_EQ(In().GamepadAxisValue(GamepadAxis::LeftX), 0);
    EXPECT_FALSE(In().KeyHeld(KeyCode::D));
    EXPECT_EQ(In().GetController().Axis(controls::kMoveHorizontal), 0);
}

TEST_F(InputTest, TypedTextLastsOneFrame) {
    driver.TypeText("ab");
    // Text typed in several pieces before a frame is joined in order, and the frame after that
    // starts empty.
    driver.TypeText("c");
    EXPECT_EQ(SeenNextFrame([&] { return In().TypedText(); }), "abc");
    EXPECT_EQ(SeenNextFrame([&] { return In().TypedText(); }), "");
}

} // namespace
} // namespace brixelo::rt
