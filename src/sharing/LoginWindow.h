// The window that asks for the cloud account and its password. Confirm opens up only while both hold
// text; confirming hands the pair to the current callback, declining hands it nothing. The password
// shows as stars and is kept only until the window hides. One window exists, built from its template
// on first use and kept across scene loads; a new display replaces the callback of an unanswered one.
#pragma once

#include "runtime/Component.h"
#include "runtime/SingleInstance.h"
#include "runtime/Subscription.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace brixelo {

namespace rt {
class Runtime;
}

class SpriteButton;
class SpriteButtonInput;
class TextButton;

class LoginWindow : public rt::Component {
public:
    static constexpr const char* kTemplate = "Login Window";

    using Credentials = std::optional<std::pair<std::string, std::string>>;
    using Callback = std::function<void(Credentials)>;

    // The current display's callback; empty once answered.
    Callback confirmAction;
    std::string password;
    std::string account;
    SpriteButtonInput* accountField = nullptr;
    SpriteButtonInput* passwordField = nullptr;
    SpriteButton* confirmButton = nullptr;
    SpriteButton* declineButton = nullptr;
    // The link to the service's account registration page.
    TextButton* textButton = nullptr;
    std::string accountSite;

    static LoginWindow* Instance() { return instance.Get(); }
    static void Display(rt::Runtime& runtime, Callback callback);
    static void Hide();
    static bool IsDisplaying();

    void SetAccount(const std::string& text);
    void SetPassword(const std::string& text);
    void ValidateConfirmButton();
    void OnConfirm();
    void OnDecline();
    void OpenAccountSite();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static LoginWindow& Ensure(rt::Runtime& runtime);
    void Initialize();
    void Edit(SpriteButtonInput& field);
    void FollowTyping();
    void Answer(Credentials credentials);
    void Clear();

    static inline rt::SingleInstance<LoginWindow> instance{rt::InstanceRule::WholeRun};
    bool initialized = false;
    // The field whose keyboard is open, if any.
    SpriteButtonInput* editing = nullptr;
    rt::Subscription typing;
    std::vector<rt::Subscription> connections;
};

} // namespace brixelo
