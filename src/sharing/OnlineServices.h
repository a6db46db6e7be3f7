// Starts online sharing for the desktop game: registers the online windows' templates, checks for a
// network connection off the main thread, and once the check answers creates the one
// OnlineDataManager of the run, its windows and notification served by the game's own. Until then (and
// for the whole run without a connection) the login state is Offline.
#pragma once

#include "online/CloudSettings.h"
#include "online/NetworkCheck.h"
#include "online/SecretStore.h"
#include "runtime/Component.h"
#include "runtime/Subscription.h"

#include <chrono>
#include <future>
#include <memory>
#include <string>

namespace brixelo {

namespace rt {
class Runtime;
}

class OnlineDataManager;

class OnlineServices : public rt::Component {
public:
    struct Options {
        CloudSettings settings = CloudSettings::FromEnvironment();
        // Where "LoginKey" is kept; none: the Secret Service, else the encrypted files in the default
        // folder.
        std::unique_ptr<SecretStore> secrets;
        std::chrono::milliseconds networkTimeout = NetworkCheck::kDefaultTimeout;
    };

    // On the kept scene, for the whole run.
    static OnlineServices& Start(rt::Runtime& runtime);
    static OnlineServices& Start(rt::Runtime& runtime, Options options);

    explicit OnlineServices(Options options) : options_(std::move(options)) {}

    // The manager once the network check has answered; null before.
    OnlineDataManager* Manager() const { return manager_; }

protected:
    void OnCreate() override;

private:
    void StartManager(bool reachable);

    Options options_;
    std::future<bool> check_;
    rt::Subscription polling_;
    OnlineDataManager* manager_ = nullptr;
};

} // namespace brixelo
