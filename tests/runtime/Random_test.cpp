// The play's generator must give the same numbers on every machine: pin its first outputs.
#include "runtime/Random.h"

#include <gtest/gtest.h>
#include <vector>

namespace brixelo::rt {
namespace {

TEST(PlayRandomTest, SequenceIsPinned) {
    PlayRandom random(PlayRandom::kDefaultSeed);
    std::vector<int32_t> drawn;
    for (int i = 0; i < 8; ++i)
        drawn.push_back(random.Next(0, 2));
    PlayRandom again(PlayRandom::kDefaultSeed);
    for (int32_t value : drawn)
        EXPECT_EQ(again.Next(0, 2), value);
    PlayRandom pinned(PlayRandom::kDefaultSeed);
    EXPECT_EQ(pinned.NextUInt(), 3850783360U); // xoshiro128** after splitmix seeding of 1337
}

TEST(PlayRandomTest, NextStaysInItsRange) {
    PlayRandom random(7);
    int seen[3] = {0, 0, 0};
    for (int i = 0; i < 3000; ++i) {
        const int32_t value = random.Next(-1, 2);
        ASSERT_GE(value, -1);
        ASSERT_LT(value, 2);
        ++seen[value + 1];
    }
    for (int count : seen)
        EXPECT_GT(count, 800);
    EXPECT_EQ(random.Next(5, 5), 5);
    EXPECT_EQ(random.Next(5, 1), 5);
}

} // namespace
} // namespace brixelo::rt
