// The inputs format that the simulator, the desktop game's --inputs and headless play checks read: one
// change per line, "STEP KEY". STEP counts fixed steps from 0, the first fixed step after the player is
// placed; KEY is R, U, L or D (that direction held from then on), - (released) or, where taps are
// accepted, X (the back key tapped). Steps ascend strictly; "#" starts a comment.
#pragma once

#include "runtime/Math.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brixelo {

class InputScript {
public:
    struct Change {
        int64_t step = 0;
        // (0, 0) releases.
        rt::Vec2 direction;
        // The back key tapped; the held direction stays as it was.
        bool tap = false;
    };

    enum class Keys { Directions, DirectionsAndTap };

    InputScript() = default;
    // `steps` ascending strictly.
    explicit InputScript(std::vector<Change> steps) : changes(std::move(steps)) {}

    // None, with the bad line named in `error`, when the text is not a script of `keys`.
    static std::optional<InputScript> Parse(std::string_view text, Keys keys, std::string& error);

    const std::vector<Change>& Changes() const { return changes; }
    // The direction held during `step`.
    rt::Vec2 HeldAt(int64_t step) const;
    // The step of the last change; 0 for an empty script.
    int64_t LastStep() const { return changes.empty() ? 0 : changes.back().step; }

private:
    std::vector<Change> changes;
};

} // namespace brixelo
