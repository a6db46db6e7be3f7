// Where frames are drawn: a resizable, high-density-aware window, or an offscreen picture drawn by the
// software renderer, which needs no display (screenshots, benchmarks). A window draws with the
// accelerated renderer or SDL's software renderer, as chosen (see RendererChoice); the software one
// also when there is no accelerated one.
#pragma once

#include "platform/sdl/RendererChoice.h"
#include "platform/sdl/Result.h"
#include "platform/sdl/SdlHandles.h"
#include "runtime/Math.h"

#include <memory>
#include <string>

namespace brixelo::platform {

class VideoOutput {
public:
    struct WindowOptions {
        std::string title = "Brixelo";
        int width = 1280;
        int height = 720;
        bool fullscreen = false;
        bool vsync = true;
        RendererChoice renderer = RendererChoice::Gpu; // Software or Gpu
    };

    static Result<std::unique_ptr<VideoOutput>> OpenWindow(const WindowOptions& options);
    static Result<std::unique_ptr<VideoOutput>> OpenOffscreen(int width, int height);

    SDL_Renderer& Renderer() { return *renderer_; }
    // The picture the software renderer draws on (the window's surface or the offscreen picture); null
    // with the accelerated renderer.
    SDL_Surface* Canvas();
    // The drawing area in pixels.
    rt::Vec2Int DrawingSize() const;
    // Drawing pixels per window point on each axis.
    rt::Vec2 PixelRatio() const;
    bool VsyncActive() const { return vsync_; }
    bool Accelerated() const { return accelerated_; }
    // "the software renderer", "the accelerated renderer (NAME)".
    std::string Description() const;
    bool Minimized() const;
    // The display's refresh period in seconds, 0 when unknown (or offscreen).
    double RefreshSeconds() const;

    // Between a window and the desktop-sized fullscreen; nothing offscreen.
    void ToggleFullscreen();
    void SetTitle(const std::string& title);
    void Present();
    // Writes what the last frame drew as a PNG file (offscreen only).
    Result<bool> SavePng(const std::string& path);

private:
    VideoOutput() = default;
    void DescribeRenderer();
    void CreateRenderer(RendererChoice choice, bool vsync);

    WindowPtr window_;
    SurfacePtr surface_; // the offscreen picture
    RendererPtr renderer_;
    bool vsync_ = false;
    bool accelerated_ = false;
};

} // namespace brixelo::platform
