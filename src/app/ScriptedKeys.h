// Plays an inputs script into the desktop game, as if the player pressed the keys: for screenshots and
// demos of a level in play. Steps are counted in fixed steps while a player is placed and the grid ticks
// (the player takes input from then on); a direction holds its arrow key from its step on, a tap
// presses the back key for one step.
#pragma once

#include "flow/InputScript.h"
#include "runtime/Component.h"
#include "runtime/InputCodes.h"

#include <cstdint>
#include <optional>

namespace brixelo {

class ScriptedKeys : public rt::Component {
public:
    explicit ScriptedKeys(InputScript script) : script_(std::move(script)) {}

protected:
    void OnStart() override;

private:
    void Step();
    void Release();

    InputScript script_;
    size_t next_ = 0;
    int64_t step_ = 0;
    std::optional<rt::KeyCode> held_;
    std::optional<rt::KeyCode> tapped_;
};

} // namespace brixelo
