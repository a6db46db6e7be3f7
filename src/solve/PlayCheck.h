// Plays inputs through the real play code on a level just loaded, the way brixelo-sim plays them, to
// confirm that a play found by the search wins: nothing is claimed that the simulator would not show.
#pragma once

#include "flow/InputScript.h"
#include "flow/LevelPlayer.h"

#include <cstdint>
#include <optional>

namespace brixelo::solve {

class PlayCheck {
public:
    // How far past the step the search saw the win on a confirming play may run.
    static constexpr int64_t kStepSlack = 50;

    // The state on the step the level was won, or None when it was lost or still playing at `stepLimit`.
    // `player` holds the level loaded with `inputs.HeldAt(0)` first held.
    static std::optional<LevelPlayer::Snapshot> Won(LevelPlayer& player, const InputScript& inputs,
                                                    int64_t stepLimit);
};

} // namespace brixelo::solve
