// A replay as held directions: each move for the one step in which playback hands it out.
#include "replay/ReplaySchedule.h"

#include <gtest/gtest.h>

namespace brixelo::test {
namespace {

// Summed one step at a time, so the times carry the same rounding as a clock that advances by
// 0.02F.
float Steps(int count) {
    float time = 0;
    for (int i = 0; i < count; ++i)
        time += 0.02F;
    return time;
}

// Turns the changes into plain pairs that can be compared with a literal list in one check.
std::vector<std::pair<int64_t, rt::Vec2>> Held(const InputScript& inputs) {
    std::vector<std::pair<int64_t, rt::Vec2>> held;
    for (const auto& change : inputs.Changes())
        held.emplace_back(change.step, change.direction);
    return held;
}

TEST(ReplayScheduleTest, EachMoveIsHeldForTheStepPlaybackHandsItOut) {
    const Replay replay({Direction(0), Direction(0), Direction(3)}, {0, Steps(25), Steps(65)}, "Cave", "",
                        "Main", EDataPath::Resources);
    // A held direction lasts until the next change, so each move needs an empty one a step later:
    // right at 25, released at 26.
    const std::vector<std::pair<int64_t, rt::Vec2>> expected{{0, {1, 0}}, {1, {}},       {25, {1, 0}},
                                                             {26, {}},    {65, {0, -1}}, {66, {}}};
    EXPECT_EQ(Held(ReplaySchedule::ToInputs(replay, 0.02F, 1000)), expected);
}

TEST(ReplayScheduleTest, MovesOnNeighbouringStepsFollowEachOtherAndLateOnesAreLeftOut) {
    const Replay replay({Direction(1), Direction(2), Direction(7), Direction(3)}, {0, 0, 0, 1e30F}, "Cave",
                        "", "Main", EDataPath::Resources);
    // Three moves due at the same time take steps 0, 1 and 2. Direction 7 gives the empty entry at
    // step 2, which also releases the left of step 1. The time of 1e30 lies far past the limit of
    // 500 steps.
    const std::vector<std::pair<int64_t, rt::Vec2>> expected{{0, {0, 1}}, {1, {-1, 0}}, {2, {}}};
    EXPECT_EQ(Held(ReplaySchedule::ToInputs(replay, 0.02F, 500)), expected)
        << "an unknown direction takes its step and moves nothing; a move past the limit is dropped";
}

} // namespace
} // namespace brixelo::test
