// The player's settings for the whole run, mirrored in "config.bytes" after every change.
#pragma once

#include "runtime/Component.h"
#include "runtime/SingleInstance.h"
#include "storage/LevelCollectionReference.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brixelo {

class Config : public rt::Component {
public:
    struct Data {
        int32_t tilesetIndex = 0;
        int32_t lastUnlockedLevel = 0;
        float musicVolume = 1;
        float sfxVolume = 1;
        bool screenShakeEnabled = true;
        bool autoSleep = true;
        int32_t framerate = 60;
        LevelCollectionReference activeCollection;
        bool usevignette = true;
        std::string lastVersion;
        bool tilesetHD = false;
        // What draws the window: "auto", "software" or "gpu" (the desktop reads it before the window opens).
        std::string renderer = "auto";
        // The camera keeps the level in view instead of centring the player.
        bool keepLevelInView = true;

        std::string ToJson() const;
        // None only when the text is not a JSON object. A key holding the wrong kind of value keeps its
        // default (and is listed in `defaulted`); values out of range are brought into range.
        static std::optional<Data> FromJson(std::string_view text,
                                            std::vector<std::string>* defaulted = nullptr);
    };

    // The frame rates the options offer, in the order they cycle through.
    static constexpr std::array<int32_t, 5> kFrameRates{30, 60, 90, 100, 120};
    // The quietest volume the sound service plays (silence would be minus infinity decibels).
    static constexpr float kMinVolume = 0.0001F;

    // What the settings call in the services around them at start-up. Any may be empty.
    struct Hooks {
        std::function<void()> moveToExternalStorage;                   // FileHelper::SetToExternalStorage
        std::function<void(int index, bool hd, bool save)> setTileset; // the tile-set service's SetTileset
        std::function<int()> tilesetCount;                             // how many tile sets there are
    };

    Config() = default;
    explicit Config(Hooks hooks) : hooks_(std::move(hooks)) {}

    static inline rt::SingleInstance<Config> instance{rt::InstanceRule::WholeRun};
    Data data;

    // Each getter answers the default while no instance exists; each setter then does nothing.
    static int GetTileMapIndex();
    static bool GetTileMapHD();
    static void SetTileMapIndex(int index, bool hd);
    static bool GetScreenShake();
    static void SetScreenShake(bool state);
    static LevelCollectionReference GetActiveCollection();
    static void SetActiveCollection(const LevelCollectionReference& reference);
    static int GetLastUnlockedLevel();
    // Only ever raises the stored value; a lower or equal index writes nothing.
    static void SetLastUnlockedLevel(int index);
    static bool GetVignette();
    static void SetVignette(bool newState);
    static bool GetKeepLevelInView();
    static void SetKeepLevelInView(bool state);
    static bool GetAutoSleep();
    static void SetAutoSleep(bool state);
    static int GetFrameRate();
    static void SetFrameRate(int fps);
    static float GetSFXVolume();
    static void SetSFXVolume(float amount);
    static float GetMusicVolume();
    static void SetMusicVolume(float amount);
    // Writes the settings file under the storage root of this moment; false when it could not.
    static bool Save();

    // The application's focus, pause and quit notices, delivered by the app; each writes the file.
    void OnApplicationFocus(bool focused);
    void OnApplicationPause(bool paused);
    void OnApplicationQuit();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    static std::string FilePath();
    void Load();
    void Apply();
    void ApplyScreenSleep();

    Hooks hooks_;
};

} // namespace brixelo
