// The result panel that rises after a win: it counts the diamond, move and time parts of the score into
// a running total, fills the score bar a third per star band and awards the stars (drawn as diamonds)
// one by one, each with its sound.
#pragma once

#include "play/IScoreIndicator.h"
#include "runtime/AudioClip.h"
#include "runtime/Component.h"
#include "runtime/Routine.h"
#include "runtime/TweenHandle.h"

#include <array>
#include <cstdint>
#include <string>

namespace brixelo {

namespace rt {
class GameObject;
class SpriteRenderer;
class TextLabel;
} // namespace rt

class SpriteSlider;

class ScoreIndicator : public rt::Component, public IScoreIndicator {
public:
    // The panel's pieces, laid out by its owner.
    struct Parts {
        rt::GameObject* diamondIcons = nullptr;
        rt::TextLabel* timeText = nullptr;
        rt::TextLabel* moveText = nullptr;
        rt::TextLabel* diamondText = nullptr;
        rt::TextLabel* totalscoreText = nullptr;
        const rt::AudioClip* starHitSound = nullptr;
        const rt::AudioClip* perfectScoreSound = nullptr;
        const rt::AudioClip* incrementSound = nullptr;
        const rt::AudioClip* finalizeCountSound = nullptr;
        std::array<rt::SpriteRenderer*, 3> diamondSpriteRenderers{};
        SpriteSlider* scoreSlider = nullptr;
    };

    static constexpr float kStartHeight = -20;
    static constexpr float kRiseSeconds = 0.75F;
    static constexpr float kTallyDelay = 0.45F;
    static constexpr float kCountSeconds = 0.15F;
    // A part keeps showing its final value this long after reaching it.
    static constexpr float kCountOvertime = 0.1F;
    static constexpr float kIncrementInterval = 0.05F;
    static constexpr float kBarSeconds = 0.75F;
    static constexpr float kBandFill = 0.33F;

    explicit ScoreIndicator(Parts pieces) : parts(pieces) {}

    void DisplayScore(int timeScore, int moveScore, int diamondScore, int totalStars, int maxScore,
                      int midScore) override;
    // Shows `value` with at least seven digits; below 0 shows as 0.
    void SetTotalText(int32_t value);
    static std::string TotalText(int32_t value);
    // The bar's fill for `total`: a third up to `midScore`, two thirds up to `maxScore`, full beyond.
    static float BarFill(int32_t total, int32_t midScore, int32_t maxScore);
    // The stars shown for a result: three whatever was earned when both thresholds are 0.
    static int32_t ShownStars(int32_t totalStars, int32_t midScore, int32_t maxScore);

    const Parts& Pieces() const { return parts; }
    // The panel's resting and starting heights, local to its parent (the display moves with the camera).
    float EndHeight() const { return endHeight; }
    float StartHeight() const { return startHeight; }

protected:
    void OnCreate() override;

private:
    rt::Routine Tally(int32_t timeScore, int32_t moveScore, int32_t diamondScore, int32_t stars);
    rt::Routine CountPart(rt::TextLabel* label, int32_t target);
    rt::Routine AwardStar(int index);
    void FlashStars();
    rt::Routine FillBar(float fill);
    void PunchTotal();

    Parts parts;
    float endHeight = 0;
    float startHeight = kStartHeight;
    int32_t maxScore = 0;
    int32_t midScore = 0;
    int32_t runningTotal = 0;
    rt::TweenHandle totalPunch;
};

} // namespace brixelo
