/*
 * Drives one shared progress window through static calls: Display obtains it from Ensure,
 * activates it and resets its contents, while Update and Hide act only on an existing one.
 * Enabling claims the shared instance and pushes an input scope, disabling pops that scope, and
 * destruction releases the instance.
 */
#include "sharing/DownloadWindow.h"

#include "runtime/GameObject.h"
#include "runtime/Runtime.h"
#include "runtime/TextLabel.h"
#include "sharing/OnlineWindowTemplates.h"
#include "ui/ButtonInputManager.h"
#include "ui/SpriteSlider.h"

namespace brixelo {

void DownloadWindow::Display(rt::Runtime& runtime, const std::string& text) {
    DownloadWindow& window = Ensure(runtime);
    window.Owner().SetActive(true);
    if (window.description != nullptr) window.description->SetText(text);
    // Ensure may return a window used before, whose bar still stands where the last transfer left
    // it.
    if (window.slider != nullptr) window.slider->SetPercentage(0);
}

void DownloadWindow::Update(float fraction) {
    // IsDisplaying comes first because it also rules out a null instance.
    if (!IsDisplaying() || instance->slider == nullptr) return;
    instance->slider->SetPercentage(fraction);
}

void DownloadWindow::Hide() {
    if (instance != nullptr) instance->Owner().SetActive(false);
}

bool DownloadWindow::IsDisplaying() {
    return instance != nullptr && instance->Owner().ActiveSelf();
}

DownloadWindow& DownloadWindow::Ensure(rt::Runtime& runtime) {
    if (instance != nullptr) return *instance;
    return OnlineWindowTemplates::Create<DownloadWindow>(runtime, kTemplate);
}

// The window's scope holds nothing to focus, so the menu behind takes no input while it shows.
void DownloadWindow::OnEnable() {
    instance.Claim(*this);
    ButtonInputManager::PushScope(Owner());
}

void DownloadWindow::OnDisable() {
    ButtonInputManager::PopScope(Owner());
}

void DownloadWindow::OnDestroy() {
    instance.Release(*this);
}

} // namespace brixelo
