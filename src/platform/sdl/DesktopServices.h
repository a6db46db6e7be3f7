// The platform services of the desktop game: saved data under the storage root, resources from the
// installed folder, preferences in a file beside the saved data, the clipboard, web pages, screen
// sleep and the frame-rate setting through SDL.
#pragma once

#include "platform/headless/DirectoryResources.h"
#include "platform/headless/MemoryPreferences.h"
#include "runtime/PlatformServices.h"

#include <random>
#include <string>

namespace brixelo::platform {

class DesktopServices final : public rt::PlatformServices {
public:
    static constexpr const char* kPreferencesFile = "preferences.txt";
    static constexpr int kDefaultFrameRate = 60;

    struct Options {
        std::string storageRoot;   // required, without a trailing "/"
        std::string resourcesRoot; // empty: DirectoryResources::DefaultRoot()
    };
    explicit DesktopServices(Options options);

    std::string StorageRoot() const override { return options_.storageRoot; }
    const rt::PackedResources& Resources() const override { return resources_; }
    rt::PreferenceStore& Preferences() override { return preferences_; }
    std::string VersionText() const override;
    // Below 1: as fast as the screen allows.
    void SetTargetFrameRate(int framesPerSecond) override { frameRate_ = framesPerSecond; }
    int TargetFrameRate() const override { return frameRate_; }
    void SetScreenSleep(bool allowed) override;
    bool ScreenSleep() const override { return screenSleep_; }
    // Empty while no window system is running.
    std::string Clipboard() const override;
    void SetClipboard(const std::string& text) override;
    void OpenUrl(const std::string& url) override;
    void Quit() override { quitRequested_ = true; }
    bool QuitRequested() const override { return quitRequested_; }
    // The desktop cannot tell in advance; the online services find out when they connect.
    bool NetworkReachable() const override { return true; }
    std::string NewGuid() override;
    bool HasExternalStoragePermission() const override { return false; }
    void RequestExternalStoragePermission(std::function<void(bool)> answered) override { answered(false); }
    std::string ExternalStoragePath() const override { return ""; }

private:
    Options options_;
    DirectoryResources resources_;
    MemoryPreferences preferences_;
    int frameRate_ = kDefaultFrameRate;
    bool screenSleep_ = true;
    bool quitRequested_ = false;
    std::mt19937_64 guidBits_;
};

} // namespace brixelo::platform
