#include "platform/sdl/SdlSession.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <cstdlib>
#include <fmt/core.h>
#include <string_view>

namespace brixelo::platform {

namespace {

// SDL falls back to these when no window system answers; a window there is never seen.
bool DrawsNowhere(std::string_view driver) {
    return driver == "offscreen" || driver == "dummy";
}

std::string NoDisplayMessage() {
    const char* display = std::getenv("DISPLAY");
    const std::string where = display != nullptr && *display != '\0'
                                  ? fmt::format("DISPLAY is \"{}\" but no display answers there", display)
                                  : std::string("DISPLAY is not set");
    return fmt::format(
        "There is no display to open the window on ({}); --screenshot and --headless need none", where);
}

} // namespace

Result<std::unique_ptr<SdlSession>> SdlSession::Start(bool video) {
    using Started = Result<std::unique_ptr<SdlSession>>;
    // Touches arrive as touch events; SDL's mouse copies of them are ignored anyway.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    const Uint32 systems =
        video ? SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS : SDL_INIT_EVENTS;
    if (SDL_Init(systems) != 0) return Started::Fail(fmt::format("Could not start SDL: {}", SDL_GetError()));
    if (video && DrawsNowhere(SDL_GetCurrentVideoDriver())) {
        SDL_Quit();
        return Started::Fail(NoDisplayMessage());
    }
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
