/*
 * Turns a list of actions into held directions, either asked for one step at a time or as a script
 * of changes. HeldAt and ToInputs lay out the period alike and must change together. The text form
 * is built from the script, so it follows along.
 */
#include "solve/Plan.h"

namespace brixelo::solve {

rt::Vec2 Plan::DirectionOf(Action action) {
    switch (action) {
    case Action::Right:
        return {1, 0};
    case Action::Up:
        return {0, 1};
    case Action::Left:
        return {-1, 0};
    case Action::Down:
        return {0, -1};
    case Action::Wait:
        break;
    }
    return {};
}

Action Plan::ActionTowards(rt::Vec2 step) {
    if (step.x > 0) return Action::Right;
    if (step.x < 0) return Action::Left;
    if (step.y > 0) return Action::Up;
    if (step.y < 0) return Action::Down;
    return Action::Wait;
}

// Held steps count from 1: step 13 gives index 1 and offset 0, so the second action is held, while
// step 15 has offset 2 and nothing is held.
rt::Vec2 Plan::HeldAt(int64_t step) const {
    if (step < 1) return {};
    const auto index = static_cast<size_t>((step - 1) / kPeriod);
    if (index >= actions.size() || (step - 1) % kPeriod >= kHold) return {};
    return DirectionOf(actions[index]);
}

InputScript Plan::ToInputs() const {
    std::vector<InputScript::Change> changes;
    for (size_t i = 0; i < actions.size(); ++i) {
        if (actions[i] == Action::Wait) continue;
        changes.push_back({StartOf(i) + 1, DirectionOf(actions[i]), false});
        changes.push_back({StartOf(i) + 1 + kHold, {}, false});
    }
    return InputScript(std::move(changes));
}

std::string Plan::InputsText() const {
    std::string text;
    const InputScript inputs = ToInputs();
    for (const InputScript::Change& change : inputs.Changes()) {
        const Action action = ActionTowards(change.direction);
        // The letters stand in the order of the Action enum, which indexes them.
        const char key = action == Action::Wait ? '-' : "RULD"[static_cast<size_t>(action)];
        text += std::to_string(change.step) + ' ' + key + '\n';
    }
    return text;
}

} // namespace brixelo::solve
