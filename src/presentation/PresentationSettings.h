// The player's settings that sound, camera and vignette read and store. The settings store lives in a
// layer above this one, so the game connects it here at start-up; until then the defaults apply (shake,
// vignette and keeping the level in view on, full volumes) and stores go nowhere.
#pragma once

#include <functional>

namespace brixelo {

class PresentationSettings {
public:
    struct Hooks {
        std::function<bool()> screenShake = nullptr;
        std::function<bool()> vignette = nullptr;
        std::function<bool()> keepLevelInView = nullptr;
        std::function<float()> musicVolume = nullptr;
        std::function<void(float)> storeMusicVolume = nullptr;
        std::function<float()> sfxVolume = nullptr;
        std::function<void(float)> storeSfxVolume = nullptr;
    };

    // Replaces every hook; an empty one falls back to its default.
    static void Connect(Hooks connected) { hooks = std::move(connected); }

    static bool ScreenShake() { return hooks.screenShake ? hooks.screenShake() : true; }
    static bool Vignette() { return hooks.vignette ? hooks.vignette() : true; }
    // The camera shows the level rather than centring the player.
    static bool KeepLevelInView() { return hooks.keepLevelInView ? hooks.keepLevelInView() : true; }
    static float MusicVolume() { return hooks.musicVolume ? hooks.musicVolume() : 1.0F; }
    static float SfxVolume() { return hooks.sfxVolume ? hooks.sfxVolume() : 1.0F; }
    static void StoreMusicVolume(float volume) {
        if (hooks.storeMusicVolume) hooks.storeMusicVolume(volume);
    }
    static void StoreSfxVolume(float volume) {
        if (hooks.storeSfxVolume) hooks.storeSfxVolume(volume);
    }

private:
    static Hooks hooks;
};

} // namespace brixelo
