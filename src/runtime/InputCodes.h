// Backend-neutral codes of the input devices: keys, gamepad buttons and axes, touch phases, touches.
#pragma once

#include "runtime/Math.h"

#include <cstddef>
#include <cstdint>

namespace brixelo::rt {

// clang-format off
enum class KeyCode : uint8_t {
    Unknown,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Enter, Escape, Backspace, Tab, Space, Delete, Insert, Home, End, PageUp, PageDown,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};
// clang-format on

// Named after their place on the pad, not the label printed on them. The two triggers are reported as
// axes and also act as buttons once pressed past half-way.
enum class GamepadButton : uint8_t {
    South,
    East,
    West,
    North,
    LeftShoulder,
    RightShoulder,
    LeftTrigger,
    RightTrigger,
    Back,
    Start,
    LeftStick,
    RightStick,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};

enum class MouseButton : uint8_t { Left, Right, Middle, Count };

// Sticks in [-1, 1] with y growing upwards; triggers in [0, 1].
enum class GamepadAxis : uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Cancelled };

// One finger as the current frame sees it. Positions are screen pixels from the top-left corner, y
// growing downwards, as the camera converts them.
struct Touch {
    int id = 0;
    Vec2 position;
    TouchPhase phase = TouchPhase::Began;
    constexpr bool operator==(const Touch&) const = default;
};

template <class Code>
constexpr size_t CodeCount() {
    return static_cast<size_t>(Code::Count);
}

template <class Code>
constexpr size_t CodeIndex(Code code) {
    return static_cast<size_t>(code);
}

} // namespace brixelo::rt
