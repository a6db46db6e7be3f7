// The player's progress in the running game: the statistics manager with the game's achievements, the
// pop-up's template, the tile sets' locks, and the statistics that every "Core" play counts its wins
// into. Programs that only play levels (the simulator, benchmarks) leave it out, so they never touch a
// player's statistics.
#pragma once

#include "play/IPlayStatistics.h"
#include "progress/StatisticManager.h"
#include "runtime/Component.h"

namespace brixelo {

namespace rt {
class Runtime;
}

class ProgressServices : public rt::Component, public IPlayStatistics {
public:
    // Call once per runtime, after the game's services (and their level scenes) have started.
    static StatisticManager& Start(rt::Runtime& runtime,
                                   StatisticManager::LocalHour localHour = StatisticManager::SystemLocalHour);

    void Increment(PlayStatistic statistic) override;

    // Counts the finished campaign when the level list is opened after the last level of the built-in
    // "Main Quest" was loaded; called by the level list.
    static void OnLevelListCreated();

protected:
    void OnCreate() override;
};

} // namespace brixelo
