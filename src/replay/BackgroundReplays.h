// The main menu's living background: the built-in replays of "Main", one after another in a shuffled
// order, each shown once before any is shown again, the next one starting whenever "Core Replay" has
// been unloaded. Belongs to the menu's scene and ends with it.
#pragma once

#include "runtime/Component.h"

#include <string>
#include <vector>

namespace brixelo {

class BackgroundReplays : public rt::Component {
public:
    // Shows the next replay of the bag, refilling it in a new order when it is empty; nothing without
    // built-in replays.
    void LoadRandomReplay();
    // The replays still to be shown before the next refill, the next one last.
    const std::vector<std::string>& ReplayPaths() const { return replayPaths; }

protected:
    void OnStart() override;

private:
    void Refill();

    std::vector<std::string> replayPaths;
};

} // namespace brixelo
