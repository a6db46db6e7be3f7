#include "ui/ConfirmationWindow.h"

#include "runtime/GameObject.h"
#include "runtime/Runtime.h"
#include "runtime/TextLabel.h"
#include "ui/ButtonInputEvent.h"
#include "ui/ButtonInputManager.h"
#include "ui/DialogTemplates.h"
#include "ui/SpriteButton.h"

namespace brixelo {

ConfirmationWindow* ConfirmationWindow::instance = nullptr;

void ConfirmationWindow::Display(rt::Runtime& runtime, const std::string& text, bool confirmOnly,
                                 std::function<void(bool)> action, bool hideConfirm) {
    Ensure(runtime).Show(text, confirmOnly, std::move(action), hideConfirm);
}

void ConfirmationWindow::Hide() {
    if (instance != nullptr) instance->OnHide();
}

bool ConfirmationWindow::IsDisplaying() {
    return instance != nullptr && instance->Owner().ActiveSelf();
}

ConfirmationWindow& ConfirmationWindow::Ensure(rt::Runtime& runtime) {
    if (instance != nullptr) return *instance;
    DialogTemplates::EnsureRegistered(runtime.GetTemplates());
    rt::GameObject* object = runtime.Instantiate(kTemplate);
    runtime.KeepAcrossLoads(*object);
    return *object->GetComponent<ConfirmationWindow>();
}

void ConfirmationWindow::OnEnable() {
    if (instance == nullptr) instance = this;
    if (!initialized) Initialize();
    ButtonInputManager::PushScope(Owner());
}

void ConfirmationWindow::Initialize() {
    initialized = true;
    if (buttonConfirm != nullptr) {
        initialConfirmPosition = buttonConfirm->Owner().LocalPosition().x;
        confirmPressed = buttonConfirm->OnPressed.Add([this] { OnConfirm(); });
    }
    if (buttonCancel != nullptr) cancelPressed = buttonCancel->OnPressed.Add([this] { OnCancel(); });
}

void ConfirmationWindow::OnDisable() {
    ButtonInputManager::PopScope(Owner());
}

void ConfirmationWindow::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void ConfirmationWindow::Show(const std::string& text, bool confirmOnly, std::function<void(bool)> action,
                              bool hideConfirm) {
    Owner().SetActive(true);
    if (textIndication != nullptr) {
        textIndication->SetText(text);
        const rt::Vec3 at = textIndication->Owner().LocalPosition();
        textIndication->Owner().SetLocalPosition({at.x, hideConfirm ? 0.0F : 1.0F, at.z});
    }
    if (buttonConfirm != nullptr) {
        const rt::Vec3 at = buttonConfirm->Owner().LocalPosition();
        buttonConfirm->Owner().SetLocalPosition({confirmOnly ? 0 : initialConfirmPosition, at.y, at.z});
        buttonConfirm->Owner().SetActive(!hideConfirm);
    }
    if (buttonCancel != nullptr) buttonCancel->Owner().SetActive(!confirmOnly);
    if (returnEvent != nullptr) returnEvent->spriteButton = confirmOnly ? buttonConfirm : buttonCancel;
    ++displayCount;
    onSelectionMade = std::move(action);
    FocusFirstButton(confirmOnly, hideConfirm);
}

void ConfirmationWindow::FocusFirstButton(bool confirmOnly, bool hideConfirm) {
    if (!hideConfirm && buttonConfirm != nullptr) {
        ButtonInputManager::Focus(*buttonConfirm);
        return;
    }
    if (!confirmOnly && buttonCancel != nullptr) ButtonInputManager::Focus(*buttonCancel);
}

void ConfirmationWindow::OnConfirm() {
    Answer(true);
}

void ConfirmationWindow::OnCancel() {
    Answer(false);
}

void ConfirmationWindow::Answer(bool confirmed) {
    const uint64_t answered = displayCount;
    if (auto answer = onSelectionMade) answer(confirmed);
    // An answer that showed the next message keeps the window open for it.
    if (displayCount == answered) OnHide();
}

void ConfirmationWindow::OnHide() {
    onSelectionMade = nullptr;
    Owner().SetActive(false);
}

} // namespace brixelo
