// The controller facility of the first (and only) player: named axes and actions read through a
// binding table from the keyboard and the gamepad.
#pragma once

#include "runtime/ControllerBindings.h"

#include <string_view>

namespace brixelo::rt {

class Input;

class Controller {
public:
    explicit Controller(const Input& input) : input_(input), bindings_(ControllerBindings::MakeDefault()) {}
    Controller(const Controller&) = delete;
    Controller& operator=(const Controller&) = delete;

    // The raw value in [-1, 1], without smoothing. Keys and pad buttons give ±1; the stick gives its
    // deflection beyond the dead zone. When both act, the larger magnitude wins (keys on a tie).
    float Axis(std::string_view name) const;
    // Held this frame (a tap shorter than a frame counts as held for that frame).
    bool Held(std::string_view action) const;
    // One of the action's keys or buttons went down this frame.
    bool WentDown(std::string_view action) const;

    const ControllerBindings& Bindings() const { return bindings_; }
    void SetBindings(ControllerBindings bindings) { bindings_ = std::move(bindings); }

private:
    float DigitalAxis(std::string_view name) const;
    float StickAxis(std::string_view name) const;
    bool InGroup(std::string_view axis, std::string_view member) const;

    const Input& input_;
    ControllerBindings bindings_;
};

} // namespace brixelo::rt
