/*
 * Builds the binding table a controller starts with: two move axes on keys, D-pad and left stick,
 * and the named actions on keys and pad buttons. The two helpers assign whole lists, replacing
 * what was there, and share none, so their order does not matter. Fields that neither sets, such
 * as the stick dead zone, keep the struct's defaults.
 */
#include "runtime/ControllerBindings.h"

namespace brixelo::rt {

namespace {
void BindMoveKeys(ControllerBindings& b) {
    const std::string h(controls::kMoveHorizontal);
    const std::string v(controls::kMoveVertical);
    // The last value is what the axis reads while the key is held: -1 for left and down, 1 for
    // right and up.
    b.keyAxes = {
        {KeyCode::LeftArrow, h, -1}, {KeyCode::RightArrow, h, 1}, {KeyCode::A, h, -1}, {KeyCode::D, h, 1},
        {KeyCode::DownArrow, v, -1}, {KeyCode::UpArrow, v, 1},    {KeyCode::S, v, -1}, {KeyCode::W, v, 1},
    };
    b.buttonAxes = {
        {GamepadButton::DpadLeft, h, -1},
        {GamepadButton::DpadRight, h, 1},
        {GamepadButton::DpadDown, v, -1},
        {GamepadButton::DpadUp, v, 1},
    };
    // A scale of 1 takes the stick as the input reports it; a negative one would flip the axis.
    b.stickAxes = {{GamepadAxis::LeftX, h, 1}, {GamepadAxis::LeftY, v, 1}};
    // One shared group makes digital movement four-way: the later press sets the other axis to 0.
    // Sticks are read without the groups, so they can still move both axes at once.
    b.exclusiveAxisGroups = {{h, v}};
}

void BindActions(ControllerBindings& b) {
    using namespace controls;
    // An action may sit on several keys, as confirm does on Enter and Space, and either one
    // triggers it.
    b.keyActions = {
        {KeyCode::Enter, std::string(kConfirm)},
        {KeyCode::Space, std::string(kConfirm)},
        {KeyCode::Escape, std::string(kReturn)},
        {KeyCode::Backspace, std::string(kReturn)},
        {KeyCode::Q, std::string(kSwitchTabLeft)},
        {KeyCode::E, std::string(kSwitchTabRight)},
        {KeyCode::R, std::string(kSwitchVariantUp)},
        {KeyCode::F, std::string(kSwitchVariantDown)},
        {KeyCode::G, std::string(kFill)},
        {KeyCode::P, std::string(kPick)},
    };
    // Every action bound to a key above has a pad button here too, so a new one needs an entry in
    // both lists to work on both devices.
    b.buttonActions = {
        {GamepadButton::South, std::string(kConfirm)},
        {GamepadButton::East, std::string(kReturn)},
        {GamepadButton::LeftShoulder, std::string(kSwitchTabLeft)},
        {GamepadButton::RightShoulder, std::string(kSwitchTabRight)},
        {GamepadButton::RightTrigger, std::string(kSwitchVariantUp)},
        {GamepadButton::LeftTrigger, std::string(kSwitchVariantDown)},
        {GamepadButton::West, std::string(kFill)},
        {GamepadButton::North, std::string(kPick)},
    };
}
} // namespace

// Returns a fresh table by value, so a caller can alter it and pass it to SetBindings without
// touching the defaults.
ControllerBindings ControllerBindings::MakeDefault() {
    ControllerBindings bindings;
    BindMoveKeys(bindings);
    BindActions(bindings);
    return bindings;
}

} // namespace brixelo::rt
