// The game's achievements and the tile sets they unlock (game data; docs/achievements.md is the
// table a designer reads).
#pragma once

#include "progress/Achievement.h"

#include <string>
#include <vector>

namespace brixelo {

struct TilesetUnlock {
    std::string tileset;
    std::string achievement;
    // How the skin panel tells the player to earn the set.
    std::string hint;
};

class GameAchievements {
public:
    // In the order the achievement list shows them.
    static std::vector<Achievement> List();
    // The tile sets that have to be earned; every other set is always available.
    static const std::vector<TilesetUnlock>& TilesetUnlocks();
    // The unlock hint of every tile set of `tilesetNames`, by index ("" for a set that needs nothing).
    static std::vector<std::string> TilesetHints(const std::vector<std::string>& tilesetNames);
    // Marks the tile-set service's sets with the achievements that unlock them.
    static void ApplyTilesetLocks();
};

} // namespace brixelo
