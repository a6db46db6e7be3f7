// The simulator's inputs file: one line per change, "STEP DIR", where DIR is R, U, L or D (held from
// that step on) or - (released); steps ascend; "#" starts a comment.
#pragma once

#include "play/PlaySimulation.h"

#include <istream>
#include <string>
#include <vector>

namespace brixelo::sim {

struct InputScript {
    std::vector<PlaySimulation::InputChange> changes;
    // Empty when the script is good; otherwise names the bad line.
    std::string error;

    static InputScript Parse(std::istream& in);
};

} // namespace brixelo::sim
