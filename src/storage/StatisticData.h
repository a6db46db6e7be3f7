// The statistics file's record: the counters present and every achievement's last seen value, as four
// parallel arrays.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brixelo {

struct StatisticData {
    std::vector<int32_t> statisticNames;
    std::vector<int32_t> statisticValues;
    std::vector<std::string> achievementNames;
    std::vector<int32_t> achievementValues;

    bool operator==(const StatisticData&) const = default;
    std::string ToJson() const;
    // None when the text is not a JSON object or a present key holds something other than its array.
    // Arrays of unequal length are kept as they are: the reader pairs what it can.
    static std::optional<StatisticData> FromJson(std::string_view text);

    // What can be read of a damaged record: pairs up to the shorter array of each two, and of a counter
    // or achievement listed twice only the first.
    std::vector<std::pair<int32_t, int32_t>> ReadableStatistics() const;
    std::vector<std::pair<std::string, int32_t>> ReadableAchievements() const;
    // Whether the readable pairs are all of the record.
    bool IsWhole() const;
};

} // namespace brixelo
