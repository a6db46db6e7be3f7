// Plays a keys script into the desktop game, as if the player pressed them: for screenshots and demos
// of a level in play. The script is brixelo-sim's inputs file, "STEP KEY" per line, steps ascending and
// counted in fixed steps while a player is placed; KEY is R, U, L or D (that arrow held from then on),
// - (released) or X (the return key tapped); "#" starts a comment.
#pragma once

#include "platform/sdl/Result.h"
#include "runtime/Component.h"
#include "runtime/InputCodes.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace brixelo {

class ScriptedKeys : public rt::Component {
public:
    struct Change {
        int64_t step = 0;
        // None releases the held key.
        std::optional<rt::KeyCode> key;
        bool tap = false;
    };

    static platform::Result<std::vector<Change>> Parse(std::string_view text);

    explicit ScriptedKeys(std::vector<Change> changes) : changes_(std::move(changes)) {}

protected:
    void OnStart() override;

private:
    void Step();
    void Release();

    std::vector<Change> changes_;
    size_t next_ = 0;
    int64_t step_ = 0;
    std::optional<rt::KeyCode> held_;
    std::optional<rt::KeyCode> tapped_;
};

} // namespace brixelo
