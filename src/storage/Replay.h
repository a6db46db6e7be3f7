// One won play of a level as a replay file holds it: the moves in the order made, the play time of
// each (whole fixed steps from the first move), and the level's identity. During playback it also
// keeps its place, handing out the recorded moves one at a time as their times come.
#pragma once

#include "runtime/Direction.h"
#include "runtime/Math.h"
#include "storage/EDataPath.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brixelo {

class Replay {
public:
    Replay() = default;
    Replay(std::vector<Direction> madeMoves, std::vector<float> madeTimes, std::string levelName,
           std::string collectionName, std::string categoryName, EDataPath levelDataPath);

    // Stored, in this order.
    std::vector<Direction> moves;
    std::vector<float> times;
    std::string level;
    std::string collection;
    std::string category;
    EDataPath dataPath = EDataPath::Resources;

    // Playback has handed out the last move; a replay without moves has nothing to hand out.
    bool Done() const { return done || moves.empty(); }
    int32_t MoveTimeIndex() const { return moveTimeIndex; }
    // The next move once `time` has reached its recorded time, else (0, 0); at most one per call.
    rt::Vec2 GetDirection(float time);

    std::string ToJson() const;
    // None when the text is not a replay: not a JSON object, a key with the wrong kind of value, a
    // data path outside the known ones, or a different number of moves and times.
    static std::optional<Replay> FromJson(std::string_view text);

private:
    bool done = false;
    int32_t moveTimeIndex = 0;
};

} // namespace brixelo
