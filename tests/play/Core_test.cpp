// The play rules: score and stars, the clock's text, counting, the seeded generator, the end of an
// attempt and what the play leaves behind when it goes.
#include "PlayWorld.h"
#include "engine/BlockManager.h"
#include "play/GameHud.h"
#include "runtime/Log.h"
#include "runtime/Random.h"
#include "runtime/TextLabel.h"
#include "storage/ScoreManager.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace brixelo::test {
namespace {

using test::PrintTo;

// The expected score lists the points for time, moves and diamonds, then their sum and the stars.
struct ScoreCase {
    const char* name;
    float elapsedTime;
    int32_t movesBeforeExit;
    int32_t diamonds;
    int32_t midScore;
    int32_t maxScore;
    Core::Score expected;
};

class CoreScoreTest : public ::testing::TestWithParam<ScoreCase> {};

// Time costs 100 points a second with the fraction of a point dropped, and the step onto the exit
// is added to the moves: 2.999 s and 4 moves give -299 - 500 = -799. A total equal to a threshold
// already earns its stars, and one star is the least.
TEST_P(CoreScoreTest, ScoresAndRates) {
    const ScoreCase& c = GetParam();
    EXPECT_EQ(Core::ComputeScore(c.elapsedTime, c.movesBeforeExit, c.diamonds, c.midScore, c.maxScore),
              c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CoreScoreTest,
    ::testing::Values(
        // Three moves with the step onto the exit, 12.345 s, two diamonds.
        ScoreCase{"Example", 12.345F, 2, 2, 0, 0, {-1234, -300, 20000, 18466, 3}},
        ScoreCase{"ExactlyMidScoreIsTwoStars", 1, 0, 1, 9800, 9900, {-100, -100, 10000, 9800, 2}},
        ScoreCase{"ExactlyMaxScoreIsThreeStars", 1, 0, 1, 9700, 9800, {-100, -100, 10000, 9800, 3}},
        ScoreCase{"BelowMidScoreIsOneStar", 1, 0, 1, 9801, 9900, {-100, -100, 10000, 9800, 1}},
        ScoreCase{"NoDiamondsGoesNegative", 2.999F, 4, 0, 0, 0, {-299, -500, 0, -799, 1}},
        ScoreCase{"ExtraDiamondsScoreEach", 0, 0, 5, 0, 0, {0, -100, 50000, 49900, 3}}),
    test::CaseName<ScoreCase>);

// Minutes wrap at the hour: 3605 s is 60 minutes and 5 seconds and reads 00:05:00.
TEST(CoreClockTest, FormatsMinutesSecondsAndHundredths) {
    const std::vector<std::pair<float, std::string>> cases = {
        {0, "00:00:00"}, {0.05F, "00:00:05"}, {67.45F, "01:07:45"}, {125.5F, "02:05:50"}, {3605, "00:05:00"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(Core::FormatTime(seconds), text) << seconds;
}

class CoreTest : public ::testing::Test {
protected:
    PlayWorld world;
};

TEST_F(CoreTest, ClockRunsFromTheFirstMoveInFixedSteps) {
    world.Play({"P"});
    world.Step(10);
    EXPECT_EQ(world.core().ElapsedTime(), 0) << "no clock before the first move";
    world.Press({1, 0});
    world.Step(10);
    // Ten steps of 0.02 s. The ten steps before the press leave no trace in the clock.
    EXPECT_FLOAT_EQ(world.core().ElapsedTime(), 0.2F);
    EXPECT_EQ(world.scene.hud->TimeText().Text(), "00:00:20");
    EXPECT_EQ(world.scene.hud->MoveText().Text(), "1");
}

TEST_F(CoreTest, DiamondLabelCountsCollectedOverRequired) {
    // Three diamonds lie in the row but two are required, so the last one takes the count past the
    // goal.
    world.Play({"P***", "####"}, {.diamondCount = 2});
    EXPECT_EQ(world.scene.hud->DiamondText().Text(), "0/2");
    world.Walk({1, 0}, 3);
    EXPECT_EQ(world.scene.hud->DiamondText().Text(), "3/2") << "extra diamonds keep counting";
    EXPECT_EQ(world.core().TotalDiamondsCollected(), 3);
}

TEST_F(CoreTest, EnoughDiamondsWithoutAnExitAskForOne) {
    std::vector<std::string> lines;
    // The sink is in place before the level is built and collects every line logged, so an
    // unrelated message would fail the comparison too. The first diamond meets the requirement and
    // the second exceeds it, and both ask.
    rt::Log::SinkScope sink([&](rt::LogLevel, std::string_view text) { lines.emplace_back(text); });
    world.Play({"P**", "###"}, {.diamondCount = 1});
    world.Walk({1, 0}, 2);
    EXPECT_EQ(lines, (std::vector<std::string>{"Please ensure that the level has an exit",
                                               "Please ensure that the level has an exit"}));
}

TEST_F(CoreTest, KeysAreCountedOneLockAtATime) {
    Core::GiveKey();
    Core::GiveKey();
    Core::RemoveKey();
    EXPECT_TRUE(Core::HasKey());
    Core::RemoveKey();
    EXPECT_FALSE(Core::HasKey());
}

TEST_F(CoreTest, EveryPlayStartsTheGeneratorAtTheSameSeed) {
    // Drawing a number moves the shared generator on, so the check below could not pass unless the
    // second world had set it back to the seed.
    Core::RNG().NextUInt();
    PlayWorld second;
    rt::PlayRandom fresh(1337);
    EXPECT_EQ(Core::RNG().NextUInt(), fresh.NextUInt());
}

TEST_F(CoreTest, ALossAfterAWinIsIgnored) {
    world.Play({"PE"});
    world.Walk({1, 0});
    ASSERT_TRUE(Core::IsGameOver());
    // The loss must change nothing once the exit is reached: the player stays alive and the score
    // stays in place.
    Core::CallGameOver();
    EXPECT_FALSE(world.player().IsDead());
    ASSERT_TRUE(world.core().LastScore().has_value());
}

TEST_F(CoreTest, AWinAfterALossIsIgnored) {
    world.Play({"PE"});
    world.Press({0, 1});
    Core::CallGameOver();
    // The exit is entered by a direct call, so it is Core's own state after the loss that turns
    // the win away, not the dead player's inability to walk.
    Core::EnterExit();
    EXPECT_TRUE(world.player().IsDead());
    EXPECT_FALSE(world.core().LastScore().has_value());
}

TEST_F(CoreTest, WinStoresTheScoreRecordAndRaisesTheButtonsLater) {
    world.Play({"P*E", "###"}, {.diamondCount = 1, .midScore = 9000, .maxScore = 9500});
    world.Walk({1, 0}, 2);
    ASSERT_TRUE(world.core().LastScore().has_value());
    const Core::Score score = *world.core().LastScore();
    // Two steps were walked and the second was the one onto the exit, hence one move before it.
    // The record is then read back through ScoreManager to show that it was stored and not just
    // kept in memory.
    EXPECT_EQ(score, Core::ComputeScore(world.core().ElapsedTime(), 1, 1, 9000, 9500));
    const auto stored = ScoreManager::ObtainScore("Test Level", "Test", "Tests", EDataPath::PersistentData);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->score, score.score);
    EXPECT_EQ(stored->stars, score.stars);
    EXPECT_FALSE(world.scene.hud->GameWinButtons().ActiveSelf());
    // 63 steps of 0.02 s are 1.26 s, just past the delay.
    world.Step(63);
    EXPECT_TRUE(world.scene.hud->GameWinButtons().ActiveSelf()) << "1.25 s after the win";
}

TEST(CoreWithoutHudTest, ReplaysKeepNoClockAndStoreNoScore) {
    // Built without a display, as a replay is. The attempt still ends at the exit, but neither the
    // clock nor a score exists to be stored.
    PlayWorld world(false);
    world.Play({"PE"});
    world.Walk({1, 0});
    EXPECT_TRUE(Core::IsGameOver());
    EXPECT_EQ(world.core().ElapsedTime(), 0);
    EXPECT_FALSE(world.core().LastScore().has_value());
    EXPECT_FALSE(
        ScoreManager::ObtainScore("Test Level", "Test", "Tests", EDataPath::PersistentData).has_value());
}

TEST_F(CoreTest, LeavingThePlayPausesTheGridAndForgetsThePlay) {
    world.Play({"P"});
    world.Walk({1, 0});
    ASSERT_FALSE(world.scene.grid->IsPaused());
    // Destroys the play's object alone; the grid lives on in the scene and has to be paused. The
    // checks on Core go through its static functions, which must answer for an absent play with
    // zero moves and no game over.
    world.core().Owner().Destroy();
    EXPECT_TRUE(world.scene.grid->IsPaused());
    EXPECT_EQ(Core::Instance(), nullptr);
    EXPECT_EQ(Core::GetMovesMade(), 0);
    EXPECT_FALSE(Core::IsGameOver());
}

} // namespace
} // namespace brixelo::test
