// Where frames are drawn: a resizable, high-density-aware window with the accelerated renderer (the
// software one when there is none), or an offscreen picture drawn by the software renderer, which
// needs no display (screenshots, benchmarks).
#pragma once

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
    };

    static Result<std::unique_ptr<VideoOutput>> OpenWindow(const WindowOptions& options);
    static Result<std::unique_ptr<VideoOutput>> OpenOffscreen(int width, int height);

    SDL_Renderer& Renderer() { return *renderer_; }
    // The drawing area in pixels.
    rt::Vec2Int DrawingSize() const;
    // Drawing pixels per window point on each axis.
    rt::Vec2 PixelRatio() const;
    bool VsyncActive() const { return vsync_; }
    bool Accelerated() const { return accelerated_; }
    bool Minimized() const;

    // Between a window and the desktop-sized fullscreen; nothing offscreen.
    void ToggleFullscreen();
    void SetTitle(const std::string& title);
    void Present();
    // Writes what the last frame drew as a PNG file (offscreen only).
    Result<bool> SavePng(const std::string& path);

private:
    VideoOutput() = default;
    void DescribeRenderer();

    WindowPtr window_;
    SurfacePtr surface_; // the offscreen picture
    RendererPtr renderer_;
    bool vsync_ = false;
    bool accelerated_ = false;
};

} // namespace brixelo::platform
