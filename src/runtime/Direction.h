// A four-way direction as replays store it: 0 right, 1 up, 2 left, 3 down, -1 none.
#pragma once

#include "runtime/Math.h"

#include <cstdint>

namespace brixelo {

struct Direction {
    int32_t direction = -1;

    constexpr Direction() = default;
    constexpr explicit Direction(int32_t value) : direction(value) {}
    // Exact comparisons, x before y: (1, 1) is right, (0.5, 0) is none.
    explicit Direction(rt::Vec2 v);
    // The unit step, or (0, 0) for none and any unknown number.
    explicit operator rt::Vec2() const;

    constexpr bool operator==(const Direction&) const = default;
};

} // namespace brixelo
