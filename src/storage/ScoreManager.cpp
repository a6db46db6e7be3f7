/*
 * Decides whether a score replaces the stored one and converts score records to and from JSON.
 * StoreScore loads the old record through ObtainScore, compares, and writes through FileHelper
 * only if the new score is at least as high. Both are static and work without a component
 * instance; the component's own lifetime only claims and releases `instance`.
 */
#include "storage/ScoreManager.h"

#include "storage/FileHelper.h"
#include "storage/JsonFields.h"

namespace brixelo {

std::string ScoreManager::ScoreData::ToJson() const {
    nlohmann::ordered_json record;
    record["score"] = score;
    record["stars"] = stars;
    record["level"] = level;
    record["category"] = category;
    record["dataPath"] = dataPath;
    return json::Dump(record);
}

std::optional<ScoreManager::ScoreData> ScoreManager::ScoreData::FromJson(std::string_view text) {
    const auto object = json::ParseObject(text);
    if (!object) return std::nullopt;
    ScoreData data;
    json::FieldReader reader(*object);
    reader.Read("score", data.score);
    reader.Read("stars", data.stars);
    reader.Read("level", data.level);
    reader.Read("category", data.category);
    reader.Read("dataPath", data.dataPath);
    if (!reader.Ok()) return std::nullopt;
    return data;
}

void ScoreManager::OnCreate() {
    instance.Claim(*this);
}

void ScoreManager::OnDestroy() {
    instance.Release(*this);
}

// Collection comes before category here but after it in ObtainScore and FileHelper. All are
// strings, so a swapped pair compiles and would address another record.
ScoreManager::StoreResult ScoreManager::StoreScore(int score, int stars, const std::string& level,
                                                   const std::string& collection, const std::string& category,
                                                   EDataPath dataPath) {
    const ScoreData record{score, stars, level, category, static_cast<int32_t>(dataPath)};
    // Read before saving, since the result depends on whether a record existed earlier.
    const auto existing = ObtainScore(level, category, collection, dataPath);
    // Only the score decides; stars are stored along with it and never compared. With 500 stored,
    // 400 gives Lower and writes nothing, while 500 or 600 is written and gives Record.
    if (existing && existing->score > score) return StoreResult::Lower;
    FileHelper::SaveScore(record, dataPath, category, collection, level);
    return existing ? StoreResult::Record : StoreResult::New;
}

std::optional<ScoreManager::ScoreData> ScoreManager::ObtainScore(const std::string& level,
                                                                 const std::string& category,
                                                                 const std::string& collection,
                                                                 EDataPath dataPath) {
    return FileHelper::LoadScore(dataPath, category, collection, level);
}

} // namespace brixelo
