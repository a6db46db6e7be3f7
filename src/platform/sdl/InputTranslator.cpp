/*
 * Translates SDL's input events into calls on the runtime's input model. Handle sorts the events;
 * static tables map keys, buttons and axes, and whatever has no entry there is dropped. Positions
 * are converted to the game's drawing before they are passed on, so DesktopHost must keep the
 * pixel ratio and drawing size current. State held between events is small: the ids of fingers now
 * down and the open controllers.
 */
#include "platform/sdl/InputTranslator.h"

#include "runtime/Log.h"

#include <algorithm>
#include <fmt/core.h>

namespace brixelo::platform {

using rt::GamepadAxis;
using rt::GamepadButton;
using rt::KeyCode;

// Works from scancodes, which name the place of a key and not its letter, so the game's keys stay
// in the same spot on any keyboard layout.
rt::KeyCode InputTranslator::ToKeyCode(SDL_Scancode scancode) {
    // The three ranges are mapped by offset, which needs A to Z, Digit1 to Digit9 and F1 to F12 to
    // be consecutive in KeyCode as they are in SDL. Scancode C is A + 2 and gives KeyCode::A + 2.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (scancode - SDL_SCANCODE_A));
    // SDL counts the digit row from 1 to 9, then 0.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Digit1) + (scancode - SDL_SCANCODE_1));
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (scancode - SDL_SCANCODE_F1));
    switch (scancode) {
    case SDL_SCANCODE_0:
        return KeyCode::Digit0;
    case SDL_SCANCODE_RETURN:
    // The keypad's Enter is folded into the main one, so the game can't tell them apart.
    case SDL_SCANCODE_KP_ENTER:
        return KeyCode::Enter;
    case SDL_SCANCODE_ESCAPE:
        return KeyCode::Escape;
    case SDL_SCANCODE_BACKSPACE:
        return KeyCode::Backspace;
    case SDL_SCANCODE_TAB:
        return KeyCode::Tab;
    case SDL_SCANCODE_SPACE:
        return KeyCode::Space;
    case SDL_SCANCODE_DELETE:
        return KeyCode::Delete;
    case SDL_SCANCODE_INSERT:
        return KeyCode::Insert;
    case SDL_SCANCODE_HOME:
        return KeyCode::Home;
    case SDL_SCANCODE_END:
        return KeyCode::End;
    case SDL_SCANCODE_PAGEUP:
        return KeyCode::PageUp;
    case SDL_SCANCODE_PAGEDOWN:
        return KeyCode::PageDown;
    case SDL_SCANCODE_LEFT:
        return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT:
        return KeyCode::RightArrow;
    case SDL_SCANCODE_UP:
        return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN:
        return KeyCode::DownArrow;
    case SDL_SCANCODE_LSHIFT:
        return KeyCode::LeftShift;
    case SDL_SCANCODE_RSHIFT:
        return KeyCode::RightShift;
    case SDL_SCANCODE_LCTRL:
        return KeyCode::LeftControl;
    case SDL_SCANCODE_RCTRL:
        return KeyCode::RightControl;
    case SDL_SCANCODE_LALT:
        return KeyCode::LeftAlt;
    case SDL_SCANCODE_RALT:
        return KeyCode::RightAlt;
    default:
        return KeyCode::Unknown;
    }
}

// Buttons are named by position, not by label: SDL's A is the lower one, South. On false `out` is
// left as it was, so the caller must not use it.
bool InputTranslator::ToGamepadButton(SDL_GameControllerButton button, rt::GamepadButton& out) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        out = GamepadButton::South;
        return true;
    case SDL_CONTROLLER_BUTTON_B:
        out = GamepadButton::East;
        return true;
    case SDL_CONTROLLER_BUTTON_X:
        out = GamepadButton::West;
        return true;
    case SDL_CONTROLLER_BUTTON_Y:
        out = GamepadButton::North;
        return true;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        out = GamepadButton::LeftShoulder;
        return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        out = GamepadButton::RightShoulder;
        return true;
    case SDL_CONTROLLER_BUTTON_BACK:
        out = GamepadButton::Back;
        return true;
    case SDL_CONTROLLER_BUTTON_START:
        out = GamepadButton::Start;
        return true;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
        out = GamepadButton::LeftStick;
        return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
        out = GamepadButton::RightStick;
        return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        out = GamepadButton::DpadUp;
        return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        out = GamepadButton::DpadDown;
        return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        out = GamepadButton::DpadLeft;
        return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        out = GamepadButton::DpadRight;
        return true;
    default:
        return false;
    }
}

// Same contract as ToGamepadButton: `out` is written only when the result is true.
bool InputTranslator::ToGamepadAxis(SDL_GameControllerAxis axis, rt::GamepadAxis& out) {
    switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
        out = GamepadAxis::LeftX;
        return true;
    case SDL_CONTROLLER_AXIS_LEFTY:
        out = GamepadAxis::LeftY;
        return true;
    case SDL_CONTROLLER_AXIS_RIGHTX:
        out = GamepadAxis::RightX;
        return true;
    case SDL_CONTROLLER_AXIS_RIGHTY:
        out = GamepadAxis::RightY;
        return true;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        out = GamepadAxis::LeftTrigger;
        return true;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
        out = GamepadAxis::RightTrigger;
        return true;
    default:
        return false;
    }
}

float InputTranslator::AxisValue(rt::GamepadAxis axis, Sint16 raw) {
    // Sint16 reaches -32768, which divided by 32767 falls just below -1; the max brings it back,
    // so full deflection is exactly 1 either way. A raw value of 16384 gives about 0.5.
    const float value = std::max(-1.0F, static_cast<float>(raw) / 32767.0F);
    switch (axis) {
    case GamepadAxis::LeftY:
    case GamepadAxis::RightY:
        return -value; // SDL's y grows downwards
    case GamepadAxis::LeftTrigger:
    case GamepadAxis::RightTrigger:
        // Triggers run from 0 at rest to 1 when pressed, so a negative reading counts as rest.
        return std::max(0.0F, value);
    default:
        return value;
    }
}

// True means the event is of a kind handled here, even if it was then ignored, such as a mouse
// copy of a touch or an unmapped button. False is for other event types.
bool InputTranslator::Handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        HandleKey(event.key);
        return true;
    case SDL_TEXTINPUT:
        // Typed text comes separately from the key events, already shaped by the layout and input
        // method, so one key press can produce both calls.
        input_.OnTextInput(event.text.text);
        return true;
    case SDL_MOUSEMOTION:
        // Touches arrive as touch events; SDL's mouse copies of them would count twice.
        if (event.motion.which != SDL_TOUCH_MOUSEID)
            input_.OnMouseMotion(
                FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        HandleMouseButton(event.button);
        return true;
    case SDL_MOUSEWHEEL:
        // A flipped wheel reports its y with the opposite sign, so it is negated to keep one
        // direction: a flipped -1 is passed on as 1.
        if (event.wheel.which != SDL_TOUCH_MOUSEID)
            input_.OnMouseWheel(static_cast<float>(
                event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y));
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        HandleTouch(event.tfinger);
        return true;
    case SDL_CONTROLLERDEVICEADDED:
        // `which` is a device index here but a joystick instance id in the removal event below;
        // the two numbers are not interchangeable.
        AddController(event.cdevice.which);
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        RemoveController(event.cdevice.which);
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        GamepadButton button{};
        if (!ToGamepadButton(static_cast<SDL_GameControllerButton>(event.cbutton.button), button))
            return true;
        if (event.type == SDL_CONTROLLERBUTTONDOWN)
            input_.OnGamepadButtonDown(button);
        else
            input_.OnGamepadButtonUp(button);
        return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
        GamepadAxis axis{};
        if (ToGamepadAxis(static_cast<SDL_GameControllerAxis>(event.caxis.axis), axis))
            input_.OnGamepadAxis(axis, AxisValue(axis, event.caxis.value));
        return true;
    }
    default:
        return false;
    }
}

void InputTranslator::HandleKey(const SDL_KeyboardEvent& key) {
    const KeyCode code = ToKeyCode(key.keysym.scancode);
    // A key without a mapping is dropped for both down and up, so the input model never sees half
    // a press.
    if (code == KeyCode::Unknown) return;
    // Repeats of a held key are not filtered, so OnKeyDown can come several times before one
    // OnKeyUp.
    if (key.type == SDL_KEYDOWN)
        input_.OnKeyDown(code);
    else
        input_.OnKeyUp(code);
}

void InputTranslator::HandleMouseButton(const SDL_MouseButtonEvent& button) {
    // Touches already arrive through HandleTouch; passing SDL's mouse copy as well would press
    // twice.
    if (button.which == SDL_TOUCH_MOUSEID) return;
    rt::MouseButton which{};
    switch (button.button) {
    case SDL_BUTTON_LEFT:
        which = rt::MouseButton::Left;
        break;
    case SDL_BUTTON_RIGHT:
        which = rt::MouseButton::Right;
        break;
    case SDL_BUTTON_MIDDLE:
        which = rt::MouseButton::Middle;
        break;
    default:
        // Extra buttons, such as the side ones, have no counterpart and are ignored.
        return;
    }
    const rt::Vec2 position = FromWindow(static_cast<float>(button.x), static_cast<float>(button.y));
    if (button.type == SDL_MOUSEBUTTONDOWN)
        input_.OnMouseButtonDown(which, position);
    else
        input_.OnMouseButtonUp(which, position);
}

// Gives a finger a small id that stays the same from its first event until HandleTouch forgets it
// on release. SDL's own finger ids are 64-bit and can be any value, so they are not passed on.
int InputTranslator::TouchId(SDL_FingerID finger) {
    const auto found = touchIds_.find(finger);
    if (found != touchIds_.end()) return found->second;
    // Ids stay below the mouse's finger id.
    nextTouchId_ = (nextTouchId_ + 1) % rt::Input::kMouseTouchId;
    touchIds_[finger] = nextTouchId_;
    return nextTouchId_;
}

void InputTranslator::HandleTouch(const SDL_TouchFingerEvent& finger) {
    // SDL gives finger positions as shares of the window from 0 to 1, so they are scaled by the
    // drawing size and don't go through FromWindow: 0.5 on a drawing 1920 wide is 960.
    const rt::Vec2 position{finger.x * drawingSize_.x, finger.y * drawingSize_.y};
    const int id = TouchId(finger.fingerId);
    if (finger.type == SDL_FINGERDOWN) {
        input_.OnTouchDown(id, position);
    } else if (finger.type == SDL_FINGERMOTION) {
        input_.OnTouchMove(id, position);
    } else {
        input_.OnTouchUp(id, position);
        // Forgotten after the release is reported, as OnTouchUp needs the same id the touch began
        // with. The next touch gets a new id even if SDL reuses the finger's.
        touchIds_.erase(finger.fingerId);
    }
}

void InputTranslator::AddController(int deviceIndex) {
    // SDL sends button and axis events only for controllers that are open, so the handle is kept
    // for as long as the pad is connected.
    GameControllerPtr controller(SDL_GameControllerOpen(deviceIndex));
    if (!controller) {
        rt::Log::Warning(fmt::format("Could not open a game controller: {}", SDL_GetError()));
        return;
    }
    // Stored under the instance id, because that is what the removal event carries; the device
    // index can shift as pads come and go.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller.get()));
    controllers_[id] = std::move(controller);
}

void InputTranslator::RemoveController(SDL_JoystickID id) {
    // Erasing the entry releases the handle. A pad that was never opened has no entry and fed
    // nothing into the shared state, so the other pads' buttons are left alone.
    if (controllers_.erase(id) == 0) return;
    // The pads share one state: a pad that leaves must not leave buttons held or sticks pushed.
    input_.OnGamepadDisconnected();
}

} // namespace brixelo::platform
