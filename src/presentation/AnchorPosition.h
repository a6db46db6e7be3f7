// The screen points an object can be pinned to.
#pragma once

#include <cstdint>

namespace brixelo {

enum class AnchorPosition : int32_t {
    Bottom = 0,
    Top = 1,
    TopLeft = 2,
    BottomRight = 3,
    TopRight = 4,
    BottomLeft = 5,
    Left = 6,
    Right = 7,
    Middle = 8,
};

} // namespace brixelo
