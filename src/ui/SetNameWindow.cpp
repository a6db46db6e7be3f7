/*
 * Runs a reusable dialog that takes one name. Display numbers the request, fills the controls,
 * then stores the two callbacks. Pressing the field starts a per-frame update that reads the
 * keyboard and opens or shuts the accept button, until the field reports the keyboard closed. Exit
 * and Accept call their callback and then close the window, unless that callback has already
 * started another display. Disabling the window stops the update and drops both callbacks.
 */
#include "ui/SetNameWindow.h"

#include "runtime/GameObject.h"
#include "runtime/Runtime.h"
#include "runtime/TextLabel.h"
#include "ui/ButtonInputEvent.h"
#include "ui/ButtonInputManager.h"
#include "ui/DialogTemplates.h"
#include "ui/SpriteButtonInput.h"
#include "ui/TextEntryKeyboard.h"

namespace brixelo {

void SetNameWindow::Display(rt::Runtime& runtime, const Configuration& configuration,
                            std::function<void()> exitAction,
                            std::function<void(const std::string&)> acceptAction) {
    SetNameWindow& window = Ensure(runtime);
    ++window.displayCount;
    window.Configure(configuration);
    window.OnExit = std::move(exitAction);
    window.OnAccept = std::move(acceptAction);
    // Focus comes last, after Configure has activated the window and so, on a fresh showing,
    // OnEnable has pushed its input scope.
    if (window.setItemName != nullptr) ButtonInputManager::Focus(*window.setItemName);
}

bool SetNameWindow::IsDisplaying() {
    return instance != nullptr && instance->Owner().ActiveSelf();
}

bool SetNameWindow::Acceptable(const std::string& text, const Configuration& configuration) {
    // Counts characters, not bytes, so a name with multi-byte letters is measured as the player
    // sees it. With a minimum of 3 and the initial name "Anna", "Bo" fails on length, "Anna" fails
    // as unchanged and "Bob" passes.
    const auto length = static_cast<int64_t>(TextEntryKeyboard::CharacterCount(text));
    return length >= configuration.minCharCount && text != configuration.itemName;
}

SetNameWindow& SetNameWindow::Ensure(rt::Runtime& runtime) {
    if (instance != nullptr) return *instance;
    DialogTemplates::EnsureRegistered(runtime.GetTemplates());
    rt::GameObject* object = runtime.Instantiate(kTemplate);
    runtime.KeepAcrossLoads(*object);
    return *object->GetComponent<SetNameWindow>();
}

void SetNameWindow::OnEnable() {
    instance.Claim(*this);
    if (!initialized) Initialize();
    ButtonInputManager::PushScope(Owner());
}

void SetNameWindow::Initialize() {
    initialized = true;
    if (closeButton != nullptr) connections.push_back(closeButton->OnPressed.Add([this] { Exit(); }));
    if (acceptButton != nullptr) connections.push_back(acceptButton->OnPressed.Add([this] { Accept(); }));
    if (setItemName != nullptr) connections.push_back(setItemName->OnPressed.Add([this] { UpdateText(); }));
}

void SetNameWindow::OnDisable() {
    ButtonInputManager::PopScope(Owner());
    // Closing in the middle of typing means UpdateInput never sees the keyboard close, so the
    // navigation that the field paused is resumed here.
    if (textUpdate.Active()) {
        textUpdate.Cancel();
        ButtonInputManager::Resume();
    }
    OnExit = nullptr;
    OnAccept = nullptr;
}

void SetNameWindow::OnDestroy() {
    instance.Release(*this);
}

void SetNameWindow::Configure(const Configuration& configuration) {
    if (titleText != nullptr) titleText->SetText(configuration.title);
    // Activated before the field gets its values, because a field's first activation copies its
    // label into the current input.
    Owner().SetActive(true);
    if (setItemName != nullptr) {
        setItemName->SetInput(configuration.itemName, configuration.minCharCount, configuration.maxCharCount);
        setItemName->clearOnPress = configuration.itemNameIsHint;
    }
    config = configuration;
    // The field now holds the initial name, which Acceptable refuses, so the button starts shut
    // and UpdateInput opens it.
    if (acceptButton != nullptr) acceptButton->SetInteractable(false);
    if (closeButton != nullptr) closeButton->Owner().SetActive(configuration.allowExit);
    if (returnEvent != nullptr) returnEvent->spriteButton = configuration.allowExit ? closeButton : nullptr;
}

void SetNameWindow::Exit() {
    const uint64_t display = displayCount;
    // Runs a copy, since the callback may call Display or hide the window, and both overwrite
    // OnExit while it is still running.
    if (auto exit = OnExit) exit();
    Close(display);
}

void SetNameWindow::Accept() {
    const uint64_t display = displayCount;
    const std::string entered = setItemName != nullptr ? setItemName->CurrentInput() : std::string();
    if (auto accept = OnAccept) accept(entered);
    Close(display);
}

void SetNameWindow::Close(uint64_t answeredDisplay) {
    // An answer that asked for the next name keeps the window open for it.
    if (displayCount == answeredDisplay) Owner().SetActive(false);
}

void SetNameWindow::UpdateText() {
    // A second press while typing reopens the field's keyboard, and the update already running
    // serves it too.
    if (textUpdate.Active()) return;
    textUpdate = GetRuntime().GetStreams().EveryFrame([this] { UpdateInput(); });
}

void SetNameWindow::UpdateInput() {
    if (setItemName == nullptr) return;
    if (!setItemName->UpdateInput()) {
        textUpdate.Cancel();
        ButtonInputManager::Resume();
    }
    if (acceptButton == nullptr) return;
    // Also reached on the frame the keyboard closes, so the button reflects the final or restored
    // text.
    const bool acceptable = Acceptable(setItemName->CurrentInput(), config);
    if (acceptButton->Interactable() != acceptable) acceptButton->SetInteractable(acceptable);
}

} // namespace brixelo
