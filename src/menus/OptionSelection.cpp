/*
 * Connects the option buttons and sliders to the stored settings for as long as the panel is
 * enabled. A press runs a Set method, which writes the new value through Config or a service, and
 * the matching Update method then reads the value back to caption its button. The subscriptions
 * made on enabling are kept in one list and dropped together on disabling. Buttons may be missing,
 * but both sliders must be set, since they are used unchecked.
 */
#include "menus/OptionSelection.h"

#include "online/OnlineDataManager.h"
#include "presentation/SoundManager.h"
#include "presentation/Vignette.h"
#include "runtime/TextLabel.h"
#include "storage/Config.h"
#include "ui/SpriteButton.h"
#include "ui/SpriteSlider.h"

#include <algorithm>

namespace brixelo {

namespace {

std::string OnOff(bool state) {
    return state ? "On" : "Off";
}

void Caption(SpriteButton* button, const std::string& text) {
    if (button != nullptr && button->text != nullptr) button->text->SetText(text);
}

} // namespace

// After 60 comes 90. The last rate, 120, and a rate outside the list, such as 75, both lead back
// to 30.
int OptionSelection::NextFrameRate(int rate) {
    const auto* found = std::find(states.begin(), states.end(), rate);
    if (found == states.end() || found + 1 == states.end()) return states.front();
    return *(found + 1);
}

void OptionSelection::OnEnable() {
    pieces.sfxSlider->SetPercentage(Config::GetSFXVolume());
    pieces.musicSlider->SetPercentage(Config::GetMusicVolume());
    handlers.push_back(pieces.sfxSlider->OnPercentageSet.Add([this](float v) { SetSFX(v); }));
    handlers.push_back(pieces.musicSlider->OnPercentageSet.Add([this](float v) { SetMusic(v); }));
    Connect(pieces.screenShakeButton, &OptionSelection::SetScreenShake);
    Connect(pieces.framerateButton, &OptionSelection::SetFrameRate);
    Connect(pieces.autosleepButton, &OptionSelection::SetAutoSleep);
    Connect(pieces.vignetteButton, &OptionSelection::SetVignette);
    Connect(pieces.megaButton, &OptionSelection::SetMega);
    Connect(pieces.cameraButton, &OptionSelection::SetCamera);
    // The first of each pair lowers the volume and the second raises it: with the slider at 0.5,
    // they ask for 0.4 and 0.6.
    Step(pieces.sfxSteps[0], *pieces.sfxSlider, -kSliderStep);
    Step(pieces.sfxSteps[1], *pieces.sfxSlider, kSliderStep);
    Step(pieces.musicSteps[0], *pieces.musicSlider, -kSliderStep);
    Step(pieces.musicSteps[1], *pieces.musicSlider, kSliderStep);
    // Captions are rebuilt at each showing, so a setting changed elsewhere in the meantime appears
    // with its current value.
    UpdateShakeButton();
    UpdateFrameRateButton();
    UpdateSleepButton();
    UpdateVignetteButton();
    UpdateMegaButton();
    UpdateCameraButton();
}

void OptionSelection::OnDisable() {
    // If the list were kept, the next showing would add a second set of handlers, and one press
    // would flip a setting twice, back to where it was.
    handlers.clear();
}

void OptionSelection::Connect(SpriteButton* button, void (OptionSelection::*handler)()) {
    if (button == nullptr) return;
    handlers.push_back(button->OnPressed.Add([this, handler] { (this->*handler)(); }));
}

// The slider tells its listeners, which apply and store the new volume.
void OptionSelection::Step(SpriteButton* button, SpriteSlider& slider, float by) {
    if (button == nullptr) return;
    // The slider is captured by reference, so it must live as long as the subscription.
    handlers.push_back(
        button->OnPressed.Add([&slider, by] { slider.SetPercentage(slider.LastAmount() + by); }));
}

void OptionSelection::SetMusic(float value) {
    SoundManager::SetGlobalMusicVolume(value);
}

void OptionSelection::SetSFX(float value) {
    SoundManager::SetGlobalSFXVolume(value);
    // Played after the new volume is set, so that the player hears the level just chosen.
    SoundManager::PlaySound(pieces.sfxFeedbackSound, {1, 1}, "UI");
}

void OptionSelection::SetScreenShake() {
    Config::SetScreenShake(!Config::GetScreenShake());
    UpdateShakeButton();
}

void OptionSelection::SetFrameRate() {
    Config::SetFrameRate(NextFrameRate(Config::GetFrameRate()));
    UpdateFrameRateButton();
}

void OptionSelection::SetAutoSleep() {
    Config::SetAutoSleep(!Config::GetAutoSleep());
    UpdateSleepButton();
}

void OptionSelection::SetVignette() {
    Config::SetVignette(!Config::GetVignette());
    UpdateVignetteButton();
    // Comes after the setting is stored, so that the vignette's update can find the new choice.
    Vignette::UpdateState();
}

void OptionSelection::SetMega() {
    // The login state picks the action: an anonymous player gets the login window, an account is
    // logged out, and offline nothing is started. The caption is then refreshed from the state as
    // it stands right after that call.
    switch (OnlineDataManager::State()) {
    case LoginState::Anonymous:
        OnlineDataManager::DisplayLoginWindow();
        break;
    case LoginState::Account:
        OnlineDataManager::LogoutPublic();
        break;
    case LoginState::Offline:
        break;
    }
    UpdateMegaButton();
}

void OptionSelection::SetCamera() {
    Config::SetKeepLevelInView(!Config::GetKeepLevelInView());
    UpdateCameraButton();
}

void OptionSelection::UpdateShakeButton() {
    Caption(pieces.screenShakeButton, "Screen Shake " + OnOff(Config::GetScreenShake()));
}

void OptionSelection::UpdateFrameRateButton() {
    Caption(pieces.framerateButton, "FRAMERATE " + std::to_string(Config::GetFrameRate()));
}

void OptionSelection::UpdateSleepButton() {
    Caption(pieces.autosleepButton, "AUTOSLEEP " + OnOff(Config::GetAutoSleep()));
}

void OptionSelection::UpdateVignetteButton() {
    Caption(pieces.vignetteButton, "VIGNETTE " + OnOff(Config::GetVignette()));
}

void OptionSelection::UpdateMegaButton() {
    const bool anonymous = OnlineDataManager::State() == LoginState::Anonymous;
    // The first part is made a std::string because two C string pointers cannot be joined with +.
    Caption(pieces.megaButton, std::string("MEGA") + (anonymous ? ": LOG IN" : ": LOG OUT"));
}

void OptionSelection::UpdateCameraButton() {
    Caption(pieces.cameraButton, "Keep level in view " + OnOff(Config::GetKeepLevelInView()));
}

} // namespace brixelo
