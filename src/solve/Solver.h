// Searches for a play that wins the level loaded in a `LevelPlayer`, playing every try through the real
// play code. Plays grow by walks planned on the grid as it stands (`WalkPlanner`), single steps (which
// push) and waits; each is checked by simulation, and states that look alike are tried once. A play runs
// on from where the last one ended when it extends it, and otherwise restarts the level and replays its
// prefix. The search is deterministic: the same level, variant and budget try the same plays in the same
// order.
#pragma once

#include "flow/LevelPlayer.h"
#include "play/Core.h"
#include "solve/Plan.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>

namespace brixelo::solve {

struct Solution {
    Plan plan;
    // The step on which the level was won.
    int64_t steps = 0;
    int32_t moves = 0;
    Core::Score score;
    // Plays tried when it was found.
    int64_t foundAfter = 0;
};

struct SolveOptions {
    double seconds = 60;
    // Go on until the time is up, keeping the best score.
    bool best = false;
    // Which order the search tries plays in: each variant its own, so jobs search differently; odd
    // variants also take states that differ only in the sand dug for alike.
    int32_t variant = 0;
    int64_t playLimit = std::numeric_limits<int64_t>::max();
    // Told the number of plays tried, now and then.
    std::function<void(int64_t plays)> progress;
};

struct SolveResult {
    std::optional<Solution> solution;
    int64_t plays = 0;
    // The search ran out of plays to try: no play within its moves wins (never said by a variant that
    // takes states alike).
    bool exhausted = false;
};

class Solver {
public:
    Solver(LevelPlayer& player, SolveOptions options);
    // The level must be loaded; it is restarted as the search needs.
    SolveResult Run();

    // Walks longer than this are not planned.
    static constexpr int32_t kMaxWalk = 80;
    // Plays stop growing at this many actions (about ten minutes of play).
    static constexpr size_t kMaxActions = 3000;

private:
    LevelPlayer& player;
    SolveOptions options;
};

} // namespace brixelo::solve
