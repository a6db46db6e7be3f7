// The kind of input the player is using right now, as the focus manager judges it.
#pragma once

#include <cstdint>

namespace brixelo {

enum class ActiveInputType : int32_t {
    Unspecified = 0,
    Controller = 1,
    TouchOrMouse = 2,
};

} // namespace brixelo
