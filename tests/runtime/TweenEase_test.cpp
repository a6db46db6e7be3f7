/*
 * Checks the easing curves directly through `Evaluate`, with no runtime behind them. General
 * rules, such as fixed end points, small steps and point symmetry, run over arrays of curves, and
 * a table of worked values then pins down single ones. Failure messages carry the enum's number,
 * so a failing curve is found by its place in the enum.
 */
#include "runtime/Ease.h"

#include <cmath>
#include <gtest/gtest.h>

namespace brixelo::rt {
namespace {

// Kept by hand: a curve missing here is skipped by the end-point and continuity tests without any
// failure.
constexpr Ease kAll[] = {
    Ease::Linear,     Ease::InSine,       Ease::OutSine,    Ease::InOutSine, Ease::InQuad,
    Ease::OutQuad,    Ease::InOutQuad,    Ease::InCubic,    Ease::OutCubic,  Ease::InOutCubic,
    Ease::InQuart,    Ease::OutQuart,     Ease::InOutQuart, Ease::InExpo,    Ease::OutExpo,
    Ease::InOutExpo,  Ease::InBack,       Ease::OutBack,    Ease::InOutBack, Ease::InElastic,
    Ease::OutElastic, Ease::InOutElastic, Ease::InBounce,   Ease::OutBounce, Ease::InOutBounce,
};

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    for (const Ease ease : kAll) {
        SCOPED_TRACE(static_cast<int>(ease));
        EXPECT_EQ(Evaluate(ease, 0), 0);
        EXPECT_EQ(Evaluate(ease, 1), 1);
        EXPECT_EQ(Evaluate(ease, -0.5F), 0);
        EXPECT_EQ(Evaluate(ease, 1.5F), 1);
    }
}

TEST(EaseTest, EveryCurveIsContinuous) {
    for (const Ease ease : kAll) {
        float previous = 0;
        for (int i = 1; i <= 1000; ++i) {
            const float value = Evaluate(ease, static_cast<float>(i) / 1000);
            // Time moves by 0.001 per step, so the limit of 0.05 leaves room for slopes up to 50
            // yet catches a jump between two pieces of a curve.
            EXPECT_LT(std::abs(value - previous), 0.05F) << static_cast<int>(ease) << " at " << i;
            previous = value;
        }
    }
}

TEST(EaseTest, InOutCurvesArePointSymmetric) {
    const Ease inOut[] = {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic,  Ease::InOutQuart,
                          Ease::InOutExpo, Ease::InOutBack, Ease::InOutBounce, Ease::InOutElastic};
    for (const Ease ease : inOut)
        for (const float t : {0.1F, 0.3F, 0.45F})
            EXPECT_NEAR(Evaluate(ease, t), 1 - Evaluate(ease, 1 - t), 1e-4F) << static_cast<int>(ease);
}

struct Known {
    Ease ease;
    float t;
    float value;
};

TEST(EaseTest, KnownValues) {
    // For example, OutSine at a third is sin(30 degrees) = 0.5, InExpo at a half is 2^-5 =
    // 0.03125, and OutBounce at 1/2.75 first touches 1.
    const Known known[] = {
        {Ease::Linear, 0.3F, 0.3F},       {Ease::InQuad, 0.5F, 0.25F},    {Ease::OutQuad, 0.5F, 0.75F},
        {Ease::InCubic, 0.5F, 0.125F},    {Ease::OutCubic, 0.5F, 0.875F}, {Ease::InQuart, 0.5F, 0.0625F},
        {Ease::OutSine, 1.0F / 3, 0.5F},  {Ease::InExpo, 0.5F, 0.03125F}, {Ease::OutBounce, 1 / 2.75F, 1},
        {Ease::InOutQuad, 0.25F, 0.125F},
    };
    for (const Known& k : known)
        EXPECT_NEAR(Evaluate(k.ease, k.t), k.value, 1e-5F) << static_cast<int>(k.ease);
    EXPECT_LT(Evaluate(Ease::InBack, 0.2F), 0);      // pulls back first
    EXPECT_GT(Evaluate(Ease::OutBack, 0.8F), 1);     // overshoots
    EXPECT_GT(Evaluate(Ease::OutElastic, 0.15F), 1); // springs past the end
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

} // namespace
} // namespace brixelo::rt
