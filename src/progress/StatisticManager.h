// The player's counters and achievements: raising a counter updates the achievements that watch it,
// queues the pop-ups of those it completes and writes the statistics file. One manager serves; its
// operations are static and act on it (or do nothing without one).
#pragma once

#include "progress/Achievement.h"
#include "progress/Statistic.h"
#include "runtime/Component.h"
#include "runtime/SingleInstance.h"
#include "storage/StatisticData.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace brixelo {

class StatisticManager : public rt::Component {
public:
    using SaveData = StatisticData;
    // The local hour of day, 0 to 23.
    using LocalHour = std::function<int()>;

    static constexpr const char* kUnlockTitle = "Item Unlocked!";
    // Starts before this local hour count as starts in the small hours.
    static constexpr int kMidnightEndHour = 7;

    explicit StatisticManager(std::vector<Achievement> achievements, LocalHour localHour = SystemLocalHour);

    // A newer manager replaces an older one of its scene (whose object goes).
    static inline rt::SingleInstance<StatisticManager> instance{rt::InstanceRule::PerScene};

    static void IncrementStatistic(Statistic statistic, int amount);
    // The achievements with their progress; empty without a manager.
    static const std::vector<Achievement>& Achievements();
    // A counter's value; 0 for one never raised or without a manager.
    static int32_t GetStatistic(Statistic statistic);

    // The application's pause and quit notices, delivered by the app; both write the file.
    void OnApplicationPause(bool paused);
    void OnApplicationQuit();

    static int SystemLocalHour();

    // Counters in the order they were first raised; a counter never raised has no entry.
    std::vector<std::pair<Statistic, int32_t>> statistics;
    std::map<std::string, int32_t> achiCacheByIndex;
    std::map<Statistic, std::vector<int32_t>> achiCacheByStatistic;
    std::vector<Achievement> achievements;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void Increment(Statistic statistic, int amount);
    void UpdateAchievements(Statistic statistic, int32_t total);
    int32_t* Find(Statistic statistic);
    // False when part of the record had to be left out.
    bool Apply(const SaveData& data);
    void Load();
    void Save();
    void ShowPopUp(const std::string& title, const std::string& description);

    LocalHour localHour;
    // The file on disk did not read whole: it stays as it is until a counter really changes.
    bool keepFile = false;
};

} // namespace brixelo
