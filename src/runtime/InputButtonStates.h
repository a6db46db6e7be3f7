// Held, pressed-this-frame and released-this-frame flags of a set of keys or buttons.
#pragma once

#include "runtime/InputCodes.h"

#include <array>
#include <cstdint>

namespace brixelo::rt {

template <class Code>
class InputButtonStates {
public:
    // `order` is a number that grows with every press of any key or button, so the latest press can
    // be told apart across devices.
    void Down(Code code, uint64_t order) {
        State& s = states_[CodeIndex(code)];
        if (s.held) return; // key repeat
        s.held = true;
        s.pressed = true;
        s.order = order;
    }
    void Up(Code code) {
        State& s = states_[CodeIndex(code)];
        if (!s.held) return;
        s.held = false;
        s.released = true;
    }
    void ReleaseAll() {
        for (size_t i = 0; i < states_.size(); ++i)
            Up(static_cast<Code>(i));
    }

    bool Held(Code code) const { return states_[CodeIndex(code)].held; }
    bool Pressed(Code code) const { return states_[CodeIndex(code)].pressed; }
    bool Released(Code code) const { return states_[CodeIndex(code)].released; }
    // Held, or tapped so briefly that it went down and up again between two frames.
    bool Active(Code code) const { return Held(code) || Pressed(code); }
    uint64_t PressOrder(Code code) const { return states_[CodeIndex(code)].order; }

    void EndFrame() {
        for (State& s : states_)
            s.pressed = s.released = false;
    }

private:
    struct State {
        bool held = false;
        bool pressed = false;
        bool released = false;
        uint64_t order = 0;
    };
    std::array<State, CodeCount<Code>()> states_{};
};

} // namespace brixelo::rt
