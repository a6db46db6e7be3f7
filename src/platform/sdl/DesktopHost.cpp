/*
 * Turns one desktop frame into a fixed sequence: events in, game step, sound, picture out, then a
 * wait. Run drives it in real time, while RenderFrames goes straight to RunFrame with a given step
 * and neither reads events nor waits. A quit request, from the window or the game, is a flag in
 * the runtime's services that Run checks around the event pump. Frame times are seconds since
 * origin_, so the pacer's answer can be turned back into a steady-clock moment to sleep until.
 */
#include "platform/sdl/DesktopHost.h"

#include "runtime/Runtime.h"

#include <algorithm>
#include <thread>

namespace brixelo::platform {

// The host keeps references to the runtime and the video output, so both must outlive it.
DesktopHost::DesktopHost(rt::Runtime& runtime, VideoOutput& video, FontLibrary* fonts, bool withAudio)
    : runtime_(runtime), video_(video), drawer_(video.Renderer(), fonts, !video.Accelerated()),
      input_(runtime.GetInput()), audio_(runtime.Services().Resources(), withAudio) {
    // Both callbacks capture this; the destructor takes them back so the runtime never calls into
    // a dead host.
    runtime_.SetDrawer([this](rt::Runtime& r) { drawer_.Draw(r); });
    runtime_.GetAudio().SetClipLoader([this](const std::string& name) { return audio_.LoadClip(name); });
    // SDL keeps the screen awake by default; the setting decides.
    runtime_.Services().SetScreenSleep(runtime_.Services().ScreenSleep());
    pacer_.SetVsync(video_.VsyncActive(), video_.RefreshSeconds());
    // Gives the runtime and the input a size before the first frame, for code that asks between
    // construction and Run.
    RefreshScreenSize();
}

DesktopHost::~DesktopHost() {
    runtime_.SetDrawer(nullptr);
    runtime_.GetAudio().SetClipLoader(nullptr);
}

void DesktopHost::Run(int frameLimit) {
    double last = Seconds();
    for (int frame = 0; !runtime_.Services().QuitRequested() && (frameLimit <= 0 || frame < frameLimit);
         ++frame) {
        const double start = Seconds();
        PumpEvents();
        // Checked again here so a quit read by PumpEvents ends the loop without running one more
        // frame.
        if (runtime_.Services().QuitRequested()) break;
        // The step is measured from start to start, so it includes the wait of the previous frame.
        // A stall of 3 s still advances the game by 0.1 s.
        RunFrame(std::clamp(start - last, 0.0, kMaxFrameSeconds));
        last = start;
        Pace(start);
    }
    // Also reached when the frame limit ends the loop, not just on a quit.
    if (notices_.quitting) notices_.quitting();
}

void DesktopHost::RenderFrames(int frames, double deltaSeconds) {
    for (int i = 0; i < frames; ++i)
        RunFrame(deltaSeconds);
}

void DesktopHost::RunFrame(double deltaSeconds) {
    // The size comes first, so the game lays out and draws this frame at the size the canvas has
    // now. The canvas is fetched anew each frame, before Frame calls the drawer.
    RefreshScreenSize();
    if (notices_.beforeFrame) notices_.beforeFrame();
    drawer_.SetCanvas(video_.Canvas());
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
            // Key repeats are swallowed too: holding F11 toggles once, and the repeats don't reach
            // the game.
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
        // Keys released while another window has the focus send no event here, so the input model
        // is told at once.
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

double DesktopHost::Seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - origin_).count();
}

void DesktopHost::Pace(double frameStart) {
    const bool minimized = video_.Minimized();
    if (minimized != minimized_) {
        // A hidden window presents without waiting.
        minimized_ = minimized;
        // A change of state goes to the pacer once. While minimized it is told there is no vsync,
        // so it sleeps to kHiddenFrameRate instead.
        pacer_.SetVsync(video_.VsyncActive() && !minimized, video_.RefreshSeconds());
    }
    const int rate = minimized ? kHiddenFrameRate : runtime_.Services().TargetFrameRate();
    const double next = pacer_.NextFrameAt(frameStart, Seconds(), rate);
    // A moment already past returns at once, which is how a `now` from the pacer means no wait.
    std::this_thread::sleep_until(origin_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                std::chrono::duration<double>(next)));
}

} // namespace brixelo::platform
