// The order of work inside one frame, and how frame time turns into fixed steps.
#include "platform/headless/HeadlessDriver.h"
#include "runtime/Component.h"
#include "runtime/GameObject.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace brixelo::rt {
namespace {

using ::testing::ElementsAre;

// Writes a word to a shared log from each hook and routine, so the log's order is the order of
// work in the frame. The log is held by reference and must outlive the last frame run.
class Recorder : public Component {
public:
    explicit Recorder(std::vector<std::string>& log) : log_(log) {}

protected:
    void OnStart() override {
        log_.push_back("start");
        OnEveryFixedStep([this] { log_.push_back("fixed"); });
        OnEveryFrame([this] { log_.push_back("frame"); });
        OnEveryLateFrame([this] { log_.push_back("late"); });
        // The routines start inside `OnStart`, so `NextFrames` first resumes in the following
        // frame; that is why "routine-frame" is missing from the first frame's log.
        StartRoutine(AfterFixed());
        StartRoutine(NextFrames());
        StartRoutine(AtEndOfFrame());
    }

private:
    // Loops forever, like the two routines below, so it logs after each wait rather than once.
    Routine AfterFixed() {
        for (;;) {
            co_await WaitFixedStep{};
            log_.push_back("after-fixed");
        }
    }
    Routine NextFrames() {
        for (;;) {
            co_await NextFrame{};
            log_.push_back("routine-frame");
        }
    }
    Routine AtEndOfFrame() {
        for (;;) {
            co_await EndOfFrame{};
            log_.push_back("end");
        }
    }
    std::vector<std::string>& log_;
};

class FrameOrderTest : public ::testing::Test {
protected:
    test::TempDir dir;
    platform::HeadlessDriver driver{dir.Path()};
};

TEST_F(FrameOrderTest, WorkRunsInTheDocumentedOrder) {
    std::vector<std::string> log;
    driver.Runtime().SetDrawer([&](Runtime&) { log.push_back("draw"); });
    driver.Runtime().CreateObject("recorder").AddComponent<Recorder>(log);

    // 0.04 s holds two steps of 0.02 s. Each step is followed by its own "after-fixed" before the
    // next begins, and both finish before "frame".
    driver.Step(1, 0.04); // two fixed steps
    EXPECT_THAT(log, ElementsAre("start", "fixed", "after-fixed", "fixed", "after-fixed", "frame", "late",
                                 "draw", "end"));
    log.clear();
    driver.Step(1, 0.02);
    EXPECT_THAT(log, ElementsAre("fixed", "after-fixed", "frame", "routine-frame", "late", "draw", "end"));
}

// Expected counts are total time over 0.02 s: 600 frames of 1/60 s make 10 s and so 500 steps, and
// 100 frames of 0.03 s make 3 s and so 150.
TEST_F(FrameOrderTest, FixedStepsFollowAccumulatedTimeWithoutRoundingDrift) {
    struct Case {
        double frameTime;
        int frames;
        int64_t expectedSteps;
    };
    for (const Case c :
         {Case{0.02, 500, 500}, Case{0.01, 1000, 500}, Case{1.0 / 60, 600, 500}, Case{0.03, 100, 150}}) {
        // Each case gets a fresh driver, since the step count keeps growing over a driver's life.
        test::TempDir caseDir;
        platform::HeadlessDriver caseDriver(caseDir.Path());
        caseDriver.Step(c.frames, c.frameTime);
        EXPECT_EQ(caseDriver.Runtime().Time().FixedStepCount(), c.expectedSteps)
            << "frame time " << c.frameTime;
    }
}

TEST_F(FrameOrderTest, OneFixedStepPerFrameAtTheFixedRate) {
    int steps = 0;
    auto subscription = driver.Runtime().GetStreams().EveryFixedStep([&] { ++steps; });
    for (int frame = 1; frame <= 10000; ++frame) {
        driver.Step(1, 0.02);
        // Checked after every frame, because a skipped step made up by a double one later would
        // leave the final total correct.
        ASSERT_EQ(steps, frame) << "frame " << frame << " ran zero or two fixed steps";
    }
}

TEST_F(FrameOrderTest, CatchUpIsCappedAfterALongFrame) {
    driver.Runtime().Time().SetMaxFixedStepsPerFrame(5);
    // Ten seconds would be 500 steps, but the cap allows 5. The excess is dropped, not carried
    // over: the next 0.02 s frame adds one step to make 6, not another 5.
    driver.Step(1, 10.0);
    EXPECT_EQ(driver.Runtime().Time().FixedStepCount(), 5);
    driver.Step(1, 0.02);
    EXPECT_EQ(driver.Runtime().Time().FixedStepCount(), 6);
}

TEST_F(FrameOrderTest, TimeScaleSlowsScaledTimeAndFixedSteps) {
    driver.Runtime().Time().SetTimeScale(0.5F);
    // Ten frames of 0.02 s are 0.2 s unscaled and 0.1 s at half speed, and 0.1 s gives 5 fixed
    // steps.
    driver.Step(10, 0.02);
    EXPECT_NEAR(driver.Runtime().Time().Time(), 0.1, 1e-9);
    EXPECT_NEAR(driver.Runtime().Time().UnscaledTime(), 0.2, 1e-9);
    EXPECT_EQ(driver.Runtime().Time().FixedStepCount(), 5);
}

} // namespace
} // namespace brixelo::rt
