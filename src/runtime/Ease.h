// Easing curves: how a tween's progress maps to the share of the way from start to end.
#pragma once

#include <cstdint>

namespace brixelo::rt {

enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The curve every new tween starts with.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased value of progress t. Exactly 0 for t <= 0 and exactly 1 for t >= 1, so tweens land on their
// end values; back and elastic curves overshoot in between.
float Evaluate(Ease ease, float t);

} // namespace brixelo::rt
