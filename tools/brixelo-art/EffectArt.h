// The frame-by-frame effects: an explosion, the pickup blink, a puff of sand and the warp.
#pragma once

#include "Image.h"

#include <string_view>

namespace brixelo::art {

// Frame `frame` of `frames` of the effect called `name` at n × n art pixels; blank for an unknown name.
Image DrawEffectFrame(std::string_view name, int frame, int frames, int n);

} // namespace brixelo::art
