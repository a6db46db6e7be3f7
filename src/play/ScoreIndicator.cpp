/*
 * Runs the win panel. DisplayScore puts it at its low height, switches it on, starts the rise and
 * launches two routines that first wait the same delay. Tally awaits its steps in turn: the
 * diamond, move and time counts, the stars, then the closing flash. Each finished count adds to
 * runningTotal and refreshes the total label. FillBar runs beside it towards a value worked out up
 * front. Missing labels, stars or slider are skipped, and the counts and stars keep their timing
 * without them.
 */
#include "play/ScoreIndicator.h"

#include "presentation/SoundManager.h"
#include "runtime/GameObject.h"
#include "runtime/Runtime.h"
#include "runtime/SpriteRenderer.h"
#include "runtime/TextLabel.h"
#include "ui/SpriteSlider.h"

#include <algorithm>
#include <cstdio>

namespace brixelo {

namespace {
constexpr rt::Vec3 kTotalPunch{0.3F, 0.3F, 0.3F};
constexpr float kTotalPunchSeconds = 0.1F;
constexpr float kStarStartScale = 3;
// Longer than the settle time, so a star is still fading in when its growth loop starts; the gap
// after it leaves room for the fade to finish.
constexpr float kStarFadeSeconds = 0.25F;
constexpr float kStarScaleSeconds = 0.15F;
constexpr float kStarSettleSeconds = 0.15F;
constexpr float kStarGrowth = 1.05F;
constexpr float kStarGrowthSeconds = 1;
constexpr float kPanelShakeSeconds = 0.1F;
constexpr rt::Vec3 kPanelShake{0.1F, 0.1F, 0.1F};
// The three stars sound at pitches 1, 1.2 and 1.4.
constexpr float kStarPitchStep = 0.2F;
constexpr float kStarGapSeconds = 0.2F;
constexpr float kFlashDelay = 0.1F;
constexpr float kFlashAlpha = 0.5F;
constexpr float kFlashSeconds = 0.25F;
constexpr int kFlashes = 3;
constexpr rt::Vec3 kIconsPunch{0.2F, 0.2F, 0.2F};
constexpr float kIconsPunchSeconds = 0.2F;
// Frame times add up in floats; a hair's slack keeps 0.05 s steps from slipping a frame.
constexpr float kTimeSlack = 1e-4F;

void Play(const rt::AudioClip* clip, float pitch, const char* group) {
    SoundManager::PlaySound(clip, {pitch, pitch}, group);
}
} // namespace

void ScoreIndicator::OnCreate() {
    // The laid-out height is the resting place, so it has to be read before DisplayScore first
    // moves the panel.
    endHeight = Owner().LocalPosition().y;
    startHeight = kStartHeight;
    Owner().SetActive(false);
    for (rt::TextLabel* label : {parts.timeText, parts.moveText, parts.diamondText})
        if (label != nullptr) label->SetText("0");
    // Only earned stars are ever switched on.
    for (rt::SpriteRenderer* star : parts.diamondSpriteRenderers)
        if (star != nullptr) star->SetEnabled(false);
    SetTotalText(0);
}

std::string ScoreIndicator::TotalText(int32_t value) {
    char text[16];
    // Clamping keeps a minus sign out: 1234 gives 0001234, -5 gives 0000000, and 12345678 keeps
    // its eight digits.
    std::snprintf(text, sizeof text, "%07d", std::max(value, 0));
    return text;
}

void ScoreIndicator::SetTotalText(int32_t value) {
    if (parts.totalscoreText != nullptr) parts.totalscoreText->SetText(TotalText(value));
}

float ScoreIndicator::BarFill(int32_t total, int32_t mid, int32_t max) {
    if (mid == 0 && max == 0) return 1;
    if (total > mid) {
        // Compared before dividing, so equal thresholds never divide by zero.
        const int64_t above = int64_t{total} - mid;
        // With mid 1000 and max 2000, a total of 1500 gives 0.33 + 0.33 × 500 / 1000 = 0.495,
        // while 2000 itself already fills the bar. If max is not above mid, every total above mid
        // counts as full.
        const int64_t band = int64_t{max} - mid;
        if (above >= band) return 1;
        return kBandFill + kBandFill * static_cast<float>(above) / static_cast<float>(band);
    }
    // Here total is at most mid, and a mid of 0 or less must not reach the division. With mid
    // 1000, a total of 500 gives 0.165; a negative total gives 0.
    if (mid <= 0) return total == mid ? kBandFill : 0;
    return std::max(0.0F, kBandFill * static_cast<float>(total) / static_cast<float>(mid));
}

int32_t ScoreIndicator::ShownStars(int32_t totalStars, int32_t mid, int32_t max) {
    if (mid == 0 && max == 0) return 3;
    // The upper limit also keeps AwardStar's index inside the array of three renderers.
    return std::clamp(totalStars, 0, 3);
}

void ScoreIndicator::DisplayScore(int timeScore, int moveScore, int diamondScore, int totalStars,
                                  int maxScoreValue, int midScoreValue) {
    const int32_t total = timeScore + moveScore + diamondScore;
    maxScore = maxScoreValue;
    midScore = midScoreValue;
    rt::Vec3 start = Owner().LocalPosition();
    // Set before the panel is switched on, so its first showing does not begin at the resting
    // height.
    start.y = startHeight;
    Owner().SetLocalPosition(start);
    Owner().SetActive(true);
    GetRuntime().Tweens().LocalMoveY(Owner(), endHeight, kRiseSeconds);
    const int32_t stars = ShownStars(totalStars, midScore, maxScore);
    StartRoutine(Tally(timeScore, moveScore, diamondScore, stars));
    StartRoutine(FillBar(BarFill(total, midScore, maxScore)));
}

rt::Routine ScoreIndicator::Tally(int32_t timeScore, int32_t moveScore, int32_t diamondScore, int32_t stars) {
    co_await rt::WaitSeconds{kTallyDelay};
    runningTotal = 0;
    co_await CountPart(parts.diamondText, diamondScore);
    co_await CountPart(parts.moveText, moveScore);
    co_await CountPart(parts.timeText, timeScore);
    for (int i = 0; i < stars; ++i)
        co_await AwardStar(i);
    // The last star appeared 0.35 s earlier, so its 0.25 s fade is over before FlashStars fades
    // the same renderer again.
    co_await rt::WaitSeconds{kFlashDelay};
    FlashStars();
    // Plays whatever the number of stars, even none.
    Play(parts.perfectScoreSound, 1, "FX");
    if (parts.diamondIcons != nullptr)
        GetRuntime().Tweens().PunchScale(*parts.diamondIcons, kIconsPunch, kIconsPunchSeconds, 10, 1);
}

rt::Routine ScoreIndicator::CountPart(rt::TextLabel* label, int32_t target) {
    float t = 0;
    // Due at once, so the first tick sounds on the second frame.
    float lastSound = -kIncrementInterval;
    bool firstFrame = true;
    while (t <= kCountSeconds + kCountOvertime) {
        const float progress = std::min(t / kCountSeconds, 1.0F);
        // At t = 0.075 a target of 300 shows 150. The product is taken in double because a float
        // cannot hold every integer above 16777216.
        if (label != nullptr)
            label->SetText(std::to_string(static_cast<int32_t>(static_cast<double>(target) * progress)));
        if (!firstFrame && t - lastSound >= kIncrementInterval - kTimeSlack) {
            Play(parts.incrementSound, 1, "FX Minimal");
            lastSound = t;
        }
        firstFrame = false;
        co_await rt::NextFrame{};
        t += GetRuntime().Time().DeltaTime();
    }
    Play(parts.finalizeCountSound, 1, "FX Minimal");
    // The total jumps by whole parts: counts of 300, 200 and 100 show 300, 500 and 600.
    runningTotal += target;
    SetTotalText(runningTotal);
    PunchTotal();
}

void ScoreIndicator::PunchTotal() {
    if (parts.totalscoreText == nullptr) return;
    // Kept and replayed for each part, so the label always settles at its own scale.
    if (totalPunch.IsActive()) {
        totalPunch.Restart();
        return;
    }
    // Reached only while no punch is active, as on the first part; SetKept holds the tween for the
    // parts that follow.
    totalPunch = GetRuntime()
                     .Tweens()
                     .PunchScale(parts.totalscoreText->Owner(), kTotalPunch, kTotalPunchSeconds, 10, 1)
                     .SetKept();
}

rt::Routine ScoreIndicator::AwardStar(int index) {
    rt::SpriteRenderer* star = parts.diamondSpriteRenderers[static_cast<size_t>(index)];
    rt::TweenManager& tweens = GetRuntime().Tweens();
    if (star != nullptr) {
        // Made transparent and oversized before it is enabled, so the star is not seen at full
        // strength first.
        star->SetColor(rt::Color::White().WithAlpha(0));
        star->Owner().SetLocalScale(rt::Vec3::One() * kStarStartScale);
        star->SetEnabled(true);
        tweens.Fade(*star, 1, kStarFadeSeconds);
        rt::TweenHandle settle = tweens.Scale(star->Owner(), 1, kStarScaleSeconds);
        co_await rt::WaitSeconds{kStarSettleSeconds};
        // Ends exactly at 1 before the growth loop takes the scale over.
        settle.Complete();
        tweens.Scale(star->Owner(), kStarGrowth, kStarGrowthSeconds).SetLoops(-1, rt::LoopType::Yoyo);
    } else {
        // Keeps the rhythm when a renderer is missing; the shake and the sound still follow.
        co_await rt::WaitSeconds{kStarSettleSeconds};
    }
    tweens.ShakeScale(Owner(), kPanelShakeSeconds, kPanelShake, 10, 90, true);
    Play(parts.starHitSound, 1 + kStarPitchStep * static_cast<float>(index), "FX");
    co_await rt::WaitSeconds{kStarGapSeconds};
}

void ScoreIndicator::FlashStars() {
    // Stars that were not awarded get the fade too, but it does not enable their renderers.
    for (rt::SpriteRenderer* star : parts.diamondSpriteRenderers) {
        if (star == nullptr) continue;
        star->SetColor(rt::Color::White().WithAlpha(kFlashAlpha));
        GetRuntime().Tweens().Fade(*star, 1, kFlashSeconds).SetLoops(kFlashes);
    }
}

rt::Routine ScoreIndicator::FillBar(float fill) {
    co_await rt::WaitSeconds{kTallyDelay};
    if (parts.scoreSlider == nullptr) co_return;
    float elapsed = 0;
    while (elapsed < kBarSeconds) {
        parts.scoreSlider->SetPercentage(rt::Lerp(0, fill, elapsed / kBarSeconds));
        co_await rt::NextFrame{};
        elapsed += GetRuntime().Time().DeltaTime();
    }
    // The loop stops short of the full time, so the exact fill is set here.
    parts.scoreSlider->SetPercentage(fill);
}

} // namespace brixelo
