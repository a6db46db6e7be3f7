/*
 * Stores the moves of a play with their times, plays them back against a clock and converts them
 * to and from JSON. `moves` and `times` are parallel: entry i of one belongs to entry i of the
 * other, and GetDirection depends on it. The playback position isn't written, so a loaded replay
 * starts at its first move.
 */
#include "storage/Replay.h"

#include "storage/JsonFields.h"

namespace brixelo {

Replay::Replay(std::vector<Direction> madeMoves, std::vector<float> madeTimes, std::string levelName,
               std::string collectionName, std::string categoryName, EDataPath levelDataPath)
    : moves(std::move(madeMoves)), times(std::move(madeTimes)), level(std::move(levelName)),
      collection(std::move(collectionName)), category(std::move(categoryName)), dataPath(levelDataPath) {
}

// With times {0, 0.5}, a call at 0.6 returns the first move and a second call at 0.6 the next, so
// late moves are caught up one per call. A (0, 0) result means either waiting or finished; Done()
// tells them apart.
rt::Vec2 Replay::GetDirection(float time) {
    if (Done() || time < times[moveTimeIndex]) return {};
    const auto v = static_cast<rt::Vec2>(moves[moveTimeIndex]);
    // The index stops at the last move instead of passing the end, so it stays valid; `done`
    // records that this move has been handed out.
    if (static_cast<size_t>(moveTimeIndex) + 1 < moves.size())
        ++moveTimeIndex;
    else
        done = true;
    return v;
}

std::string Replay::ToJson() const {
    nlohmann::ordered_json record;
    // The reference is used up before the next key is added: ordered_json keeps its keys in a
    // vector, and growth would leave the reference dangling.
    auto& movesJson = record["moves"] = nlohmann::ordered_json::array();
    for (const Direction move : moves)
        movesJson.push_back({{"direction", move.direction}});
    auto& timesJson = record["times"] = nlohmann::ordered_json::array();
    for (const float time : times)
        timesJson.push_back(json::ShortestFloat(time));
    record["level"] = level;
    record["collection"] = collection;
    record["category"] = category;
    record["dataPath"] = static_cast<int32_t>(dataPath);
    return json::Dump(record);
}

namespace {

bool ReadMoves(const nlohmann::json& object, std::vector<Direction>& out) {
    const auto found = object.find("moves");
    // A missing or null list counts as no moves; the size comparison in FromJson then accepts it
    // only if there are no times either.
    if (found == object.end() || found->is_null()) return true;
    if (!found->is_array()) return false;
    for (const auto& element : *found) {
        if (!element.is_object()) return false;
        Direction move;
        json::FieldReader reader(element);
        reader.Read("direction", move.direction);
        if (!reader.Ok()) return false;
        out.push_back(move);
    }
    return true;
}

bool IsKnown(int32_t dataPath) {
    return dataPath >= static_cast<int32_t>(EDataPath::Resources) &&
           dataPath <= static_cast<int32_t>(EDataPath::Online);
}

} // namespace

std::optional<Replay> Replay::FromJson(std::string_view text) {
    const auto object = json::ParseObject(text);
    if (!object) return std::nullopt;
    Replay replay;
    int32_t dataPath = 0;
    json::FieldReader reader(*object);
    reader.Read("level", replay.level);
    reader.Read("collection", replay.collection);
    reader.Read("category", replay.category);
    reader.Read("times", replay.times);
    reader.Read("dataPath", dataPath);
    if (!reader.Ok() || !IsKnown(dataPath) || !ReadMoves(*object, replay.moves)) return std::nullopt;
    // GetDirection indexes `times` with a position bounded by `moves`, so unequal lengths could
    // read past the end.
    if (replay.moves.size() != replay.times.size()) return std::nullopt;
    replay.dataPath = static_cast<EDataPath>(dataPath);
    return replay;
}

} // namespace brixelo
