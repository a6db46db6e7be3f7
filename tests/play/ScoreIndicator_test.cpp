// The result panel: the seven-digit total, the bar's thirds, the stars shown, and a whole tally as it
// plays out frame by frame (the panel's rise, the counting with its ticks, the stars and their sounds).
#include "HudWorld.h"
#include "runtime/SpriteRenderer.h"
#include "runtime/TextLabel.h"
#include "support/CaseNames.h"
#include "ui/SpriteSlider.h"

#include <gtest/gtest.h>

namespace brixelo::test {
namespace {

using test::PrintTo;

struct TotalCase {
    int32_t value;
    const char* shown;
};
// GoogleTest finds this overload through the argument's namespace and uses it to print the
// parameter in failure messages, so a failing case reads as its score rather than as the raw bytes
// of the struct.
void PrintTo(const TotalCase& c, std::ostream* out) {
    *out << c.value;
}

class TotalTextTest : public ::testing::TestWithParam<TotalCase> {};

TEST_P(TotalTextTest, ShowsSevenDigitsAndNothingBelowZero) {
    EXPECT_EQ(ScoreIndicator::TotalText(GetParam().value), GetParam().shown);
}

// Seven is a minimum width, not a limit: 20000 is padded to 0020000, while 12345678 keeps all
// eight of its digits. A negative total is raised to zero before it is written, so no minus sign
// can appear.
INSTANTIATE_TEST_SUITE_P(Cases, TotalTextTest,
                         ::testing::Values(TotalCase{-500, "0000000"}, TotalCase{0, "0000000"},
                                           TotalCase{20000, "0020000"}, TotalCase{12345678, "12345678"}));

// One call of BarFill and the fill it must give. The middle threshold comes before the maximum
// here, the reverse of the order in which DisplayScore takes them.
struct BarCase {
    const char* name;
    int32_t total;
    int32_t midScore;
    int32_t maxScore;
    float fill;
};

class BarFillTest : public ::testing::TestWithParam<BarCase> {};

TEST_P(BarFillTest, FillsAThirdPerStarBand) {
    const BarCase& c = GetParam();
    EXPECT_NEAR(ScoreIndicator::BarFill(c.total, c.midScore, c.maxScore), c.fill, 1e-5F);
}

INSTANTIATE_TEST_SUITE_P(Cases, BarFillTest,
                         ::testing::Values(BarCase{"AtMidScore", 15000, 15000, 25000, 0.33F},
                                           BarCase{"HalfwayToMidScore", 7500, 15000, 25000, 0.165F},
                                           BarCase{"HalfwayToMaxScore", 20000, 15000, 25000, 0.495F},
                                           BarCase{"AtMaxScore", 25000, 15000, 25000, 1},
                                           BarCase{"OnePointAboveMaxScore", 25001, 15000, 25000, 1},
                                           BarCase{"NegativeTotal", -500, 15000, 25000, 0},
                                           BarCase{"BothThresholdsZero", -500, 0, 0, 1},
                                           // A zero or equal threshold must not divide by zero.
                                           BarCase{"ZeroMidScoreAtIt", 0, 0, 25000, 0.33F},
                                           BarCase{"ZeroMidScoreBelowIt", -500, 0, 25000, 0},
                                           BarCase{"EqualThresholdsAbove", 20001, 20000, 20000, 1}),
                         test::CaseName<BarCase>);

// Two zero thresholds override the earned count, so 1 becomes 3. With real thresholds the count
// passes through but is held between 0 and 3: 7 gives 3 and -1 gives 0.
TEST(ShownStarsTest, BothThresholdsZeroShowThreeStarsWhateverWasEarned) {
    EXPECT_EQ(ScoreIndicator::ShownStars(1, 0, 0), 3);
    EXPECT_EQ(ScoreIndicator::ShownStars(2, 15000, 25000), 2);
    EXPECT_EQ(ScoreIndicator::ShownStars(7, 15000, 25000), 3);
    EXPECT_EQ(ScoreIndicator::ShownStars(-1, 15000, 25000), 0);
}

class TallyTest : public ::testing::Test {
protected:
    // Start frames of one clip, in the order of the audio log. Tests compare these frame numbers
    // instead of times, which keeps the spacing checks exact.
    std::vector<int64_t> FramesOf(const char* clip) {
        std::vector<int64_t> frames;
        for (const auto& sound : world.driver.AudioLog().Started())
            if (sound.clip == clip) frames.push_back(sound.frame);
        return frames;
    }
    // Walks the same log as FramesOf, so index i in both results refers to the same start of the
    // clip.
    std::vector<float> PitchesOf(const char* clip) {
        std::vector<float> pitches;
        for (const auto& sound : world.driver.AudioLog().Started())
            if (sound.clip == clip) pitches.push_back(sound.pitch);
        return pitches;
    }
    // Whether each star is enabled, in the order of the renderer list, so the expected vectors
    // read from the first star to the last.
    std::vector<bool> StarsShown() const {
        std::vector<bool> shown;
        for (rt::SpriteRenderer* star : world.Tally().Pieces().diamondSpriteRenderers)
            shown.push_back(star->Enabled());
        return shown;
    }

    HudWorld world;
};

// No DisplayScore call comes first: this is the state the panel must have before a tally, with its
// object inactive and its starting height below the resting one.
TEST_F(TallyTest, StartsHiddenWithZeroes) {
    const ScoreIndicator::Parts& parts = world.Tally().Pieces();
    EXPECT_FALSE(world.Tally().Owner().ActiveSelf());
    EXPECT_EQ(parts.diamondText->Text(), "0");
    EXPECT_EQ(parts.totalscoreText->Text(), "0000000");
    EXPECT_FLOAT_EQ(world.Tally().StartHeight(), -20);
}

TEST_F(TallyTest, PanelRisesFromBelowToItsRestingHeight) {
    const float rest = world.Tally().EndHeight();
    // The arguments are the time part, the move part, the diamond part, the earned stars, then
    // maxScore and midScore. The texts checked in the counting test confirm which value lands
    // where.
    world.Tally().DisplayScore(-1234, -300, 20000, 3, 25000, 15000);
    EXPECT_TRUE(world.Tally().Owner().ActiveSelf());
    // The panel is already at its start height when DisplayScore returns, before any frame has
    // run, so it cannot flash at its resting place.
    EXPECT_FLOAT_EQ(world.Tally().Owner().LocalPosition().y, -20);
    // After 0.4 s the height must lie strictly between both ends, which rules out a jump; after
    // 0.8 s it must have arrived.
    world.StepSeconds(0.4);
    const float halfway = world.Tally().Owner().LocalPosition().y;
    EXPECT_GT(halfway, -20);
    EXPECT_LT(halfway, rest);
    world.StepSeconds(0.4);
    EXPECT_FLOAT_EQ(world.Tally().Owner().LocalPosition().y, rest);
}

TEST_F(TallyTest, CountsThePartsIntoTheTotalWithATickEveryTwentiethOfASecond) {
    world.Tally().DisplayScore(-1234, -300, 20000, 3, 25000, 15000);
    // This stops just short of the 0.45 s wait. The next step brings the clock to 1.94 s, well
    // past the 0.45 + 3 × 0.25 = 1.2 s that the wait and the three counts take.
    world.StepSeconds(0.44);
    EXPECT_TRUE(FramesOf(HudWorld::kTick).empty()) << "nothing counts in the first 0.45 s";
    world.StepSeconds(1.5);

    const ScoreIndicator::Parts& parts = world.Tally().Pieces();
    EXPECT_EQ(parts.diamondText->Text(), "20000");
    EXPECT_EQ(parts.moveText->Text(), "-300");
    EXPECT_EQ(parts.timeText->Text(), "-1234");
    // 20000 - 300 - 1234 = 18466, padded to seven digits.
    EXPECT_EQ(parts.totalscoreText->Text(), "0018466");

    const std::vector<int64_t> finishes = FramesOf(HudWorld::kFinish);
    const std::vector<int64_t> ticks = FramesOf(HudWorld::kTick);
    // Both sizes are asserted, not just expected, because the loop below indexes into the vectors
    // and would read past their ends if a sound were absent.
    ASSERT_EQ(finishes.size(), 3U) << "one close per part";
    ASSERT_EQ(ticks.size(), 15U) << "0.25 s of counting per part: ticks at 0.01, 0.06, 0.11, 0.16, 0.21 s";
    // The ticks lie in one list, five to a part, so part 1 owns entries 5 to 9. Neighbours are
    // compared only inside a part, where 5 frames are 0.05 s; the gap between two parts is left
    // open. Each part's last tick must come before its closing sound.
    for (size_t part = 0; part < 3; ++part) {
        for (size_t i = 1; i < 5; ++i)
            EXPECT_EQ(ticks[part * 5 + i] - ticks[part * 5 + i - 1], 5) << "part " << part << ", tick " << i;
        EXPECT_LT(ticks[part * 5 + 4], finishes[part]);
    }
}

// The parts add up to -500. Only the total is held at zero; the move and time texts keep their
// minus signs, and the bar stays empty since the total is below a midScore of 15000.
TEST_F(TallyTest, ANegativeTotalShowsZeroesWhileThePartsShowTheirValues) {
    world.Tally().DisplayScore(-300, -200, 0, 1, 25000, 15000);
    world.StepSeconds(2);
    const ScoreIndicator::Parts& parts = world.Tally().Pieces();
    EXPECT_EQ(parts.moveText->Text(), "-200");
    EXPECT_EQ(parts.timeText->Text(), "-300");
    EXPECT_EQ(parts.totalscoreText->Text(), "0000000");
    EXPECT_FLOAT_EQ(parts.scoreSlider->LastAmount(), 0);
}

TEST_F(TallyTest, AwardsEarnedStarsOnlyEachHigherInPitch) {
    world.Tally().DisplayScore(-1000, -1000, 20000, 2, 25000, 15000);
    world.StepSeconds(3);
    EXPECT_EQ(StarsShown(), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(PitchesOf(HudWorld::kStarHit), (std::vector<float>{1, 1.2F}));
    EXPECT_EQ(FramesOf(HudWorld::kPerfect).size(), 1U);
    EXPECT_GT(FramesOf(HudWorld::kPerfect)[0], FramesOf(HudWorld::kStarHit)[1]);
    // The total is 20000 - 1000 - 1000 = 18000, which is 3000 of the 10000 points between the
    // thresholds, so the fill is 0.33 + 0.099 = 0.429.
    EXPECT_NEAR(world.Tally().Pieces().scoreSlider->LastAmount(), 0.33F + 0.33F * 3000 / 10000, 1e-5F);
    // Only the enabled stars are checked, as the third was not earned and stays off.
    for (rt::SpriteRenderer* star : world.Tally().Pieces().diamondSpriteRenderers)
        if (star->Enabled()) {
            EXPECT_FLOAT_EQ(star->GetColor().a, 1) << "the stars end opaque";
        }
}

// The total is -10000 and one star was earned, yet zero thresholds count as met. This shows that
// the panel applies the same rule as BarFill and ShownStars to its stars and bar.
TEST_F(TallyTest, ZeroThresholdsGiveThreeStarsAndAFullBarWhateverTheScore) {
    world.Tally().DisplayScore(-5000, -5000, 0, 1, 0, 0);
    world.StepSeconds(3);
    EXPECT_EQ(StarsShown(), (std::vector<bool>{true, true, true}));
    EXPECT_FLOAT_EQ(world.Tally().Pieces().scoreSlider->LastAmount(), 1);
}

// The bar moves from 0.45 s to 1.2 s. The samples fall at 0.44 s, still empty; at 0.84 s, about
// halfway to 0.33 and so between 0.1 and 0.25; and at 1.24 s, when it has finished.
TEST_F(TallyTest, BarFillsOverThreeQuartersOfASecondAfterTheWait) {
    SpriteSlider& bar = *world.Tally().Pieces().scoreSlider;
    world.Tally().DisplayScore(0, 0, 15000, 2, 25000, 15000);
    world.StepSeconds(0.44);
    EXPECT_FLOAT_EQ(bar.LastAmount(), 0);
    world.StepSeconds(0.4);
    EXPECT_GT(bar.LastAmount(), 0.1F);
    EXPECT_LT(bar.LastAmount(), 0.25F);
    world.StepSeconds(0.4);
    EXPECT_FLOAT_EQ(bar.LastAmount(), 0.33F) << "exactly at midScore: one third";
}

} // namespace
} // namespace brixelo::test
