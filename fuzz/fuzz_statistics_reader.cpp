// Arbitrary text as the statistics file: it must read or be refused without a fault; what reads must
// pair each counter and achievement at most once, and a record that reads must write and read back to
// the same text (strings that are not UTF-8 are written with replacement characters).
#include "QuietLog.h"
#include "storage/StatisticData.h"

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    brixelo::fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using brixelo::StatisticData;
    const auto record = StatisticData::FromJson(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!record) return 0;
    std::set<int32_t> counters;
    for (const auto& pair : record->ReadableStatistics())
        if (!counters.insert(pair.first).second) std::abort();
    std::set<std::string> names;
    for (const auto& pair : record->ReadableAchievements())
        if (!names.insert(pair.first).second) std::abort();
    if (counters.size() > record->statisticNames.size() || names.size() > record->achievementNames.size())
        std::abort();
    const std::string written = record->ToJson();
    const auto reread = StatisticData::FromJson(written);
    if (!reread || reread->ToJson() != written) std::abort();
    return 0;
}
