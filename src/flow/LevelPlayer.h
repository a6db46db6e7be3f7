// Plays a level headlessly along the path the game plays it: a load request through the level loader
// (its fades, scene loads and set-up, blocks from the catalogue) into the "Core" scene, then one fixed
// step of 0.02 s per frame, the held direction reaching the player through the controller axes as a
// stick would. The simulator, the benchmarks and the play checks drive levels through it; a search over
// inputs can load once and restart for every try.
#pragma once

#include "flow/LoadRequest.h"
#include "play/Core.h"
#include "runtime/Math.h"
#include "storage/Level.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brixelo {

namespace rt {
class Runtime;
}

class Block;
class IConfirmationWindow;

class LevelPlayer {
public:
    enum class Result { Playing, Won, Lost };

    // How a load ended: `loaded`, or the reason in `error` (a level file's problem, or the loader's
    // failure text when it could not read the level).
    struct LoadResult {
        bool loaded = false;
        std::string error;
        explicit operator bool() const { return loaded; }
    };

    struct BlockEntry {
        int32_t x = 0;
        int32_t y = 0;
        // The kind the block answers for (`TypeOf`).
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

    static constexpr double kStepSeconds = 0.02;
    // Where levels given as a file or in memory are stored for the loader to read them.
    static constexpr const char* kStoredCategory = "Simulation";
    static constexpr const char* kStoredCollection = "Simulation";

    // Starts the game's services in `runtime`, whose storage root holds the settings, the stored levels
    // and the score records; nothing else steps `runtime` while the player lives. The packed pictures
    // are read for their sizes only.
    explicit LevelPlayer(rt::Runtime& runtime);
    LevelPlayer(const LevelPlayer&) = delete;
    LevelPlayer& operator=(const LevelPlayer&) = delete;
    ~LevelPlayer();

    // Each load runs the loader until the player is placed; `firstHeld` is held from step 0 on.
    LoadResult Load(const LoadRequest& request, rt::Vec2 firstHeld = {});
    // A level file (gzip JSON, as the game stores levels), named after the file.
    LoadResult LoadFile(const std::string& path, rt::Vec2 firstHeld = {});
    LoadResult LoadLevel(const Level& level, const std::string& name, rt::Vec2 firstHeld = {});
    // The level loaded last, from its start again, as the game's restart does it.
    LoadResult Restart(rt::Vec2 firstHeld = {});

    // The calls below need a level loaded by the last successful load.
    // Runs the next fixed step. The controller is read a frame before its value reaches the player, so
    // `nextHeld` is the direction held from the step after this one on.
    void Step(rt::Vec2 nextHeld);
    // Fixed steps run since the player was placed.
    int64_t StepsRun() const { return stepsRun; }
    Result GetResult() const;
    Snapshot TakeSnapshot() const;

    // The kind a block answers for (its CompareType), -1 when none.
    static int32_t TypeOf(const Block& block);

private:
    LoadResult AwaitPlacement(rt::Vec2 firstHeld);
    void SettleLoader();
    LoadResult Store(const std::vector<uint8_t>& bytes, const std::string& name, rt::Vec2 firstHeld);
    void Frame(rt::Vec2 stick);

    rt::Runtime& runtime;
    std::unique_ptr<IConfirmationWindow> failureWindow;
    std::string levelName;
    int64_t stepsRun = 0;
};

} // namespace brixelo
