// The game on the desktop: SDL, the fonts, the saved data, the runtime and its window (or offscreen
// picture), the game's services and scenes, and the menu (or the level the command line names).
#pragma once

#include "platform/sdl/LaunchOptions.h"

namespace brixelo {

class DesktopGame {
public:
    // The process exit code: 0, or 1 after printing what stopped the game from starting.
    static int Run(const platform::LaunchOptions& options);
};

} // namespace brixelo
