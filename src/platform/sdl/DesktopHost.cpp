#include "platform/sdl/DesktopHost.h"

#include "runtime/Runtime.h"

#include <algorithm>

namespace brixelo::platform {

DesktopHost::DesktopHost(rt::Runtime& runtime, VideoOutput& video, FontLibrary* fonts, bool withAudio)
    : runtime_(runtime), video_(video), drawer_(video.Renderer(), fonts, !video.Accelerated()),
      input_(runtime.GetInput()), audio_(runtime.Services().Resources(), withAudio) {
    runtime_.SetDrawer([this](rt::Runtime& r) { drawer_.Draw(r); });
    runtime_.GetAudio().SetClipLoader([this](const std::string& name) { return audio_.LoadClip(name); });
    // SDL keeps the screen awake by default; the setting decides.
    runtime_.Services().SetScreenSleep(runtime_.Services().ScreenSleep());
    RefreshScreenSize();
}

DesktopHost::~DesktopHost() {
    runtime_.SetDrawer(nullptr);
    runtime_.GetAudio().SetClipLoader(nullptr);
}

void DesktopHost::Run() {
    Uint64 last = SDL_GetPerformanceCounter();
    const auto frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    while (!runtime_.Services().QuitRequested()) {
        const Uint64 start = SDL_GetPerformanceCounter();
        PumpEvents();
        if (runtime_.Services().QuitRequested()) break;
        RunFrame(std::clamp(static_cast<double>(start - last) / frequency, 0.0, kMaxFrameSeconds));
        last = start;
        Pace(start);
    }
    if (notices_.quitting) notices_.quitting();
}

void DesktopHost::RenderFrames(int frames, double deltaSeconds) {
    for (int i = 0; i < frames; ++i)
        RunFrame(deltaSeconds);
}

void DesktopHost::RunFrame(double deltaSeconds) {
    RefreshScreenSize();
    if (notices_.beforeFrame) notices_.beforeFrame();
    runtime_.Frame(deltaSeconds);
    audio_.Sync(runtime_.GetAudio());
    video_.Present();
}

void DesktopHost::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            runtime_.Services().Quit();
        } else if (event.type == SDL_WINDOWEVENT) {
            HandleWindowEvent(event.window);
        } else if (IsFullscreenToggle(event)) {
            if (event.key.repeat == 0) video_.ToggleFullscreen();
        } else {
            input_.Handle(event);
        }
    }
}

bool DesktopHost::IsFullscreenToggle(const SDL_Event& event) const {
    if (event.type != SDL_KEYDOWN) return false;
    const SDL_Scancode key = event.key.keysym.scancode;
    const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
    return key == SDL_SCANCODE_F11 || (alt && (key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER));
}

void DesktopHost::HandleWindowEvent(const SDL_WindowEvent& window) {
    if (window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        runtime_.GetInput().OnFocusLost();
        if (notices_.focusChanged) notices_.focusChanged(false);
    } else if (window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        if (notices_.focusChanged) notices_.focusChanged(true);
    }
}

void DesktopHost::RefreshScreenSize() {
    const rt::Vec2Int size = video_.DrawingSize();
    runtime_.GetGraphics().SetScreenSize(size);
    input_.SetPixelRatio(video_.PixelRatio());
    input_.SetDrawingSize({static_cast<float>(size.x), static_cast<float>(size.y)});
}

void DesktopHost::Pace(Uint64 frameStart) const {
    const bool minimized = video_.Minimized();
    if (video_.VsyncActive() && !minimized) return;
    int rate = runtime_.Services().TargetFrameRate();
    if (rate <= 0 && !minimized) return;
    // A hidden window presents without waiting: never spin at full speed then.
    if (rate <= 0) rate = kHiddenFrameRate;
    const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) /
                           static_cast<double>(SDL_GetPerformanceFrequency());
    const double remaining = 1.0 / rate - elapsed;
    if (remaining > 0) SDL_Delay(static_cast<Uint32>(remaining * 1000));
}

} // namespace brixelo::platform
