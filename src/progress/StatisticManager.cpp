/*
 * Holds the counters and achievements and mirrors them in the statistics file. OnCreate builds two
 * maps into the achievements list, one by name, which loading relies on, and one by statistic,
 * which UpdateAchievements uses. Each Increment changes a counter, hands the new total to the
 * achievements watching it and saves at once. The keepFile flag links Load and Save: a file that
 * did not read whole is left alone until Increment clears the flag.
 */
#include "progress/StatisticManager.h"

#include "progress/AchievementNotification.h"
#include "runtime/Log.h"
#include "storage/FileHelper.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <limits>

namespace brixelo {

namespace {

int32_t SaturatingAdd(int32_t value, int amount) {
    // Summed in 64 bits, so that nothing overflows before the clamp: 2147483647 plus 1 stays
    // 2147483647.
    const int64_t total = static_cast<int64_t>(value) + amount;
    return static_cast<int32_t>(
        std::clamp<int64_t>(total, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

bool IsFile(const std::string& path) {
    std::error_code error;
    // The overload with an error code reports a failed check as false instead of throwing.
    return std::filesystem::is_regular_file(path, error);
}

} // namespace

StatisticManager::StatisticManager(std::vector<Achievement> list, LocalHour hour)
    : achievements(std::move(list)), localHour(std::move(hour)) {
}

int StatisticManager::SystemLocalHour() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_hour;
}

void StatisticManager::OnCreate() {
    instance.Claim(*this);
    for (size_t i = 0; i < achievements.size(); ++i) {
        const auto index = static_cast<int32_t>(i);
        const Achievement& achievement = achievements[i];
        if (!achiCacheByIndex.emplace(achievement.name, index).second) {
            rt::Log::Error("Two achievements are named \"" + achievement.name +
                           "\"; the second is not kept.");
            // Left out of both maps, the second one gets neither counter totals nor loaded values.
            continue;
        }
        achiCacheByStatistic[achievement.statistic].push_back(index);
    }
}

void StatisticManager::OnStart() {
    // Loaded first, so that a start in the small hours adds to the stored count. Hours 0 to 6
    // count, 7 does not.
    Load();
    const int hour = localHour ? localHour() : SystemLocalHour();
    if (hour >= 0 && hour < kMidnightEndHour) Increment(Statistic::BootAtMidnight, 1);
}

void StatisticManager::OnDestroy() {
    instance.Release(*this);
}

void StatisticManager::IncrementStatistic(Statistic statistic, int amount) {
    if (instance != nullptr) instance->Increment(statistic, amount);
}

const std::vector<Achievement>& StatisticManager::Achievements() {
    static const std::vector<Achievement> none;
    return instance != nullptr ? instance->achievements : none;
}

int32_t StatisticManager::GetStatistic(Statistic statistic) {
    const int32_t* value = instance != nullptr ? instance->Find(statistic) : nullptr;
    return value != nullptr ? *value : 0;
}

void StatisticManager::OnApplicationPause(bool paused) {
    if (paused) Save();
}

void StatisticManager::OnApplicationQuit() {
    Save();
}

int32_t* StatisticManager::Find(Statistic statistic) {
    const auto found = std::find_if(statistics.begin(), statistics.end(),
                                    [statistic](const auto& entry) { return entry.first == statistic; });
    return found != statistics.end() ? &found->second : nullptr;
}

void StatisticManager::Increment(Statistic statistic, int amount) {
    int32_t total = 0;
    if (int32_t* value = Find(statistic)) {
        total = *value = SaturatingAdd(*value, amount);
    } else {
        total = SaturatingAdd(0, amount);
        statistics.emplace_back(statistic, total);
    }
    UpdateAchievements(statistic, total);
    // Must be cleared before Save, which returns at once while it is set. The achievements are
    // updated earlier so that their new values go into the same write.
    keepFile = false;
    Save();
}

void StatisticManager::UpdateAchievements(Statistic statistic, int32_t total) {
    const auto watching = achiCacheByStatistic.find(statistic);
    if (watching == achiCacheByStatistic.end()) return;
    for (const int32_t index : watching->second) {
        Achievement& achievement = achievements[static_cast<size_t>(index)];
        // The total replaces the value rather than adding to it, for completed achievements too.
        // The check below lets pop-ups through only on the change to completed, so a later raise
        // shows none.
        achievement.value = total;
        bool wasCompleted = false;
        if (!achievement.IsCompleted(wasCompleted) || wasCompleted) continue;
        ShowPopUp(achievement.name, achievement.description);
        for (const std::string& unlocked : achievement.unlockNotifications)
            ShowPopUp(kUnlockTitle, unlocked);
    }
}

void StatisticManager::ShowPopUp(const std::string& title, const std::string& description) {
    AchievementNotification::Create(GetRuntime());
    AchievementNotification::Display(title, description);
}

bool StatisticManager::Apply(const SaveData& data) {
    bool whole = data.IsWhole();
    for (const auto& [number, value] : data.ReadableStatistics()) {
        const auto statistic = StatisticFromNumber(number);
        // A number no counter has, such as 5, is dropped and marks the record as not whole; an
        // unknown achievement name further down is skipped without that mark.
        if (!statistic) {
            whole = false;
            continue;
        }
        statistics.emplace_back(*statistic, value);
    }
    for (const auto& [name, value] : data.ReadableAchievements()) {
        const auto known = achiCacheByIndex.find(name);
        if (known == achiCacheByIndex.end()) continue;
        Achievement& achievement = achievements[static_cast<size_t>(known->second)];
        achievement.value = value;
        bool wasCompleted = false;
        // Checked without a pop-up, so that completions restored from the file are not announced
        // here.
        achievement.IsCompleted(wasCompleted);
    }
    return whole;
}

void StatisticManager::Load() {
    const std::string file = FileHelper::StatisticFilePath();
    const bool exists = IsFile(file);
    const auto data = FileHelper::GetStatisticData();
    // Blocks saving when a file is there but gives no data. With no file at all the flag is false,
    // so Save can create one.
    keepFile = exists && !data;
    if (!data) return;
    if (Apply(*data)) return;
    keepFile = true;
    rt::Log::Warning("Part of the statistics file could not be read; it is kept as it is until the next "
                     "change: " +
                     file);
}

void StatisticManager::Save() {
    if (keepFile) return;
    SaveData data;
    // Names and values are parallel lists: LevelsCompleted at 12 puts 0 in the first and 12 at the
    // same place in the second.
    for (const auto& [statistic, value] : statistics) {
        data.statisticNames.push_back(static_cast<int32_t>(statistic));
        data.statisticValues.push_back(value);
    }
    for (const Achievement& achievement : achievements) {
        data.achievementNames.push_back(achievement.name);
        data.achievementValues.push_back(achievement.value);
    }
    FileHelper::SaveStatisticData(data);
}

} // namespace brixelo
