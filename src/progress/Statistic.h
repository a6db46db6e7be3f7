// The counters the game keeps about the player, stored by number in the statistics file.
#pragma once

#include <cstdint>
#include <optional>

namespace brixelo {

enum class Statistic : int32_t {
    // Every win of a level not opened from the editor.
    LevelsCompleted = 0,
    // Such a win with three stars.
    LevelsCompletedFlawlessly = 1,
    // The level list opened after the last level of the built-in campaign.
    MainCampaignCompleted = 2,
    // The statistics manager started between 00:00 and 06:59 local time.
    BootAtMidnight = 3,
    // Every win of a level opened from the editor.
    EditorLevelsPlayed = 4,
};

// The counter of a stored number; none for a number no counter has.
std::optional<Statistic> StatisticFromNumber(int32_t number);

} // namespace brixelo
