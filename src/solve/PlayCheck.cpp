#include "solve/PlayCheck.h"

namespace brixelo::solve {

std::optional<LevelPlayer::Snapshot> PlayCheck::Won(LevelPlayer& player, const InputScript& inputs,
                                                    int64_t stepLimit) {
    // Held directions change only at the script's steps: walk them in order instead of asking every step.
    const auto& changes = inputs.Changes();
    size_t next = 0;
    rt::Vec2 held = inputs.HeldAt(0);
    while (next < changes.size() && changes[next].step <= 0)
        ++next;
    while (player.StepsRun() < stepLimit && player.GetResult() == LevelPlayer::Result::Playing) {
        const int64_t step = player.StepsRun() + 1;
        for (; next < changes.size() && changes[next].step <= step; ++next)
            if (!changes[next].tap) held = changes[next].direction;
        player.Step(held);
    }
    if (player.GetResult() != LevelPlayer::Result::Won) return std::nullopt;
    return player.TakeSnapshot();
}

} // namespace brixelo::solve
