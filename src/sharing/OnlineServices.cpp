/*
 * Brings up online sharing in two stages. Start registers the window templates and puts this
 * component on the kept scene; OnCreate then looks for a connection, and the answer, at once or
 * some frames later, goes to StartManager. There the manager is created, with hooks that route its
 * messages, notifications and login requests to the game's own windows. The templates go in first,
 * so that a login window shown by a hook has the game's art and site.
 */
#include "sharing/OnlineServices.h"

#include "flow/ArtLibrary.h"
#include "online/OnlineDataManager.h"
#include "progress/AchievementNotification.h"
#include "runtime/GameObject.h"
#include "runtime/Log.h"
#include "runtime/PlatformServices.h"
#include "runtime/Runtime.h"
#include "runtime/Scene.h"
#include "sharing/LoginWindow.h"
#include "sharing/OnlineWindowTemplates.h"
#include "ui/ConfirmationWindow.h"

#include <chrono>

namespace brixelo {

OnlineServices& OnlineServices::Start(rt::Runtime& runtime) {
    return Start(runtime, Options{});
}

OnlineServices& OnlineServices::Start(rt::Runtime& runtime, Options options) {
    // Without an ArtLibrary on the kept scene the windows are registered with empty art.
    const auto* art = runtime.Scenes().KeptScene().FindComponent<ArtLibrary>();
    OnlineWindowTemplates::Register(runtime.GetTemplates(),
                                    art != nullptr ? art->DialogArt() : DialogParts::Art{},
                                    options.settings.accountSiteUrl);
    rt::GameObject& object = runtime.Scenes().KeptScene().CreateObject("Online Services");
    return object.AddComponent<OnlineServices>(std::move(options));
}

void OnlineServices::OnCreate() {
    // With no network there is nothing to wait for, so the manager is made right here and told
    // that the service is out of reach.
    if (!GetRuntime().Services().NetworkReachable()) {
        StartManager(false);
        return;
    }
    check_ = NetworkCheck::Start(options_.settings.apiUrl, options_.networkTimeout);
    // Looked at once a frame: the game goes on while the check waits for its answer.
    polling_ = GetRuntime().GetStreams().EveryFrame([this] {
        if (check_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
        // get() empties the future, so the polling ends before the value is taken.
        polling_.Cancel();
        StartManager(check_.get());
    });
}

void OnlineServices::StartManager(bool reachable) {
    if (manager_ != nullptr) return;
    rt::Log::Info(reachable ? "The cloud service can be reached"
                            : "No network connection: online sharing is off");
    // The store is opened only with a connection: without one nothing reads or writes the login.
    if (reachable && !options_.secrets)
        options_.secrets = SecretStore::OpenDefault(SecretStore::DefaultFolder());
    if (options_.secrets)
        rt::Log::Info("Saved logins are kept in the " + options_.secrets->Kind() + " store");

    rt::Runtime& runtime = GetRuntime();
    OnlineDataManager::Hooks hooks;
    // The answer is copied in, so it stays the same for the whole run even if the connection comes
    // or goes.
    hooks.networkReachable = [reachable] { return reachable; };
    hooks.showMessage = [&runtime](const std::string& text, bool confirmOnly,
                                   std::function<void(bool)> answered) {
        ConfirmationWindow::Display(runtime, text, confirmOnly, std::move(answered));
    };
    hooks.showNotification = [&runtime](const std::string& title, const std::string& text) {
        AchievementNotification::Create(runtime);
        AchievementNotification::Display(title, text);
    };
    hooks.showLoginWindow = [&runtime](std::function<void(OnlineDataManager::Credentials)> answered) {
        LoginWindow::Display(runtime, std::move(answered));
    };
    // A borrowed pointer, null when there is no store; options_ keeps the ownership.
    hooks.secrets = options_.secrets.get();
    hooks.settings = options_.settings;
    // A child, so that the store it uses outlives it.
    rt::GameObject& object = Owner().CreateChild("Online Data Manager");
    manager_ = &object.AddComponent<OnlineDataManager>(std::move(hooks));
}

} // namespace brixelo
