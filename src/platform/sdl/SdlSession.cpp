#include "platform/sdl/SdlSession.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fmt/core.h>

namespace brixelo::platform {

Result<std::unique_ptr<SdlSession>> SdlSession::Start(bool video) {
    using Started = Result<std::unique_ptr<SdlSession>>;
    // Touches arrive as touch events; SDL's mouse copies of them are ignored anyway.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    const Uint32 systems =
        video ? SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS : SDL_INIT_EVENTS;
    if (SDL_Init(systems) != 0) return Started::Fail(fmt::format("Could not start SDL: {}", SDL_GetError()));
    if (TTF_Init() != 0) {
        SDL_Quit();
        return Started::Fail(fmt::format("Could not start SDL_ttf: {}", TTF_GetError()));
    }
    return Started::Ok(std::unique_ptr<SdlSession>(new SdlSession()));
}

SdlSession::~SdlSession() {
    TTF_Quit();
    SDL_Quit();
}

} // namespace brixelo::platform
