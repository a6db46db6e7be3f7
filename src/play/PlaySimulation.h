// Plays one level headlessly through the real play scene, exactly one fixed step per frame: the level
// is spawned and the player placed as the loader does, and a schedule of held directions reaches the
// player through the controller axes and the player input, as a stick would.
#pragma once

#include "play/Core.h"
#include "play/PlayScene.h"
#include "runtime/Math.h"
#include "storage/Level.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace brixelo {

class PlaySimulation {
public:
    enum class Result { Playing, Won, Lost };

    struct BlockEntry {
        int32_t x = 0;
        int32_t y = 0;
        int32_t type = -1;
        int32_t variant = 0;
        bool operator==(const BlockEntry&) const = default;
    };

    struct Snapshot {
        int64_t step = 0;
        Result result = Result::Playing;
        int32_t moves = 0;
        int32_t diamonds = 0;
        int32_t keys = 0;
        float elapsedTime = 0;
        std::optional<Core::Score> score;
        int32_t ticks = 0;
        rt::Vec2 player;
        // Every block registered in the grid, by row from the top, each row from the left.
        std::vector<BlockEntry> blocks;
    };

    // From `step` on (0 = the first fixed step after the player is placed), `direction` is held; (0, 0)
    // releases. Changes are in ascending step order.
    using InputChange = std::pair<int64_t, rt::Vec2>;

    static constexpr double kStepSeconds = 0.02;

    // Plays in `runtime`, whose platform's storage root receives the score record; the caller steps
    // nothing else in it.
    explicit PlaySimulation(rt::Runtime& runtime);
    PlaySimulation(const PlaySimulation&) = delete;
    PlaySimulation& operator=(const PlaySimulation&) = delete;
    ~PlaySimulation();

    // Builds the play scene, spawns the level and places the player. False when the level's record
    // cannot be walked.
    bool Load(const Level& level, const std::string& levelName, std::vector<InputChange> inputs);
    // Runs the next fixed step.
    void Step();
    int64_t StepsRun() const { return stepsRun; }
    Result GetResult() const;
    Snapshot TakeSnapshot() const;

    // The kind a block answers for (its CompareType), -1 when none.
    static int32_t TypeOf(const Block& block);

    const PlayScene& Scene() const { return scene; }

private:
    rt::Vec2 HeldAt(int64_t step) const;
    void Frame(rt::Vec2 stick);

    rt::Runtime& runtime;
    PlayScene scene;
    std::vector<InputChange> inputs;
    int64_t stepsRun = 0;
};

} // namespace brixelo
