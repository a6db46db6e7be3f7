// A play as the solver builds it: one action per move period, each a step in a direction or a wait.
// The same plan always becomes the same inputs, so a plan tried in the search and the play printed
// for it are one and the same.
#pragma once

#include "flow/InputScript.h"
#include "runtime/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace brixelo::solve {

enum class Action : uint8_t { Right, Up, Left, Down, Wait };

class Plan {
public:
    // Fixed steps per action: the player's recovery (0.2 s) and two steps to spare.
    static constexpr int64_t kPeriod = 12;
    // Steps a direction is held; the player takes it on the step after it is first held.
    static constexpr int64_t kHold = 2;

    std::vector<Action> actions;

    static rt::Vec2 DirectionOf(Action action);
    static Action ActionTowards(rt::Vec2 step);
    // The step on which action `index` begins. A direction is held from the step after, so the held
    // direction up to and including `StartOf(index)` does not depend on the actions from `index` on:
    // a play can run on into further actions without starting again.
    static int64_t StartOf(size_t index) { return static_cast<int64_t>(index) * kPeriod; }

    // The direction held during `step`, as `ToInputs().HeldAt(step)` answers it.
    rt::Vec2 HeldAt(int64_t step) const;
    InputScript ToInputs() const;
    // `ToInputs` in the inputs format, one change per line.
    std::string InputsText() const;
};

} // namespace brixelo::solve
