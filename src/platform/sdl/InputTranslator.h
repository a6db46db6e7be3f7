// Feeds SDL's input events into the runtime's input model: keys by their place on the keyboard, the
// mouse (its left button acting as one finger), real touches, typed text, and game controllers, which
// may come and go while the game runs. Positions are converted from window points to drawing pixels.
#pragma once

#include "platform/sdl/SdlHandles.h"
#include "runtime/Input.h"

#include <SDL.h>
#include <cstdint>
#include <map>

namespace brixelo::platform {

class InputTranslator {
public:
    explicit InputTranslator(rt::Input& input) : input_(input) {}

    // Drawing pixels per window point on each axis (above 1 on high-density screens).
    void SetPixelRatio(rt::Vec2 ratio) { pixelRatio_ = ratio; }
    // The drawing area in pixels, which touch positions (fractions of the window) are scaled to.
    void SetDrawingSize(rt::Vec2 size) { drawingSize_ = size; }

    // Handles one event; false when it was none of the input events.
    bool Handle(const SDL_Event& event);

    static rt::KeyCode ToKeyCode(SDL_Scancode scancode);
    static bool ToGamepadButton(SDL_GameControllerButton button, rt::GamepadButton& out);
    static bool ToGamepadAxis(SDL_GameControllerAxis axis, rt::GamepadAxis& out);
    // SDL's axis range to the model's: sticks to [-1, 1] with y up, triggers to [0, 1].
    static float AxisValue(rt::GamepadAxis axis, Sint16 raw);

private:
    void HandleKey(const SDL_KeyboardEvent& key);
    void HandleMouseButton(const SDL_MouseButtonEvent& button);
    void HandleTouch(const SDL_TouchFingerEvent& finger);
    void AddController(int deviceIndex);
    void RemoveController(SDL_JoystickID id);
    rt::Vec2 FromWindow(float x, float y) const { return {x * pixelRatio_.x, y * pixelRatio_.y}; }
    int TouchId(SDL_FingerID finger);

    rt::Input& input_;
    rt::Vec2 pixelRatio_{1, 1};
    rt::Vec2 drawingSize_{1, 1};
    std::map<SDL_JoystickID, GameControllerPtr> controllers_;
    std::map<SDL_FingerID, int> touchIds_;
    int nextTouchId_ = 0;
};

} // namespace brixelo::platform
