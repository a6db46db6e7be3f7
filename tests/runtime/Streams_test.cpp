// Streams and timers: subscriptions end when dropped or with their owner, also during notification.
#include "platform/headless/HeadlessDriver.h"
#include "runtime/Component.h"
#include "runtime/GameObject.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <optional>

namespace brixelo::rt {
namespace {

class StreamsTest : public ::testing::Test {
protected:
    Streams& streams() { return driver.Runtime().GetStreams(); }
    test::TempDir dir;
    platform::HeadlessDriver driver{dir.Path()};
};

TEST_F(StreamsTest, DroppingTheSubscriptionEndsIt) {
    int calls = 0;
    {
        // Lives only in this block. Its destructor ends the subscription, so the two steps after
        // the block add no calls.
        Subscription s = streams().EveryFrame([&] { ++calls; });
        driver.Step(2);
    }
    driver.Step(2);
    EXPECT_EQ(calls, 2);
}

TEST_F(StreamsTest, BoundSubscriptionEndsWithItsOwner) {
    int calls = 0;
    GameObject& owner = driver.Runtime().CreateObject("owner");
    // The returned subscription is a temporary that would end with this statement. BindTo hands it
    // to the owner, whose destruction then ends it.
    streams().EveryFixedStep([&] { ++calls; }).BindTo(owner);
    driver.Step(2);
    owner.Destroy();
    driver.Step(2);
    EXPECT_EQ(calls, 2);
}

TEST_F(StreamsTest, CancellingDuringNotificationIsSafe) {
    int firstCalls = 0;
    int secondCalls = 0;
    // Optional, because the first callback must be able to name it before it is made.
    std::optional<Subscription> second;
    Subscription first = streams().EveryFrame([&] {
        ++firstCalls;
        second.reset(); // cancels a later entry of the same notification
    });
    // Subscribed after the first, so it is cancelled before its turn in the very first
    // notification and is never called.
    second = streams().EveryFrame([&] { ++secondCalls; });
    Subscription self;
    // Cancels its own entry while that entry is being called, which must not upset the rest of the
    // notification.
    self = streams().EveryFrame([&] { self.Cancel(); });
    driver.Step(3);
    EXPECT_EQ(firstCalls, 3);
    EXPECT_EQ(secondCalls, 0);
}

TEST_F(StreamsTest, TimersFireOnTheirFrames) {
    int once = 0;
    int interval = 0;
    int everyThird = 0;
    Subscription a = streams().After(0.1F, [&] { ++once; });
    Subscription b = streams().Interval(0.04F, [&] { ++interval; });
    Subscription c = streams().EveryNFrames(3, [&] { ++everyThird; });
    // Four frames make 0.08 seconds, so the 0.1 timer is not due until the fifth.
    driver.Step(4, 0.02);
    EXPECT_EQ(once, 0);
    driver.Step(1, 0.02);
    EXPECT_EQ(once, 1);
    driver.Step(5, 0.02);
    EXPECT_EQ(once, 1);
    // Ten frames make 0.2 seconds, which holds five intervals of 0.04. The frame counter fires on
    // frames 3, 6 and 9.
    EXPECT_EQ(interval, 5);
    EXPECT_EQ(everyThird, 3);
}

TEST_F(StreamsTest, ALongFrameDeliversEveryIntervalItCovered) {
    int interval = 0;
    Subscription s = streams().Interval(0.1F, [&] { ++interval; });
    // One frame of 0.35 passes 0.1, 0.2 and 0.3, so the callback runs three times within it and no
    // interval is lost.
    driver.Step(1, 0.35);
    EXPECT_EQ(interval, 3);
}

} // namespace
} // namespace brixelo::rt

namespace brixelo::rt {
namespace {

class Repeater : public Component {
public:
    int fired = 0;
};

TEST_F(StreamsTest, FiredOneShotsDoNotPileUpOnTheirOwner) {
    Repeater& owner = driver.Runtime().CreateObject("owner").AddComponent<Repeater>();
    for (int i = 0; i < 1000; ++i) {
        // Each one-shot is owned by the component until it has fired. Without clearing spent ones
        // the owner would hold about 1000 at the end; the limit of 40 leaves room for clearing
        // them in batches.
        owner.AfterSeconds(0.01F, [&owner] { ++owner.fired; });
        driver.Step();
    }
    EXPECT_EQ(owner.fired, 1000);
    EXPECT_LT(owner.OwnedCount(), 40U);
}

} // namespace
} // namespace brixelo::rt
