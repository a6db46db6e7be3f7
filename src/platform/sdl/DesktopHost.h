// Runs a runtime on the desktop: each frame pumps SDL's events into the input model, runs
// Runtime::Frame with the real time since the last frame (clamped), hands the voices to the sound
// device and presents the drawing; frames are paced to the target frame rate (see FramePacer).
// F11 and Alt+Enter switch fullscreen.
#pragma once

#include "platform/sdl/AudioDevice.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/InputTranslator.h"
#include "platform/sdl/SceneDrawer.h"
#include "platform/sdl/VideoOutput.h"

#include <SDL.h>
#include <chrono>
#include <functional>
#include <memory>

namespace brixelo::rt {
class Runtime;
}

namespace brixelo::platform {

class DesktopHost {
public:
    // The longest real time one frame may advance the game, so that a stall (a dragged window, a
    // debugger) does not fast-forward it.
    static constexpr double kMaxFrameSeconds = 0.1;
    static constexpr int kHiddenFrameRate = 30;

    // What the app wants to hear about the application's life.
    struct Notices {
        std::function<void(bool focused)> focusChanged;
        std::function<void()> quitting;
        std::function<void()> beforeFrame;
    };

    // `fonts` may be null (no text). The host installs itself as the runtime's drawer and clip loader
    // and removes itself when dropped.
    DesktopHost(rt::Runtime& runtime, VideoOutput& video, FontLibrary* fonts, bool withAudio);
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;
    ~DesktopHost();

    void SetNotices(Notices notices) { notices_ = std::move(notices); }
    // Runs until the game or the window asks to quit, or after `frameLimit` frames when above 0.
    void Run(int frameLimit = 0);
    // Runs `frames` frames of `deltaSeconds` each without reading events (screenshots, benchmarks).
    void RenderFrames(int frames, double deltaSeconds);

    SceneDrawer& Drawer() { return drawer_; }
    AudioDevice& Sound() { return audio_; }

private:
    void PumpEvents();
    void HandleWindowEvent(const SDL_WindowEvent& window);
    bool IsFullscreenToggle(const SDL_Event& event) const;
    void RefreshScreenSize();
    void RunFrame(double deltaSeconds);
    double Seconds() const;
    void Pace(double frameStart);

    rt::Runtime& runtime_;
    VideoOutput& video_;
    SceneDrawer drawer_;
    InputTranslator input_;
    AudioDevice audio_;
    Notices notices_;
    FramePacer pacer_;
    bool minimized_ = false;
    std::chrono::steady_clock::time_point origin_ = std::chrono::steady_clock::now();
};

} // namespace brixelo::platform
