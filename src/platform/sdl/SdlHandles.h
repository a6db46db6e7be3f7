// Owning pointers for SDL resources, each freed with the matching SDL call.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>
#include <memory>

namespace brixelo::platform {

// The pointer's type picks the overload at compile time, so one stateless deleter serves all the
// aliases below; unique_ptr never calls it for null.
struct SdlDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
    // SDL_DestroyRenderer also frees the renderer's textures, so a TexturePtr has to go before its
    // renderer, or this call gets a dangling pointer.
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
    void operator()(SDL_GameController* controller) const { SDL_GameControllerClose(controller); }
    // Needs SDL_ttf still running: a FontPtr must be gone before ~SdlSession calls TTF_Quit.
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};

using WindowPtr = std::unique_ptr<SDL_Window, SdlDeleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, SdlDeleter>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SdlDeleter>;
using GameControllerPtr = std::unique_ptr<SDL_GameController, SdlDeleter>;
using FontPtr = std::unique_ptr<TTF_Font, SdlDeleter>;

} // namespace brixelo::platform
