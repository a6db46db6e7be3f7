// The counters a finished play adds to the player's statistics.
#pragma once

namespace brixelo {

enum class PlayStatistic { LevelsCompleted, LevelsCompletedFlawlessly, EditorLevelsPlayed };

class IPlayStatistics {
public:
    virtual ~IPlayStatistics() = default;
    virtual void Increment(PlayStatistic statistic) = 0;
};

} // namespace brixelo
