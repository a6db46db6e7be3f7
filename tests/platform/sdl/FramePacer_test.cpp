#include "platform/sdl/FramePacer.h"

#include <gtest/gtest.h>
#include <vector>

namespace brixelo::platform {
namespace {

constexpr double kPeriod = 1.0 / 60;

// Runs frames that each take `work[i]` seconds, starting each when the pacer says, and answers the
// start times.
std::vector<double> Starts(FramePacer& pacer, const std::vector<double>& work, int rate = 60) {
    std::vector<double> starts;
    double start = 0;
    for (double seconds : work) {
        starts.push_back(start);
        start = pacer.NextFrameAt(start, start + seconds, rate);
    }
    return starts;
}

TEST(FramePacerTest, QuickFramesComeAtTheTargetRate) {
    FramePacer pacer;
    const std::vector<double> starts = Starts(pacer, std::vector<double>(120, 0.001));
    EXPECT_NEAR(starts.back() - starts.front(), 119 * kPeriod, 1e-9);
}

TEST(FramePacerTest, ALateFrameDoesNotLetTheNextOnesRunUncapped) {
    FramePacer pacer;
    std::vector<double> work(40, 0.001);
    work[10] = 0.5; // a stall of thirty frame periods
    const std::vector<double> starts = Starts(pacer, work);
    EXPECT_NEAR(starts[11] - starts[10], 0.5, 1e-9);
    // At most the frame right after the stall starts at once; from then on a whole period apart.
    for (size_t i = 13; i < starts.size(); ++i)
        EXPECT_NEAR(starts[i] - starts[i - 1], kPeriod, 1e-9) << i;
}

TEST(FramePacerTest, AFrameSlightlyLateKeepsTheRhythm) {
    FramePacer pacer;
    std::vector<double> work(20, 0.001);
    work[5] = kPeriod * 1.2;
    const std::vector<double> starts = Starts(pacer, work);
    EXPECT_NEAR(starts[19] - starts[0], 19 * kPeriod, 1e-9);
}

TEST(FramePacerTest, NoRateMeansTheDefaultRateAndAChangedRateAppliesAtOnce) {
    FramePacer pacer;
    EXPECT_NEAR(pacer.NextFrameAt(0, 0.001, 0), 1.0 / FramePacer::kDefaultFrameRate, 1e-9);
    const double next = pacer.NextFrameAt(1, 1.001, 30);
    EXPECT_NEAR(next, 1 + 1.0 / 30, 1e-9);
}

TEST(FramePacerTest, AWaitingVsyncPacesFramesAndOneThatDoesNotWaitIsDistrusted) {
    FramePacer pacer;
    pacer.SetVsync(true, kPeriod);
    // Presenting waits: each frame ends a refresh after it started, and the next starts at once.
    double start = 0;
    for (int i = 0; i < 30; ++i) {
        const double next = pacer.NextFrameAt(start, start + kPeriod, 60);
        EXPECT_DOUBLE_EQ(next, start + kPeriod);
        start = next;
    }
    EXPECT_TRUE(pacer.TrustsVsync());
    // Presenting stops waiting: after a few quick frames the pacer sleeps again.
    for (int i = 0; i < FramePacer::kFastFramesToDistrust + 1; ++i)
        start = pacer.NextFrameAt(start, start + 0.001, 60);
    EXPECT_FALSE(pacer.TrustsVsync());
    const double next = pacer.NextFrameAt(start, start + 0.001, 60);
    EXPECT_GT(next - start, kPeriod * 0.99);
}

TEST(FramePacerTest, AVsyncFasterThanTheTargetDoesNotPace) {
    FramePacer pacer;
    pacer.SetVsync(true, 1.0 / 144);
    const std::vector<double> starts = Starts(pacer, std::vector<double>(61, 1.0 / 144));
    EXPECT_NEAR(starts.back() - starts.front(), 1.0, 1e-9);
}

} // namespace
} // namespace brixelo::platform
