// The input model: touches, the pointer, keys, the gamepad, typed text, the controller facility of
// named axes and actions, and the touch areas.
//
// A backend reports raw events between frames through the On... operations; the frame then reads the
// derived states, and EndFrame (run by the runtime at the end of every frame) clears the this-frame
// flags and moves every touch on to its next phase. Each touch shows every phase it went through to
// at least one frame: a finger that goes down and up between two frames is seen as Began in one frame
// and Ended in the next. The mouse acts as one finger with id kMouseTouchId while its left button is
// held. Screen positions are pixels from the top-left corner, y growing downwards.
#pragma once

#include "runtime/Controller.h"
#include "runtime/InputButtonStates.h"
#include "runtime/InputCodes.h"
#include "runtime/TouchAreaRegistry.h"

#include <array>
#include <climits>
#include <string>
#include <string_view>
#include <vector>

namespace brixelo::rt {

class Input {
public:
    static constexpr int kMouseTouchId = INT_MAX;
    // A trigger pushed past this point also counts as its button.
    static constexpr float kTriggerPressPoint = 0.5F;

    Input() = default;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // Raw events from the backend.
    void OnKeyDown(KeyCode key) { keys_.Down(key, ++pressCounter_); }
    void OnKeyUp(KeyCode key) { keys_.Up(key); }
    void OnMouseMotion(Vec2 position);
    void OnMouseButtonDown(MouseButton button, Vec2 position);
    void OnMouseButtonUp(MouseButton button, Vec2 position);
    // Wheel notches since the last report, away from the player positive.
    void OnMouseWheel(float notches) { wheel_ += notches; }
    void OnTouchDown(int id, Vec2 position);
    void OnTouchMove(int id, Vec2 position);
    void OnTouchUp(int id, Vec2 position);
    void OnTouchCancel(int id);
    void OnGamepadButtonDown(GamepadButton button) { pad_.Down(button, ++pressCounter_); }
    void OnGamepadButtonUp(GamepadButton button) { pad_.Up(button); }
    void OnGamepadAxis(GamepadAxis axis, float value);
    // Releases every pad button and centres every axis.
    void OnGamepadDisconnected();
    // Releases every key, so none stays held while the window cannot hear it go up.
    void OnFocusLost() { keys_.ReleaseAll(); }
    void OnTextInput(std::string_view text) { typedText_ += text; }

    // Clears the went-down-this-frame flags; called at the end of every frame.
    void EndFrame();

    // Keys.
    bool KeyHeld(KeyCode key) const { return keys_.Held(key); }
    bool KeyPressed(KeyCode key) const { return keys_.Pressed(key); }
    bool KeyReleased(KeyCode key) const { return keys_.Released(key); }
    bool KeyActive(KeyCode key) const { return keys_.Active(key); }
    uint64_t KeyPressOrder(KeyCode key) const { return keys_.PressOrder(key); }

    // The gamepad (every connected pad feeds the same state).
    bool GamepadButtonHeld(GamepadButton button) const { return pad_.Held(button); }
    bool GamepadButtonPressed(GamepadButton button) const { return pad_.Pressed(button); }
    bool GamepadButtonActive(GamepadButton button) const { return pad_.Active(button); }
    uint64_t GamepadButtonPressOrder(GamepadButton button) const { return pad_.PressOrder(button); }
    float GamepadAxisValue(GamepadAxis axis) const { return axes_[CodeIndex(axis)]; }

    // The pointer: the mouse, or the latest finger.
    Vec2 PointerPosition() const { return pointer_; }
    bool PointerHeld(MouseButton button) const;
    // The button went down this frame; for the left button also any finger that went down.
    bool PointerWentDown(MouseButton button) const;

    // Wheel notches turned this frame, away from the player positive.
    float MouseWheel() const { return wheel_; }

    // Touches, in the order they went down.
    std::vector<Touch> Touches() const;
    int TouchCount() const { return static_cast<int>(tracks_.size()); }
    const Touch* FindTouch(int id) const;

    // Text typed since the previous frame.
    const std::string& TypedText() const { return typedText_; }

    // Text entry: while a text field has the keyboard, the backend should deliver typed text (and, on a
    // device with an input method, open it). Keys that also drive actions (Enter, Escape, Backspace)
    // belong to the field in every frame it had the keyboard, including the frame it let go.
    void SetTextEntryActive(bool active);
    bool TextEntryActive() const { return textEntryActive_; }
    bool TypingThisFrame() const { return textEntryActive_ || typedThisFrame_; }

    // The controller of the first player.
    Controller& GetController() { return controller_; }
    const Controller& GetController() const { return controller_; }

    TouchAreaRegistry& TouchAreas() { return touchAreas_; }

private:
    // A finger and the phases it still has to show to later frames.
    struct TouchTrack {
        Touch current;
        bool seen = false; // a frame has seen `current`, so the next event may replace it
        std::vector<Touch> pending;
        bool Lifted() const;
    };
    TouchTrack* FindLiveTrack(int id);
    static void Report(TouchTrack& track, Touch next);
    void SetTriggerButton(GamepadAxis axis, float value);

    InputButtonStates<KeyCode> keys_;
    InputButtonStates<GamepadButton> pad_;
    InputButtonStates<MouseButton> mouse_;
    std::array<float, CodeCount<GamepadAxis>()> axes_{};
    uint64_t pressCounter_ = 0;
    Vec2 pointer_;
    float wheel_ = 0;
    std::vector<TouchTrack> tracks_;
    std::string typedText_;
    bool textEntryActive_ = false;
    bool typedThisFrame_ = false; // text entry had the keyboard at some point of this frame
    Controller controller_{*this};
    TouchAreaRegistry touchAreas_;
};

} // namespace brixelo::rt
