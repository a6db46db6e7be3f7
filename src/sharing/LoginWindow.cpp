/*
 * Asks for an account and a password and hands them to a callback, or nullopt when declined.
 * Display shows the single window, empties it and stores the callback; pressing a field starts a
 * per-frame task that copies its text into `account` or `password`, which decide whether confirm
 * is enabled. Both buttons end in Answer, which hides the window before calling back. Disabling
 * the window wipes the typed texts, so they must be copied out first.
 */
#include "sharing/LoginWindow.h"

#include "runtime/GameObject.h"
#include "runtime/PlatformServices.h"
#include "runtime/Runtime.h"
#include "sharing/OnlineWindowTemplates.h"
#include "ui/ButtonInputManager.h"
#include "ui/SpriteButton.h"
#include "ui/SpriteButtonInput.h"
#include "ui/TextButton.h"

namespace brixelo {

namespace {

constexpr int kFieldLimit = 200;

} // namespace

void LoginWindow::Display(rt::Runtime& runtime, Callback callback) {
    LoginWindow& window = Ensure(runtime);
    window.Owner().SetActive(true);
    // The window may already be showing with text in it, so it is emptied here too, not just on
    // disable.
    window.Clear();
    // A callback still waiting from an earlier display is replaced without being called.
    window.confirmAction = std::move(callback);
    if (window.accountField != nullptr) ButtonInputManager::Focus(*window.accountField);
}

void LoginWindow::Hide() {
    if (instance != nullptr) instance->Owner().SetActive(false);
}

bool LoginWindow::IsDisplaying() {
    return instance != nullptr && instance->Owner().ActiveSelf();
}

LoginWindow& LoginWindow::Ensure(rt::Runtime& runtime) {
    if (instance != nullptr) return *instance;
    return OnlineWindowTemplates::Create<LoginWindow>(runtime, kTemplate);
}

void LoginWindow::OnEnable() {
    instance.Claim(*this);
    // Enabling happens on every display, so the flag keeps the button handlers from being
    // connected twice.
    if (!initialized) Initialize();
    ButtonInputManager::PushScope(Owner());
}

void LoginWindow::Initialize() {
    initialized = true;
    for (SpriteButtonInput* field : {accountField, passwordField})
        if (field != nullptr) connections.push_back(field->OnPressed.Add([this, field] { Edit(*field); }));
    if (confirmButton != nullptr)
        connections.push_back(confirmButton->OnPressed.Add([this] { OnConfirm(); }));
    if (declineButton != nullptr)
        connections.push_back(declineButton->OnPressed.Add([this] { OnDecline(); }));
    if (textButton != nullptr)
        connections.push_back(textButton->OnPressed.Add([this](const std::string&) { OpenAccountSite(); }));
}

void LoginWindow::OnDisable() {
    ButtonInputManager::PopScope(Owner());
    Clear();
}

void LoginWindow::OnDestroy() {
    connections.clear();
    instance.Release(*this);
}

// The texts go with the window, so that a password never waits in it for the next display.
void LoginWindow::Clear() {
    // Typing cut short never reaches the end of FollowTyping, so its Cancel and Resume are done
    // here instead.
    if (typing.Active()) {
        typing.Cancel();
        ButtonInputManager::Resume();
    }
    editing = nullptr;
    for (SpriteButtonInput* field : {accountField, passwordField}) {
        if (field == nullptr) continue;
        field->touchKeyBoard.reset();
        field->SetInput("", 0, kFieldLimit);
    }
    account.clear();
    password.clear();
    ValidateConfirmButton();
}

void LoginWindow::Edit(SpriteButtonInput& field) {
    editing = &field;
    // Pressing the other field while typing only redirects `editing`; the running task picks it up
    // on its next frame, so no second one is started.
    if (!typing.Active()) typing = GetRuntime().GetStreams().EveryFrame([this] { FollowTyping(); });
}

// Each change of a field reaches the window at once, so that confirm follows what is typed.
void LoginWindow::FollowTyping() {
    if (editing == nullptr) return;
    SpriteButtonInput& field = *editing;
    // The text is copied before `open` is tested, so the input from the closing frame is kept as
    // well.
    const bool open = field.UpdateInput();
    if (&field == accountField)
        SetAccount(field.CurrentInput());
    else
        SetPassword(field.CurrentInput());
    if (open) return;
    editing = nullptr;
    typing.Cancel();
    ButtonInputManager::Resume();
}

void LoginWindow::SetAccount(const std::string& text) {
    account = text;
    ValidateConfirmButton();
}

void LoginWindow::SetPassword(const std::string& text) {
    password = text;
    ValidateConfirmButton();
}

void LoginWindow::ValidateConfirmButton() {
    const bool ready = !account.empty() && !password.empty();
    // This runs every frame while typing, so the button is touched only when its state has to
    // change.
    if (confirmButton != nullptr && confirmButton->Interactable() != ready)
        confirmButton->SetInteractable(ready);
}

void LoginWindow::OnConfirm() {
    if (account.empty() || password.empty()) return;
    // The pair copies both texts before Answer deactivates the window, whose OnDisable clears
    // them.
    Answer(std::pair(account, password));
}

void LoginWindow::OnDecline() {
    Answer(std::nullopt);
}

void LoginWindow::Answer(Credentials credentials) {
    // Emptying the member first means the callback runs at most once, and a new one stored by a
    // Display call inside the answer is not overwritten.
    Callback answer = std::exchange(confirmAction, {});
    // Hidden first: the answer may show the window again, and then that display stays.
    Owner().SetActive(false);
    if (answer) answer(std::move(credentials));
}

void LoginWindow::OpenAccountSite() {
    if (!accountSite.empty()) GetRuntime().Services().OpenUrl(accountSite);
}

} // namespace brixelo
