// Everything the game asks of the device besides drawing, sound and input, behind one interface.
// The headless backend implements it for tests and tools; the SDL backend for the desktop.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace brixelo::rt {

// The read-only resources packed with the game, addressed by "/"-separated names.
class PackedResources {
public:
    virtual ~PackedResources() = default;
    virtual std::optional<std::vector<uint8_t>> Bytes(const std::string& name) const = 0;
    virtual std::optional<std::string> Text(const std::string& name) const;
    // Names (relative to `folder`, files only) of the resources directly inside `folder`, sorted.
    virtual std::vector<std::string> List(const std::string& folder) const = 0;
    // Names of the folders directly inside `folder`, sorted.
    virtual std::vector<std::string> ListFolders(const std::string& folder) const = 0;
};

// A plain key-value preference store.
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& fallback = "") const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual int GetInt(const std::string& key, int fallback = 0) const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void Save() = 0;
};

class PlatformServices {
public:
    virtual ~PlatformServices() = default;

    // The application's private data folder (no trailing "/").
    virtual std::string StorageRoot() const = 0;
    virtual const PackedResources& Resources() const = 0;
    virtual PreferenceStore& Preferences() = 0;
    virtual std::string VersionText() const = 0;

    virtual void SetTargetFrameRate(int framesPerSecond) = 0;
    virtual int TargetFrameRate() const = 0;
    // Whether the screen may dim and sleep while the game runs.
    virtual void SetScreenSleep(bool allowed) = 0;
    virtual bool ScreenSleep() const = 0;

    virtual std::string Clipboard() const = 0;
    virtual void SetClipboard(const std::string& text) = 0;
    virtual void OpenUrl(const std::string& url) = 0;
    virtual void Quit() = 0;
    virtual bool QuitRequested() const = 0;
    virtual bool NetworkReachable() const = 0;
    virtual std::string NewGuid() = 0;

    // Shared external storage. The desktop has none: no permission, path "".
    virtual bool HasExternalStoragePermission() const = 0;
    virtual void RequestExternalStoragePermission(std::function<void(bool granted)> answered) = 0;
    virtual std::string ExternalStoragePath() const = 0;
};

} // namespace brixelo::rt
