/*
 * Shows one share code at a time. Display finds or builds the window, activates it, fills in the
 * texts and copies the code; OnEnable claims the instance, connects the buttons the first time and
 * opens an input scope that OnDisable closes. Hiding only deactivates the object, so the
 * connections and the last code stay until the window is destroyed.
 */
#include "sharing/UploadCompleteWindow.h"

#include "runtime/GameObject.h"
#include "runtime/PlatformServices.h"
#include "runtime/Runtime.h"
#include "runtime/TextLabel.h"
#include "sharing/OnlineWindowTemplates.h"
#include "ui/ButtonInputManager.h"
#include "ui/SpriteButton.h"

namespace brixelo {

void UploadCompleteWindow::Display(rt::Runtime& runtime, const std::string& code,
                                   const std::string& titleText) {
    UploadCompleteWindow& window = Ensure(runtime);
    window.Owner().SetActive(true);
    window.code = code;
    if (window.inputField != nullptr && window.inputField->text != nullptr)
        window.inputField->text->SetText(code);
    if (window.description != nullptr) window.description->SetText(titleText);
    // Clears the note left from an earlier showing.
    if (window.copiedNote != nullptr) window.copiedNote->SetText("");
    runtime.Services().SetClipboard(code);
    // Focus comes last, after activation has pushed this window's scope.
    if (window.confirmButton != nullptr) ButtonInputManager::Focus(*window.confirmButton);
}

void UploadCompleteWindow::Hide() {
    if (instance != nullptr) instance->Owner().SetActive(false);
}

bool UploadCompleteWindow::IsDisplaying() {
    return instance != nullptr && instance->Owner().ActiveSelf();
}

UploadCompleteWindow& UploadCompleteWindow::Ensure(rt::Runtime& runtime) {
    // OnEnable claimed this at the first showing; a hidden window is reused, not rebuilt.
    if (instance != nullptr) return *instance;
    return OnlineWindowTemplates::Create<UploadCompleteWindow>(runtime, kTemplate);
}

void UploadCompleteWindow::OnEnable() {
    instance.Claim(*this);
    // OnEnable runs again at later showings; connecting again would make one press copy several
    // times.
    if (!initialized) Initialize();
    ButtonInputManager::PushScope(Owner());
}

void UploadCompleteWindow::Initialize() {
    initialized = true;
    for (SpriteButton* copier : {inputField, copyButton})
        if (copier != nullptr) connections.push_back(copier->OnPressed.Add([this] { CopyCode(); }));
    if (confirmButton != nullptr) connections.push_back(confirmButton->OnPressed.Add([] { Hide(); }));
}

void UploadCompleteWindow::OnDisable() {
    ButtonInputManager::PopScope(Owner());
}

void UploadCompleteWindow::OnDestroy() {
    // The copy handlers capture this, so they must not outlive the window.
    connections.clear();
    instance.Release(*this);
}

void UploadCompleteWindow::CopyCode() {
    GetRuntime().Services().SetClipboard(code);
    if (copiedNote != nullptr) copiedNote->SetText(kCopied);
}

} // namespace brixelo
