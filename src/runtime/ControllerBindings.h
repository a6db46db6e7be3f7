// The table that maps keys, gamepad buttons and sticks to the controller's named axes and actions.
//
// Defaults (MakeDefault):
//   "Move Horizontal"   A/D, Left/Right arrows, d-pad left/right, left stick x
//   "Move Vertical"     S/W, Down/Up arrows, d-pad down/up, left stick y
//   "Confirm"           Enter, Space, South button
//   "Return"            Escape, Backspace, East button
//   "Switch Tab Left"   Q, left shoulder         "Switch Tab Right"    E, right shoulder
//   "Switch Variant Up" R, right trigger         "Switch Variant Down" F, left trigger
//   "Fill"              G, West button           "Pick"                P, North button
// The two move axes form one exclusive group: of the keys and pad buttons held for either axis, only
// the one pressed last counts, so the digger never gets a diagonal from the keyboard.
#pragma once

#include "runtime/InputCodes.h"

#include <string>
#include <string_view>
#include <vector>

namespace brixelo::rt {

namespace controls {
inline constexpr std::string_view kMoveHorizontal = "Move Horizontal";
inline constexpr std::string_view kMoveVertical = "Move Vertical";
inline constexpr std::string_view kConfirm = "Confirm";
inline constexpr std::string_view kReturn = "Return";
inline constexpr std::string_view kSwitchTabLeft = "Switch Tab Left";
inline constexpr std::string_view kSwitchTabRight = "Switch Tab Right";
inline constexpr std::string_view kSwitchVariantUp = "Switch Variant Up";
inline constexpr std::string_view kSwitchVariantDown = "Switch Variant Down";
inline constexpr std::string_view kFill = "Fill";
inline constexpr std::string_view kPick = "Pick";
} // namespace controls

struct ControllerBindings {
    struct KeyToAxis {
        KeyCode key;
        std::string axis;
        float sign; // +1 or -1
    };
    struct ButtonToAxis {
        GamepadButton button;
        std::string axis;
        float sign;
    };
    struct StickToAxis {
        GamepadAxis stick;
        std::string axis;
        float scale; // -1 inverts
    };
    struct KeyToAction {
        KeyCode key;
        std::string action;
    };
    struct ButtonToAction {
        GamepadButton button;
        std::string action;
    };

    std::vector<KeyToAxis> keyAxes;
    std::vector<ButtonToAxis> buttonAxes;
    std::vector<StickToAxis> stickAxes;
    std::vector<KeyToAction> keyActions;
    std::vector<ButtonToAction> buttonActions;
    // Axes whose digital inputs exclude each other (the last pressed wins). An axis in no group is a
    // group of its own: of two opposite keys the one pressed last wins.
    std::vector<std::vector<std::string>> exclusiveAxisGroups;
    // Stick values closer to rest than this read as exactly 0.
    float stickDeadZone = 0.2F;

    static ControllerBindings MakeDefault();
};

} // namespace brixelo::rt
