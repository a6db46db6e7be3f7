// How the desktop game decides whether it has a network connection: at start-up, off the main thread,
// it tries to connect to the cloud service's API host (TCP and TLS, nothing sent) for at most a few
// seconds. The answer stands for the whole run, as the online features expect.
#pragma once

#include <chrono>
#include <future>
#include <string>

namespace brixelo {

class NetworkCheck {
public:
    static constexpr std::chrono::milliseconds kDefaultTimeout{4000};
    static std::future<bool> Start(std::string apiUrl, std::chrono::milliseconds timeout = kDefaultTimeout);
};

} // namespace brixelo
