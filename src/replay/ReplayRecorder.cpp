/*
 * Notes each move with the play time at which it came. OnMove starts the clock at the first move,
 * and CatchUp brings it up to the runtime's step count, from OnMove and from every fixed step
 * alike.
 */
#include "replay/ReplayRecorder.h"

#include "flow/LevelLoader.h"
#include "play/Core.h"
#include "runtime/Runtime.h"
#include "storage/FileHelper.h"

namespace brixelo {

void ReplayRecorder::OnMove(rt::Vec2 direction) {
    if (!hasStarted) {
        hasStarted = true;
        firstStep = GetRuntime().Time().FixedStepCount();
        OnEveryFixedStep([this] { CatchUp(); });
    }
    CatchUp();
    moves.emplace_back(direction);
    times.push_back(activeTime);
}

void ReplayRecorder::OnStart(Core& play) {
    core = rt::HandleOf(play);
}

// Added one step at a time, as playback adds them, so that both reach exactly the same times.
void ReplayRecorder::CatchUp() {
    const int64_t steps = GetRuntime().Time().FixedStepCount() - firstStep;
    const float step = GetRuntime().Time().FixedDeltaTime();
    // stepsCounted keeps a repeated call in the same step from adding twice; a first move at step
    // 100 gets 0, one at 103 three steps.
    for (; stepsCounted < steps; ++stepsCounted)
        activeTime += step;
}

Replay ReplayRecorder::MakeReplay() const {
    const LoadRequest& level = LevelLoader::Current();
    return Replay(moves, times, level.level, level.collection, level.category, level.dataPath);
}

void ReplayRecorder::Save() {
    savedPath = FileHelper::SaveReplay(MakeReplay());
}

} // namespace brixelo
