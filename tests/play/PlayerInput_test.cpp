/*
 * Simulates fingers, mouse, stick and keys on a headless runtime and checks the movement requests
 * that PlayerInput hands to its listeners. A frame samples the devices into a queued request and
 * the next fixed step delivers it, so an input usually shows in the queue after one frame and at
 * the recording listener after two. Touch is measured as a drag from an origin that can itself
 * move, with the limits kept in squared pixels, while stick and keys give a full request along one
 * axis. Further tests cover switching off, listener order and frame rate.
 */
#include "engine/IInputListener.h"
#include "platform/headless/HeadlessDriver.h"
#include "play/PlayerInput.h"
#include "runtime/GameObject.h"
#include "runtime/Log.h"
#include "runtime/TouchArea.h"
#include "support/CaseNames.h"
#include "support/TempDir.h"

#include <cmath>
#include <gtest/gtest.h>

namespace brixelo {
namespace {

using brixelo::test::PrintTo;

using platform::HeadlessDriver;
using rt::Vec2;

// Keeps the arguments of one OnMove call with the frame it came in and whether a fixed step was
// running, which is how the final zero after a switch-off is told from a regular delivery.
struct Request {
    Vec2 direction;
    Vec2 raw;
    float percentage = 0;
    int64_t frame = 0;
    bool inFixedStep = false;
};

class RecordingListener : public rt::Component, public IInputListener {
public:
    void OnMove(Vec2 direction, Vec2 rawDirection, float percentage) override {
        const rt::Clock& clock = GetRuntime().Time();
        requests.push_back({direction, rawDirection, percentage, clock.FrameCount(), clock.InFixedStep()});
        if (log != nullptr) log->push_back(Owner().Name());
    }
    std::vector<Request> requests;
    // Not owned, and may stay null. Listeners that share one vector leave their names in it in
    // call order.
    std::vector<std::string>* log = nullptr;
};

bool IsZero(Vec2 v) {
    return v.x == 0 && v.y == 0;
}

// The screen is 800 × 600 (a 1000-pixel diagonal): the dead zone is 20 pixels, a full swipe ~151.3.
constexpr rt::Vec2Int kScreen{800, 600};
constexpr Vec2 kCentre{400, 300};

class PlayerInputTest : public testing::Test {
protected:
    // The listeners have to be set before the first frame, because an input that finds none by
    // then disables itself. The closing step gets start-up out of the way, so that tests begin
    // with a running input.
    PlayerInputTest() {
        driver.Runtime().GetGraphics().SetScreenSize(kScreen);
        listener = &driver.Runtime().CreateObject("player").AddComponent<RecordingListener>();
        input = &driver.Runtime().CreateObject("input").AddComponent<PlayerInput>();
        input->SetListeners({&listener->Owner()});
        driver.Step();
    }

    // Finger 1 goes down at the centre, then moves through `path` (screen pixels relative to the
    // centre, y down), one frame each.
    void Swipe(const std::vector<Vec2>& path) {
        // The finger is still down on return and the last point is only queued: one more frame
        // brings it to the listener. An empty path leaves the finger resting at the centre.
        driver.TouchBegin(1, kCentre);
        driver.Step();
        for (Vec2 p : path) {
            driver.TouchMove(1, kCentre + p);
            driver.Step();
        }
    }
    // Needs at least one recorded request, since back() on an empty vector is undefined.
    const Request& Last() const { return listener->requests.back(); }

    test::TempDir dir;
    HeadlessDriver driver{dir.Path()};
    RecordingListener* listener = nullptr;
    PlayerInput* input = nullptr;
};

void ExpectNear(Vec2 actual, Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3F) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3F) << what;
}

struct ThresholdCase {
    rt::Vec2Int screen;
    float touchCenter;
    float deadzone;
};
// gtest finds this overload through the argument's namespace, so it has to stay beside
// ThresholdCase.
void PrintTo(const ThresholdCase& c, std::ostream* out) {
    *out << "screen " << c.screen;
}

class ThresholdTest : public PlayerInputTest, public testing::WithParamInterface<ThresholdCase> {};

TEST_P(ThresholdTest, ThresholdsFollowTheScreenSize) {
    driver.Runtime().GetGraphics().SetScreenSize(GetParam().screen);
    // The tolerance is relative, as the squared values run from hundreds to above a hundred
    // thousand, where a float cannot hold a tiny absolute error.
    EXPECT_NEAR(input->TouchCenterDistance(), GetParam().touchCenter, GetParam().touchCenter * 1e-5F);
    EXPECT_NEAR(input->DeadzoneCenterDistance(), GetParam().deadzone, GetParam().deadzone * 1e-5F);
}

// Both limits are squared shares of the screen diagonal. For 1920 × 1080 the squared diagonal is
// 4852800, which gives 109188 when multiplied by 0.15² and 1941.12 by 0.02². Swapping width and
// height changes nothing, and with a height of 0 the width is the diagonal.
INSTANTIATE_TEST_SUITE_P(Screens, ThresholdTest,
                         testing::Values(ThresholdCase{{800, 600}, 22500, 400},
                                         ThresholdCase{{600, 800}, 22500, 400},
                                         ThresholdCase{{1920, 1080}, 109188, 1941.12F},
                                         ThresholdCase{{1000, 0}, 22500, 400}));

// On the 1000-pixel diagonal 0.1 becomes 100 pixels, squared 10000, and 0.01 becomes 10 pixels,
// squared 100.
TEST_F(PlayerInputTest, TuningIsConvertedToSquaredPixels) {
    PlayerInput::Tuning tuning;
    tuning.maxTouchCenterDistance = 0.1F;
    tuning.maxDeadzoneCenterDistance = 0.01F;
    input->SetTuning(tuning);
    EXPECT_FLOAT_EQ(input->TouchCenterDistance(), 10000);
    EXPECT_FLOAT_EQ(input->DeadzoneCenterDistance(), 100);
}

struct SwipeCase {
    const char* name;
    std::vector<Vec2> path;
    Vec2 direction;
    Vec2 raw;
    float percentage;
};

class SwipeTest : public PlayerInputTest, public testing::WithParamInterface<SwipeCase> {};

TEST_P(SwipeTest, QueuesTheExpectedRequest) {
    const SwipeCase& c = GetParam();
    Swipe(c.path);
    driver.Step(); // the last sample reaches the listener on the next fixed step
    ExpectNear(Last().direction, c.direction, std::string(c.name) + ": direction");
    ExpectNear(Last().raw, c.raw, std::string(c.name) + ": raw direction");
    EXPECT_NEAR(Last().percentage, c.percentage, 1e-3F) << c.name;
}

// About 0.7071, the size of both components of a unit vector at 45 degrees.
const float kHalf = std::sqrt(0.5F);

// The percentage is (drag² - 400) / 22500, held between 0 and 1, less a penalty near the diagonal.
// A drag of 100 pixels gives 9600 / 22500 = 0.42667, one of 151 gives 22401 / 22500 = 0.9956. On
// the exact diagonal the penalty is 0.32107: the long drag drops from 1 to 0.67893 and the one
// inside the dead zone from 0 to -0.32107, so a listener has to cope with negative values.
INSTANTIATE_TEST_SUITE_P(
    Touch, SwipeTest,
    testing::Values(
        SwipeCase{"inside the dead zone", {{10, 0}}, {0, 0}, {1, 0}, 0},
        SwipeCase{"near-diagonal inside the dead zone", {{10, -10}}, {0, 0}, {kHalf, kHalf}, -0.32107F},
        SwipeCase{"right by 20 % of the diagonal", {{200, 0}}, {1, 0}, {1, 0}, 1},
        SwipeCase{"upwards on the screen", {{0, -200}}, {0, 1}, {0, 1}, 1},
        SwipeCase{"downwards and to the left", {{-30, 190}}, {0, -1}, {-0.156F, -0.988F}, 1},
        SwipeCase{"just short of a full swipe", {{151, 0}}, {1, 0}, {1, 0}, 0.9956F},
        SwipeCase{"just past a full swipe", {{152, 0}}, {1, 0}, {1, 0}, 1},
        SwipeCase{"halfway", {{100, 0}}, {1, 0}, {1, 0}, 0.42667F},
        SwipeCase{"full diagonal never reaches 1", {{150, -150}}, {0, 1}, {kHalf, kHalf}, 0.67893F},
        SwipeCase{"well off the diagonal is not penalised", {{200, -60}}, {1, 0}, {0.9578F, 0.2873F}, 1},
        SwipeCase{"back into the dead zone unlocks", {{200, 0}, {5, 0}}, {0, 0}, {1, 0}, 0}),
    test::CaseName<SwipeCase>);

// No touch event arrives during the five frames, so the request has to last without the finger
// moving.
TEST_F(PlayerInputTest, AHeldFullSwipeIsDeliveredOnEveryFixedStep) {
    Swipe({{200, 0}});
    listener->requests.clear();
    driver.Step(5);
    ASSERT_EQ(listener->requests.size(), 5U);
    for (const Request& r : listener->requests) {
        EXPECT_EQ(r.direction, (Vec2{1, 0}));
        EXPECT_EQ(r.percentage, 1);
    }
}

// The origin ends about 165.5 pixels behind the finger, at 300 - 165.5 = 134.5. Moving back to 280
// leaves a drag of 145.5 pixels, and (145.5² - 400) / 22500 is about 0.923.
TEST_F(PlayerInputTest, TheOriginCreepsAfterAFingerHeldFarPastTheThreshold) {
    Swipe({{300, 0}});
    driver.Step(1000); // held still: the origin follows until the drag is 1.2 swipes long (~165.5 px)
    driver.TouchMove(1, kCentre + Vec2{280, 0});
    driver.Step();
    // Measured from where the finger went down this would still be a full swipe.
    EXPECT_NEAR(input->QueuedPercentage(), 0.923F, 0.01F);
    EXPECT_EQ(input->QueuedDirection(), (Vec2{1, 0}));
}

TEST_F(PlayerInputTest, ReleasingTheFingerQueuesZero) {
    Swipe({{200, 0}});
    driver.TouchEnd(1, kCentre + Vec2{200, 0});
    // The first frame samples the lift, the second delivers the zero.
    driver.Step(2);
    EXPECT_EQ(Last().direction, (Vec2{}));
    EXPECT_EQ(Last().raw, (Vec2{}));
    EXPECT_EQ(Last().percentage, 0);
}

TEST_F(PlayerInputTest, ACancelledTouchStopsTheRequestLikeALift) {
    Swipe({{200, 0}});
    driver.TouchCancel(1);
    driver.Step(2);
    EXPECT_EQ(Last().percentage, 0);
    EXPECT_EQ(Last().direction, (Vec2{}));
}

TEST_F(PlayerInputTest, ATurnOfMoreThanSixtyDegreesReLocksTheDirection) {
    Swipe({{0, -100}});
    EXPECT_EQ(input->QueuedDirection(), (Vec2{0, 1}));
    driver.TouchMove(1, kCentre + Vec2{100, -100}); // 45 degrees off: the lock holds
    driver.Step();
    EXPECT_EQ(input->QueuedDirection(), (Vec2{0, 1}));
    // The drag is now 200 right and 100 up, and atan(200 / 100) is 63.4 degrees away from the
    // locked upward direction.
    driver.TouchMove(1, kCentre + Vec2{200, -100}); // 63 degrees off: re-locked
    driver.Step();
    EXPECT_EQ(input->QueuedDirection(), (Vec2{1, 0}));
    EXPECT_EQ(input->QueuedPercentage(), 1);
    // The origin jumped back by the drag along the new axis: a small move right now counts double.
    driver.TouchMove(1, kCentre + Vec2{210, -100});
    driver.Step();
    EXPECT_EQ(input->QueuedDirection(), (Vec2{1, 0}));
    // From the old origin the drag would be {210, 100} with a raw x of about 0.90. With the origin
    // some 200 pixels further left it is {410, 100}, about 0.97, so the limit of 0.95 tells the
    // two apart.
    EXPECT_GT(input->QueuedRawDirection().x, 0.95F);
}

TEST_F(PlayerInputTest, ASecondFingerDoesNotTakeOverUntilTheFirstLifts) {
    Swipe({});
    driver.TouchBegin(2, {100, 100});
    driver.Step();
    driver.TouchMove(2, {0, 100});
    driver.Step();
    EXPECT_EQ(input->QueuedPercentage(), 0);
    driver.TouchEnd(1, kCentre);
    driver.Step();
    driver.Step(); // finger 2 is alone now and measured from finger 1's origin
    // Finger 2 rests 400 pixels left of and 200 above finger 1's origin, so left dominates and the
    // swipe is full. Its own move of 100 pixels would have given just 0.427.
    EXPECT_EQ(input->QueuedDirection(), (Vec2{-1, 0}));
    EXPECT_EQ(input->QueuedPercentage(), 1);
}

TEST_F(PlayerInputTest, ADragThatStartsOnAButtonIsNotASwipe) {
    rt::GameObject& button = driver.Runtime().CreateObject("button");
    button.SetPosition(kCentre); // without a camera, world and screen points coincide
    button.AddComponent<rt::TouchArea>(rt::Rect{-10, -10, 20, 20});
    Swipe({{200, 0}});
    driver.Step();
    EXPECT_EQ(Last().percentage, 0);
    driver.TouchEnd(1, kCentre + Vec2{200, 0});
    driver.Step();
    // This finger lands 50 pixels below the centre, outside the button's reach of 10, so its drag
    // counts although the button is still there.
    driver.TouchBegin(2, kCentre + Vec2{0, 50});
    driver.Step();
    driver.TouchMove(2, kCentre + Vec2{200, 50});
    driver.Step(2);
    EXPECT_EQ(Last().direction, (Vec2{1, 0}));
    EXPECT_EQ(Last().percentage, 1);
}

// Finger 1 moves far enough for a full swipe, yet the queue stays at zero while both are down.
// Once finger 2 lifts, the origin is set at {600, 300}, and going on to {800, 300} is a new drag
// of 200 pixels.
TEST_F(PlayerInputTest, TwoFingersLandingTogetherAreFollowedByNeither) {
    driver.TouchBegin(1, kCentre);
    driver.TouchBegin(2, kCentre + Vec2{10, 0});
    driver.Step();
    driver.TouchMove(1, kCentre + Vec2{200, 0});
    driver.Step();
    EXPECT_EQ(input->QueuedPercentage(), 0);
    driver.TouchEnd(2, kCentre + Vec2{10, 0});
    driver.Step(2);
    EXPECT_EQ(input->QueuedPercentage(), 0); // the origin went wherever the remaining finger was
    driver.TouchMove(1, kCentre + Vec2{400, 0});
    driver.Step();
    EXPECT_EQ(input->QueuedDirection(), (Vec2{1, 0}));
    EXPECT_EQ(input->QueuedPercentage(), 1);
}

// Screen y grows downwards while request directions point up for positive y, hence {0, -1}.
TEST_F(PlayerInputTest, TheMouseSwipesLikeAFinger) {
    driver.MouseDown(kCentre);
    driver.Step();
    driver.MouseMove(kCentre + Vec2{0, 200});
    driver.Step(2);
    EXPECT_EQ(Last().direction, (Vec2{0, -1}));
    EXPECT_EQ(Last().percentage, 1);
}

struct StickCase {
    Vec2 stick;
    rt::KeyCode key;
    Vec2 expected;
};
void PrintTo(const StickCase& c, std::ostream* out) {
    *out << "stick " << c.stick << " and key " << static_cast<int>(c.key);
}

class ControllerStepTest : public PlayerInputTest, public testing::WithParamInterface<StickCase> {};

TEST_P(ControllerStepTest, TheDominantAxisIsAFullRequest) {
    driver.MoveStick(GetParam().stick);
    if (GetParam().key != rt::KeyCode::Unknown) driver.PressKey(GetParam().key);
    driver.Step(2);
    EXPECT_EQ(Last().direction, GetParam().expected);
    EXPECT_EQ(Last().raw, GetParam().expected);
    EXPECT_EQ(Last().percentage, IsZero(GetParam().expected) ? 0 : 1);
}

// The larger axis wins and is stretched to length 1, so {-0.3, -0.9} becomes {0, -1} at full
// percentage, and the raw direction is that same snapped vector. A held D outweighs a stick pushed
// halfway up.
INSTANTIATE_TEST_SUITE_P(
    Sticks, ControllerStepTest,
    testing::Values(StickCase{{0.7F, 0.7F}, rt::KeyCode::Unknown, {0, 1}}, // ties: vertical
                    StickCase{{0.8F, -0.3F}, rt::KeyCode::Unknown, {1, 0}},
                    StickCase{{-0.3F, -0.9F}, rt::KeyCode::Unknown, {0, -1}},
                    StickCase{{0.1F, 0.1F}, rt::KeyCode::Unknown, {0, 0}}, // dead zone
                    StickCase{{0, 0}, rt::KeyCode::A, {-1, 0}},
                    StickCase{{0, 0.5F}, rt::KeyCode::D, {1, 0}}));

// A stick that went on queuing zeros at rest would overwrite the request of the swipe that
// follows.
TEST_F(PlayerInputTest, ReleasingTheStickQueuesZeroOnce) {
    driver.MoveStick({0.9F, 0});
    driver.Step();
    driver.MoveStick({});
    driver.Step(2);
    EXPECT_EQ(Last().percentage, 0);
    // A stick at rest leaves the queue to the touch step.
    Swipe({{200, 0}});
    driver.Step(3);
    EXPECT_EQ(Last().percentage, 1);
}

TEST_F(PlayerInputTest, SwitchingOffSendsOneFinalZeroRequestAFrameLater) {
    Swipe({{200, 0}});
    driver.Step();
    listener->requests.clear();
    int64_t switchedOffIn = -1;
    auto switchOff = driver.Runtime().GetStreams().EveryFixedStep([&] {
        // The stream calls this on each fixed step, but the switch-off must happen once, so that
        // switchedOffIn names a single frame to compare with.
        if (switchedOffIn >= 0) return;
        switchedOffIn = driver.Runtime().Time().FrameCount();
        input->Owner().SetActive(false); // as the play does when the attempt ends
    });
    driver.Step(5);
    // Two requests in five frames: deliveries end with the zero and do not repeat it.
    ASSERT_EQ(listener->requests.size(), 2U);
    EXPECT_EQ(listener->requests[0].percentage, 1); // delivered in the same fixed step, before
    const Request& last = listener->requests[1];
    EXPECT_TRUE(IsZero(last.direction));
    EXPECT_TRUE(IsZero(last.raw));
    EXPECT_EQ(last.percentage, 0);
    EXPECT_EQ(last.frame, switchedOffIn + 1);
    EXPECT_FALSE(last.inFixedStep);
}

TEST_F(PlayerInputTest, AListenerMaySwitchTheInputOffWhileItIsCalled) {
    struct SwitchingOff : rt::Component, IInputListener {
        void OnMove(Vec2, Vec2, float percentage) override {
            if (percentage == 1) input->Owner().SetActive(false); // the exit reached
        }
        PlayerInput* input = nullptr;
    };
    // The fixture's input feeds the same listener, so left on it would add its own requests to the
    // count.
    input->SetEnabled(false);
    auto& other = driver.Runtime().CreateObject("input 2").AddComponent<PlayerInput>();
    auto& exit = driver.Runtime().CreateObject("exit").AddComponent<SwitchingOff>();
    exit.input = &other;
    // The listener that switches off comes first, so the recording one is still waiting for its
    // call when the input goes off.
    other.SetListeners({&exit.Owner(), &listener->Owner()});
    Swipe({{200, 0}});
    listener->requests.clear();
    driver.Step(3);
    ASSERT_EQ(listener->requests.size(), 2U);
    EXPECT_EQ(listener->requests[0].percentage, 1); // the rest of that fixed step's delivery
    EXPECT_EQ(listener->requests[1].percentage, 0);
}

// The finger goes up while the input is disabled, so the full request from before must not come
// back when it is enabled again.
TEST_F(PlayerInputTest, AFingerLiftedWhileSwitchedOffLeavesNoRequestBehind) {
    Swipe({{200, 0}});
    input->SetEnabled(false);
    driver.TouchEnd(1, kCentre + Vec2{200, 0});
    driver.Step(2);
    input->SetEnabled(true);
    driver.Step(2);
    EXPECT_EQ(Last().percentage, 0);
}

struct DeliveryCase {
    double frameSeconds;
    int frames;
};
void PrintTo(const DeliveryCase& c, std::ostream* out) {
    *out << c.frames << " frames of " << c.frameSeconds << " s";
}

class DeliveryTest : public PlayerInputTest, public testing::WithParamInterface<DeliveryCase> {};

// The expected count is read from the clock instead of being worked out from the frame times, so
// rounding at the edges does not matter.
TEST_P(DeliveryTest, OneDeliveryPerFixedStepWhateverTheFrameRate) {
    listener->requests.clear();
    const int64_t before = driver.Runtime().Time().FixedStepCount();
    driver.Step(GetParam().frames, GetParam().frameSeconds);
    const int64_t steps = driver.Runtime().Time().FixedStepCount() - before;
    EXPECT_GT(steps, 0);
    EXPECT_EQ(static_cast<int64_t>(listener->requests.size()), steps);
}

// With fixed steps of 0.02 s, 40 frames of 0.005 s cover about 10 steps, so many frames deliver
// nothing. Ten frames of 0.05 s cover about 25, so one frame has to deliver several times.
INSTANTIATE_TEST_SUITE_P(FrameRates, DeliveryTest,
                         testing::Values(DeliveryCase{0.005, 40}, DeliveryCase{0.02, 10},
                                         DeliveryCase{0.05, 10}));

// A plain TEST, because the fixture would already have wired up a listener.
TEST(PlayerInputListenersTest, WithoutListenersTheInputSwitchesItselfOff) {
    test::TempDir dir;
    HeadlessDriver driver(dir.Path());
    std::vector<std::string> lines;
    // The sink writes to lines by reference, so it is declared after it and goes away first.
    rt::Log::SinkScope sink([&](rt::LogLevel, std::string_view text) { lines.emplace_back(text); });
    auto& input = driver.Runtime().CreateObject("input").AddComponent<PlayerInput>();
    input.SetListeners({&driver.Runtime().CreateObject("no listener here")});
    driver.Step();
    EXPECT_FALSE(input.Enabled());
    EXPECT_EQ(lines, (std::vector<std::string>{"No Input Listeners Found!"}));
}

TEST_F(PlayerInputTest, ListenersAreCalledInListOrderAndDestroyedOnesAreSkipped) {
    input->SetEnabled(false);
    std::vector<std::string> order;
    std::vector<rt::GameObject*> objects;
    for (const char* name : {"cursor", "no listener", "arrow", "player 2"}) {
        rt::GameObject& object = driver.Runtime().CreateObject(name);
        if (std::string(name) != "no listener") object.AddComponent<RecordingListener>().log = &order;
        objects.push_back(&object);
    }
    driver.Runtime().CreateObject("input 2").AddComponent<PlayerInput>().SetListeners(objects);
    driver.Step(2);
    // Drops the names recorded during start-up, leaving exactly one delivery to compare.
    order.clear();
    driver.Step();
    EXPECT_EQ(order, (std::vector<std::string>{"cursor", "arrow", "player 2"}));
    // Index 2 is "arrow", since the object without a listener also takes a place in objects.
    objects[2]->Destroy();
    order.clear();
    driver.Step();
    EXPECT_EQ(order, (std::vector<std::string>{"cursor", "player 2"}));
}

} // namespace
} // namespace brixelo
