// A replay as an inputs script: each move held for the one fixed step in which playback would hand it
// out, counted from the first move's step 0, so that a normal attempt (where the player can die) takes
// the moves through the player's input at their recorded steps.
#pragma once

#include "flow/InputScript.h"
#include "storage/Replay.h"

#include <cstdint>

namespace brixelo {

class ReplaySchedule {
public:
    // Moves due after `maxSteps` steps are left out.
    static InputScript ToInputs(Replay replay, float fixedStep, int64_t maxSteps);
};

} // namespace brixelo
