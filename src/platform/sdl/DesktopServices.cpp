/*
 * Answers the game's requests to the system through SDL, and keeps working when SDL's video part
 * was never started. Screen sleep and the clipboard check for video first, and a refused clipboard
 * write or web page ends in a logged warning, not an error to the caller.
 */
#include "platform/sdl/DesktopServices.h"

#include "BuildInfo.h"
#include "runtime/Log.h"

#include <SDL.h>
#include <fmt/core.h>

namespace brixelo::platform {

namespace {
bool VideoRunning() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}
} // namespace

// options_ is declared first and so is filled first; the members after it read options_, since the
// parameter has been moved from.
DesktopServices::DesktopServices(Options options)
    : options_(std::move(options)),
      resources_(options_.resourcesRoot.empty() ? DirectoryResources::DefaultRoot() : options_.resourcesRoot),
      preferences_(options_.storageRoot + "/" + kPreferencesFile), guidBits_(std::random_device{}()) {
}

std::string DesktopServices::VersionText() const {
    return build::kVersion;
}

void DesktopServices::SetScreenSleep(bool allowed) {
    // Remembered even without video, so DesktopHost can apply the setting again once a window
    // exists.
    screenSleep_ = allowed;
    if (!VideoRunning()) return;
    if (allowed)
        SDL_EnableScreenSaver();
    else
        SDL_DisableScreenSaver();
}

std::string DesktopServices::Clipboard() const {
    if (!VideoRunning() || SDL_HasClipboardText() != SDL_TRUE) return "";
    char* text = SDL_GetClipboardText();
    std::string copy = text != nullptr ? text : "";
    // SDL hands over a buffer the caller must free, hence the copy before it.
    SDL_free(text);
    return copy;
}

void DesktopServices::SetClipboard(const std::string& text) {
    if (VideoRunning() && SDL_SetClipboardText(text.c_str()) != 0)
        rt::Log::Warning(fmt::format("Could not set the clipboard: {}", SDL_GetError()));
}

void DesktopServices::OpenUrl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0)
        rt::Log::Warning(fmt::format("Could not open {}: {}", url, SDL_GetError()));
}

std::string DesktopServices::NewGuid() {
    // A random (version 4) GUID.
    uint64_t high = guidBits_();
    uint64_t low = guidBits_();
    // Bits 12 to 15 become 4, so the third group reads 4xxx.
    high = (high & ~0xF000ULL) | 0x4000ULL;
    // The top two bits become binary 10, so the fourth group starts with 8, 9, a or b.
    low = (low & ~(0xC000ULL << 48)) | (0x8000ULL << 48);
    return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", high >> 32, (high >> 16) & 0xFFFF,
                       high & 0xFFFF, low >> 48, low & 0xFFFFFFFFFFFFULL);
}

} // namespace brixelo::platform
