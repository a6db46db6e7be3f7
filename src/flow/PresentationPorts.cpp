/*
 * Forwards the loader's fade and volume calls to the presentation services, and hands those
 * services functions through which they read settings, font and editor flag. The fader passes on
 * the runtime it was built with, which the loader's calls do not carry.
 */
#include "flow/PresentationPorts.h"

#include "flow/LevelLoader.h"
#include "flow/Main.h"
#include "presentation/HDTextSwitch.h"
#include "presentation/PlayMusic.h"
#include "presentation/PresentationSettings.h"
#include "presentation/ScreenFader.h"
#include "presentation/SoundManager.h"
#include "storage/Config.h"

namespace brixelo {

void PresentationPorts::Fader::SetSortingOrder(int order) {
    ScreenFader::SetSortingOrder(order);
}

void PresentationPorts::Fader::HideScreen(float seconds) {
    ScreenFader::HideScreen(runtime_, seconds);
}

void PresentationPorts::Fader::DisplayScreen(float seconds) {
    ScreenFader::DisplayScreen(runtime_, seconds);
}

void PresentationPorts::Volumes::SetVolume(const std::string& group, float volume) {
    SoundManager::SetVolume(group, volume);
}

// Replaces just these two ports in the copy it was given and leaves the rest alone. Both are plain
// pointers to members, so they dangle once this object is gone.
FlowPorts PresentationPorts::With(FlowPorts ports) {
    ports.fader = &fader_;
    ports.volumes = &volumes_;
    return ports;
}

void PresentationPorts::ConnectServices() {
    PresentationSettings::Connect({
        .screenShake = &Config::GetScreenShake,
        .vignette = &Config::GetVignette,
        .keepLevelInView = &Config::GetKeepLevelInView,
        .musicVolume = &Config::GetMusicVolume,
        .storeMusicVolume = &Config::SetMusicVolume,
        .sfxVolume = &Config::GetSFXVolume,
        .storeSfxVolume = &Config::SetSFXVolume,
    });
    HDTextSwitch::tilesetFont = {
        .current = &Main::GetTextAsset,
        .onChange =
            [](std::function<void()> changed) { return Main::OnUpdateTileset.Add(std::move(changed)); },
    };
    // The flag is looked up at each call, so it follows the loader's current request instead of
    // the one at connection time.
    PlayMusic::openedFromEditor = [] { return LevelLoader::Current().editorRequest; };
}

} // namespace brixelo
