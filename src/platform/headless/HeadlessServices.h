// Platform services without a device: for tests, tools and the headless game.
#pragma once

#include "platform/headless/DirectoryResources.h"
#include "platform/headless/MemoryPreferences.h"
#include "runtime/PlatformServices.h"

#include <memory>
#include <string>
#include <vector>

namespace brixelo::platform {

// Answers platform calls from plain members: setters store what they are given and getters return
// it, so a test can read back what the game asked for. Opened addresses are collected in a list,
// and quitting only raises a flag that the caller has to poll.
class HeadlessServices final : public rt::PlatformServices {
public:
    struct Options {
        std::string storageRoot;   // required
        std::string resourcesRoot; // empty: DirectoryResources::DefaultRoot()
        // A starting value; SetNetworkReachable changes it during a run.
        bool networkReachable = false;
    };
    explicit HeadlessServices(Options options);

    std::string StorageRoot() const override { return options_.storageRoot; }
    const rt::PackedResources& Resources() const override { return resources_; }
    rt::PreferenceStore& Preferences() override { return preferences_; }
    std::string VersionText() const override;
    void SetTargetFrameRate(int framesPerSecond) override { frameRate_ = framesPerSecond; }
    int TargetFrameRate() const override { return frameRate_; }
    void SetScreenSleep(bool allowed) override { screenSleep_ = allowed; }
    bool ScreenSleep() const override { return screenSleep_; }
    std::string Clipboard() const override { return clipboard_; }
    void SetClipboard(const std::string& text) override { clipboard_ = text; }
    void OpenUrl(const std::string& url) override { openedUrls.push_back(url); }
    void Quit() override { quitRequested_ = true; }
    bool QuitRequested() const override { return quitRequested_; }
    bool NetworkReachable() const override { return options_.networkReachable; }
    void SetNetworkReachable(bool reachable) { options_.networkReachable = reachable; }
    std::string NewGuid() override;
    bool HasExternalStoragePermission() const override { return false; }
    // The callback runs before this call returns, so the caller must have its state ready first.
    // An empty function would throw.
    void RequestExternalStoragePermission(std::function<void(bool)> answered) override { answered(false); }
    std::string ExternalStoragePath() const override { return ""; }

    std::vector<std::string> openedUrls;

private:
    // Must stay declared before resources_, whose initialiser reads the resource root from here
    // after the constructor's argument has been moved away.
    Options options_;
    DirectoryResources resources_;
    // Built with the default empty path, so it starts empty and Save writes nothing.
    MemoryPreferences preferences_;
    std::string clipboard_;
    int frameRate_ = 60;
    bool screenSleep_ = true;
    bool quitRequested_ = false;
    // Raised before it is formatted, so the first identifier carries 1.
    uint64_t guidCounter_ = 0;
};

} // namespace brixelo::platform
