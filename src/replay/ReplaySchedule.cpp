#include "replay/ReplaySchedule.h"

#include <map>

namespace brixelo {

InputScript ReplaySchedule::ToInputs(Replay replay, float fixedStep, int64_t maxSteps) {
    // Stepped as playback steps, so that each move lands on the step where playback hands it out.
    std::map<int64_t, rt::Vec2> held;
    float t = 0;
    for (int64_t step = 0; step <= maxSteps && !replay.Done(); ++step, t += fixedStep) {
        const rt::Vec2 v = replay.GetDirection(t);
        if (v.x == 0 && v.y == 0) continue;
        held[step] = v;
        held.try_emplace(step + 1, rt::Vec2{});
    }
    std::vector<InputScript::Change> changes;
    for (const auto& [step, direction] : held)
        changes.push_back({step, direction, false});
    return InputScript(std::move(changes));
}

} // namespace brixelo
