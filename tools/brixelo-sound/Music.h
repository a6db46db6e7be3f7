// The music tracks: a chord progression with bass, pad, arpeggio, a lead line and light drums, each
// rendered as a seamless loop (whatever rings past the end is folded back onto the beginning).
#pragma once

#include "Synth.h"

#include <optional>
#include <string_view>

namespace brixelo::sound {

// The samples of the track called `name`; none for a name the composer does not know.
std::optional<Buffer> ComposeTrack(std::string_view name);

} // namespace brixelo::sound
