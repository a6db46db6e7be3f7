// One achievement: a counter and the value that completes it, the texts its pop-ups show, and the
// progress last seen. Definitions are game data (GameAchievements); value and completed are not stored
// with them.
#pragma once

#include "progress/Statistic.h"

#include <cstdint>
#include <string>
#include <vector>

namespace brixelo {

struct Achievement {
    // The title, and the achievement's key in the statistics file.
    std::string name;
    std::string description;
    Statistic statistic = Statistic::LevelsCompleted;
    int32_t requiredValue = 0;
    // One "Item Unlocked!" pop-up text per item the achievement unlocks.
    std::vector<std::string> unlockNotifications;

    int32_t value = 0;
    bool completed = false;

    // Whether the achievement is completed now; `wasCompleted` tells whether it already was. Once
    // completed it stays so, whatever the value becomes.
    bool IsCompleted(bool& wasCompleted);
};

} // namespace brixelo
