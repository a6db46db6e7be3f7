/*
 * Answers axis and action queries by matching names in the binding table and reading the input at
 * the time of the call; it remembers nothing between calls. An axis combines a digital reading,
 * where the latest press wins, with a stick reading that must pass the dead zone. An action is on
 * as soon as one key or button bound to it is.
 */
#include "runtime/Controller.h"

#include "runtime/Input.h"

#include <algorithm>
#include <cmath>

namespace brixelo::rt {

float Controller::Axis(std::string_view name) const {
    const float digital = DigitalAxis(name);
    const float stick = StickAxis(name);
    // Strictly greater, so a held key beats a fully pushed stick. A stick at 0.6 counts only while
    // the digital reading is 0.
    return std::abs(stick) > std::abs(digital) ? stick : digital;
}

bool Controller::Held(std::string_view action) const {
    return std::ranges::any_of(
               bindings_.keyActions,
               [&](const auto& b) { return b.action == action && input_.KeyActive(b.key); }) ||
           std::ranges::any_of(bindings_.buttonActions, [&](const auto& b) {
               return b.action == action && input_.GamepadButtonActive(b.button);
           });
}

// Each binding is tested by itself, so pressing one key of an action reports it even while another
// of its keys is held.
bool Controller::WentDown(std::string_view action) const {
    return std::ranges::any_of(
               bindings_.keyActions,
               [&](const auto& b) { return b.action == action && input_.KeyPressed(b.key); }) ||
           std::ranges::any_of(bindings_.buttonActions, [&](const auto& b) {
               return b.action == action && input_.GamepadButtonPressed(b.button);
           });
}

bool Controller::InGroup(std::string_view axis, std::string_view member) const {
    // An axis belongs with itself even when no group lists it; otherwise an ungrouped axis would
    // ignore its own keys.
    if (axis == member) return true;
    return std::ranges::any_of(bindings_.exclusiveAxisGroups, [&](const auto& group) {
        return std::ranges::find(group, axis) != group.end() &&
               std::ranges::find(group, member) != group.end();
    });
}

float Controller::DigitalAxis(std::string_view name) const {
    // The latest press among every digital input of the axis's group decides, even when it belongs to
    // another axis of the group (then this axis reads 0).
    uint64_t latest = 0;
    float value = 0;
    auto consider = [&](bool active, uint64_t order, std::string_view axis, float sign) {
        // An equal order passes, so on a tie the entry considered last decides, and buttons come
        // after keys.
        if (!active || order < latest || !InGroup(name, axis)) return;
        latest = order;
        // With the default bindings, hold D (order 4), then W (order 7): the horizontal axis reads
        // 0 and the vertical 1. Once W is released, D is the latest again and the horizontal axis
        // reads 1.
        value = axis == name ? sign : 0;
    };
    for (const auto& b : bindings_.keyAxes)
        consider(input_.KeyActive(b.key), input_.KeyPressOrder(b.key), b.axis, b.sign);
    for (const auto& b : bindings_.buttonAxes)
        consider(input_.GamepadButtonActive(b.button), input_.GamepadButtonPressOrder(b.button), b.axis,
                 b.sign);
    return value;
}

float Controller::StickAxis(std::string_view name) const {
    float value = 0;
    for (const auto& b : bindings_.stickAxes) {
        if (b.axis != name) continue;
        const float v = std::clamp(input_.GamepadAxisValue(b.stick) * b.scale, -1.0F, 1.0F);
        // Of several sticks on one axis the strongest deflection wins, the first on a tie.
        if (std::abs(v) > std::abs(value)) value = v;
    }
    // Values past the dead zone are not rescaled: with a zone of 0.2, 0.1 reads 0 and 0.3 stays
    // 0.3.
    return std::abs(value) < bindings_.stickDeadZone ? 0 : value;
}

} // namespace brixelo::rt
