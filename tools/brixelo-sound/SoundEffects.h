// The game's sound effects, one synthesized clip per name in ClipNames.h.
#pragma once

#include "Synth.h"

#include <optional>
#include <string_view>

namespace brixelo::sound {

// The samples of the clip called `name`; none for a name the synthesizer does not know.
std::optional<Buffer> SynthesizeClip(std::string_view name);

} // namespace brixelo::sound
