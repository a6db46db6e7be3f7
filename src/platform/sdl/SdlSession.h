// SDL and SDL_ttf for as long as the game runs: initialised on start, shut down when dropped.
#pragma once

#include "platform/sdl/Result.h"

#include <memory>

namespace brixelo::platform {

class SdlSession {
public:
    // With `video`, also the window system and game controllers, and fails when there is no display
    // to show a window on; without, only what offscreen drawing needs.
    static Result<std::unique_ptr<SdlSession>> Start(bool video);
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
    ~SdlSession();

private:
    SdlSession() = default;
};

} // namespace brixelo::platform
