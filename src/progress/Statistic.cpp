/*
 * Turns a stored number into a counter, rejecting numbers outside 0 to 4 before the cast.
 */
#include "progress/Statistic.h"

namespace brixelo {

std::optional<Statistic> StatisticFromNumber(int32_t number) {
    if (number < static_cast<int32_t>(Statistic::LevelsCompleted) ||
        number > static_cast<int32_t>(Statistic::EditorLevelsPlayed))
        return std::nullopt;
    return static_cast<Statistic>(number);
}

} // namespace brixelo
