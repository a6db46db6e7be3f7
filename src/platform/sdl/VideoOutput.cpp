/*
 * Opens a place to draw, either a window or an offscreen surface, and answers questions about it.
 * Both factories build a private object step by step and hand it over only when its window or
 * surface and its renderer exist; an earlier return destroys the half-built one. DescribeRenderer
 * then records what the renderer really offers, and Canvas and Description rely on those flags
 * rather than on the options asked for. Questions about the window answer with neutral values when
 * there is none.
 */
#include "platform/sdl/VideoOutput.h"

#include <SDL_image.h>
#include <fmt/core.h>

namespace brixelo::platform {

using Opened = Result<std::unique_ptr<VideoOutput>>;

Opened VideoOutput::OpenWindow(const WindowOptions& options) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    std::unique_ptr<VideoOutput> output(new VideoOutput());
    output->window_.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                           SDL_WINDOWPOS_CENTERED, options.width, options.height, flags));
    if (!output->window_) return Opened::Fail(fmt::format("Could not open the window: {}", SDL_GetError()));
    // No result is checked here beyond the renderer itself: an accelerated request may have ended
    // in the software renderer, which Accelerated and Description reveal.
    output->CreateRenderer(options.renderer, options.vsync);
    if (!output->renderer_)
        return Opened::Fail(fmt::format("Could not create a renderer: {}", SDL_GetError()));
    output->DescribeRenderer();
    return Opened::Ok(std::move(output));
}

void VideoOutput::CreateRenderer(RendererChoice choice, bool vsync) {
    // A failed accelerated attempt falls through to the software renderer below. Only the
    // accelerated one is asked for vsync, so the option has no effect on the software path.
    if (choice == RendererChoice::Gpu) {
        const Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, flags));
        if (renderer_) return;
    }
    // Without this SDL may show the software renderer's picture through GL, which is what the software
    // renderer was chosen to avoid. The environment can still say otherwise.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
}

std::string VideoOutput::Description() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_.get(), &info) != 0 || !accelerated_) return "the software renderer";
    return fmt::format("the accelerated renderer ({})", info.name);
}

Opened VideoOutput::OpenOffscreen(int width, int height) {
    std::unique_ptr<VideoOutput> output(new VideoOutput());
    output->surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!output->surface_)
        return Opened::Fail(
            fmt::format("Could not create a {}x{} picture: {}", width, height, SDL_GetError()));
    // The renderer draws into the surface without owning it, so the surface must live longer.
    // Members are destroyed in reverse order of declaration, which lets renderer_ go before
    // surface_.
    output->renderer_.reset(SDL_CreateSoftwareRenderer(output->surface_.get()));
    if (!output->renderer_)
        return Opened::Fail(fmt::format("Could not create the software renderer: {}", SDL_GetError()));
    output->DescribeRenderer();
    return Opened::Ok(std::move(output));
}

void VideoOutput::DescribeRenderer() {
    SDL_RendererInfo info{};
    // On failure both flags keep their false defaults, so the output counts as software without
    // vsync.
    if (SDL_GetRendererInfo(renderer_.get(), &info) != 0) return;
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    accelerated_ = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
}

// SDL owns the window's surface, so callers must not free it; a resize makes it invalid, so ask
// again for each use instead of keeping the pointer.
SDL_Surface* VideoOutput::Canvas() {
    if (surface_) return surface_.get();
    if (accelerated_ || !window_) return nullptr;
    return SDL_GetWindowSurface(window_.get());
}

rt::Vec2Int VideoOutput::DrawingSize() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
    return {width, height};
}

rt::Vec2 VideoOutput::PixelRatio() const {
    if (!window_) return {1, 1};
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_.get(), &width, &height);
    const rt::Vec2Int drawing = DrawingSize();
    // For example, a 1280x720 window with a 2560x1440 drawing area gives (2, 2); a window without
    // an area gives (1, 1) instead of a division by zero.
    if (width <= 0 || height <= 0) return {1, 1};
    return {static_cast<float>(drawing.x) / static_cast<float>(width),
            static_cast<float>(drawing.y) / static_cast<float>(height)};
}

bool VideoOutput::Minimized() const {
    return window_ && (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_MINIMIZED) != 0;
}

double VideoOutput::RefreshSeconds() const {
    if (!window_) return 0;
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window_.get(), &mode) != 0 || mode.refresh_rate <= 0) return 0;
    return 1.0 / mode.refresh_rate;
}

void VideoOutput::ToggleFullscreen() {
    if (!window_) return;
    // SDL's desktop flag contains the plain fullscreen bit, so this test holds for either kind of
    // fullscreen.
    const bool fullscreen = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_.get(), fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void VideoOutput::SetTitle(const std::string& title) {
    if (window_) SDL_SetWindowTitle(window_.get(), title.c_str());
}

// SDL may queue drawing until this call, so an offscreen frame must be presented before SavePng.
void VideoOutput::Present() {
    SDL_RenderPresent(renderer_.get());
}

Result<bool> VideoOutput::SavePng(const std::string& path) {
    if (!surface_) return Result<bool>::Fail("Only an offscreen picture can be saved");
    if (IMG_SavePNG(surface_.get(), path.c_str()) != 0)
        return Result<bool>::Fail(fmt::format("Could not write {}: {}", path, IMG_GetError()));
    return Result<bool>::Ok(true);
}

} // namespace brixelo::platform
