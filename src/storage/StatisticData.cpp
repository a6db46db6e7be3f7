/*
 * Converts statistics and achievements to and from JSON and pairs each name with its value. Both
 * kinds are held as two parallel lists, and FromJson accepts them even when lengths differ or
 * names repeat. The Readable methods extract the usable pairs from such data, and IsWhole tells
 * whether that extraction would lose anything.
 */
#include "storage/StatisticData.h"

#include "storage/JsonFields.h"

#include <algorithm>
#include <set>

namespace brixelo {

std::string StatisticData::ToJson() const {
    nlohmann::ordered_json record;
    record["statisticNames"] = statisticNames;
    record["statisticValues"] = statisticValues;
    record["achievementNames"] = achievementNames;
    record["achievementValues"] = achievementValues;
    return json::Dump(record);
}

std::optional<StatisticData> StatisticData::FromJson(std::string_view text) {
    const auto object = json::ParseObject(text);
    if (!object) return std::nullopt;
    json::FieldReader reader(*object);
    std::optional<std::vector<int32_t>> names;
    std::optional<std::vector<int32_t>> values;
    std::optional<std::vector<int32_t>> achievementValues;
    StatisticData data;
    reader.Read("statisticNames", names);
    reader.Read("statisticValues", values);
    reader.Read("achievementNames", data.achievementNames);
    reader.Read("achievementValues", achievementValues);
    if (!reader.Ok()) return std::nullopt;
    // An absent list becomes an empty one, so the fields can be walked without a null check.
    data.statisticNames = names.value_or(std::vector<int32_t>{});
    data.statisticValues = values.value_or(std::vector<int32_t>{});
    data.achievementValues = achievementValues.value_or(std::vector<int32_t>{});
    return data;
}

namespace {

// Pairs entries up to the shorter list's length and keeps the first value of a repeated name, in
// list order: names {1, 2, 1} with values {5, 6, 7} give (1, 5) and (2, 6).
template <class Name>
std::vector<std::pair<Name, int32_t>> FirstPairs(const std::vector<Name>& names,
                                                 const std::vector<int32_t>& values) {
    std::vector<std::pair<Name, int32_t>> pairs;
    std::set<Name> seen;
    const size_t count = std::min(names.size(), values.size());
    for (size_t i = 0; i < count; ++i)
        if (seen.insert(names[i]).second) pairs.emplace_back(names[i], values[i]);
    return pairs;
}

} // namespace

std::vector<std::pair<int32_t, int32_t>> StatisticData::ReadableStatistics() const {
    return FirstPairs(statisticNames, statisticValues);
}

std::vector<std::pair<std::string, int32_t>> StatisticData::ReadableAchievements() const {
    return FirstPairs(achievementNames, achievementValues);
}

// Fewer pairs than names reveals a repeated name. The length checks are needed too: names {1} with
// values {5, 6} yield one pair for one name, though a value is left over.
bool StatisticData::IsWhole() const {
    return statisticNames.size() == statisticValues.size() &&
           achievementNames.size() == achievementValues.size() &&
           ReadableStatistics().size() == statisticNames.size() &&
           ReadableAchievements().size() == achievementNames.size();
}

} // namespace brixelo
