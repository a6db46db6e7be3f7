// The inline rounding that the grid and the tweens use in place of the library's.
#include "runtime/Math.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

namespace brixelo::rt {
namespace {

TEST(MathTest, FloorAndCeilGiveTheLibrarysBitsEvenForZerosAndEdges) {
    const float inf = std::numeric_limits<float>::infinity();
    // The values sit where a shortcut through integers would go wrong: signed zeros, tiny
    // fractions, infinities and sizes beyond a 32-bit int such as 3e9. 8388607.5 is the largest
    // float with a fraction; from 8388608 (2 to the 23rd) on, floats are whole.
    const float values[] = {0.0F,
                            -0.0F,
                            0.3F,
                            -0.3F,
                            1.0F,
                            -1.0F,
                            2.5F,
                            -2.5F,
                            41.0F,
                            -41.99F,
                            1e-30F,
                            -1e-30F,
                            8388607.5F,
                            -8388607.5F,
                            8388608.0F,
                            3e9F,
                            -3e9F,
                            inf,
                            -inf,
                            std::nextafter(1.0F, 2.0F),
                            std::nextafter(-1.0F, -2.0F)};
    for (float v : values) {
        // Bits are compared because == treats -0.0 and 0.0 as equal. The ceiling of -0.3 is -0.0,
        // and a plain 0.0 would pass unnoticed.
        EXPECT_EQ(std::bit_cast<uint32_t>(Floor(v)), std::bit_cast<uint32_t>(std::floor(v))) << v;
        EXPECT_EQ(std::bit_cast<uint32_t>(Ceil(v)), std::bit_cast<uint32_t>(std::ceil(v))) << v;
    }
    // NaN has many bit patterns, so it is only required to stay NaN.
    EXPECT_TRUE(std::isnan(Floor(std::numeric_limits<float>::quiet_NaN())));
    EXPECT_TRUE(std::isnan(Ceil(std::numeric_limits<float>::quiet_NaN())));
}

} // namespace
} // namespace brixelo::rt
