// Records the moves of one play in its play scene, each with its time in whole fixed steps from the
// first move, and saves them as a replay when the play rules report a win. Its lists only grow: one
// recorder records one play.
#pragma once

#include "play/IReplayRecorder.h"
#include "runtime/Component.h"
#include "runtime/Direction.h"
#include "runtime/Handle.h"
#include "storage/Replay.h"

#include <cstdint>
#include <string>
#include <vector>

namespace brixelo {

class ReplayRecorder : public rt::Component, public IReplayRecorder {
public:
    void OnMove(rt::Vec2 direction) override;
    void OnStart(Core& play) override;
    // Writes the replay of this play through the storage facade, named after the loader's level.
    void Save() override;

    // The replay of the moves so far, of the level the loader holds.
    Replay MakeReplay() const;
    const std::vector<Direction>& Moves() const { return moves; }
    const std::vector<float>& Times() const { return times; }
    bool HasStarted() const { return hasStarted; }
    float ActiveTime() const { return activeTime; }
    // The file the last save wrote, "" before one or when it failed.
    const std::string& SavedPath() const { return savedPath; }

protected:
    // The component's own start stays reachable beside the play's (and no warning says it is hidden).
    using rt::Component::OnStart;

private:
    void CatchUp();

    std::vector<Direction> moves;
    std::vector<float> times;
    rt::Handle<Core> core;
    bool hasStarted = false;
    float activeTime = 0;
    // Fixed steps are counted from the runtime's step count, so that a move gets the same time whether
    // this recorder's step runs before or after the input that made it.
    int64_t firstStep = 0;
    int64_t stepsCounted = 0;
    std::string savedPath;
};

} // namespace brixelo
