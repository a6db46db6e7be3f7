// Leads the keyboard highlight to a button by the arrow keys, as a player would: along the longer way
// first, across when that key leads nowhere new.
#pragma once

#include "runtime/GameObject.h"
#include "ui/ButtonInputManager.h"
#include "ui/IInputFocus.h"

#include <SDL.h>
#include <cmath>
#include <functional>

namespace brixelo::test {

inline IInputFocus* FocusedButton() {
    return ButtonInputManager::Instance() != nullptr ? ButtonInputManager::Instance()->Selection() : nullptr;
}

// Taps arrows through `tap` until `target` is highlighted; false when it was not reached.
inline bool WalkFocusTo(IInputFocus& target, const std::function<void(SDL_Scancode)>& tap) {
    bool across = false;
    for (int i = 0; i < 24 && FocusedButton() != &target; ++i) {
        IInputFocus* now = FocusedButton();
        // After a window closes nothing is highlighted until an arrow key picks the first button.
        if (now == nullptr) {
            tap(SDL_SCANCODE_DOWN);
            continue;
        }
        const rt::Vec3 from = now->FocusComponent().Owner().Position();
        const rt::Vec3 to = target.FocusComponent().Owner().Position();
        const float dx = to.x - from.x;
        const float dy = to.y - from.y;
        const bool vertical = (std::abs(dy) > std::abs(dx)) != across;
        tap(vertical ? (dy > 0 ? SDL_SCANCODE_UP : SDL_SCANCODE_DOWN)
                     : (dx > 0 ? SDL_SCANCODE_RIGHT : SDL_SCANCODE_LEFT));
        across = FocusedButton() == now && !across;
    }
    return FocusedButton() == &target;
}

} // namespace brixelo::test
