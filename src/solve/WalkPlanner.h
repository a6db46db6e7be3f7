// Plans walks on the grid as it stands: from the player's cell to every cell that matters (diamonds,
// keys, locks while a key is held, teleporters, the exit, and the cells beside boulders and bombs from
// which they can be pushed), through empty cells, sand and pickups. Whether a walk survives the falling
// rocks and the spiders is for the simulation to say.
#pragma once

#include "flow/LevelPlayer.h"
#include "solve/Plan.h"

#include <cstdint>
#include <vector>

namespace brixelo::solve {

struct Walk {
    std::vector<Action> actions;
    // Diamonds and keys picked up on the way, the lock or exit at its end counted as one.
    int32_t gain = 0;
};

class WalkPlanner {
public:
    // Walks in a fixed order (nearest first, ties by target cell), none longer than `maxLength` steps.
    static std::vector<Walk> Plan(const LevelPlayer::Snapshot& snapshot, int32_t maxLength);
};

} // namespace brixelo::solve
