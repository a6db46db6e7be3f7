// The service's command channel: one JSON command per POST, a request sequence number, the session id
// or folder-link handle in the query, the proof of work when demanded, and bounded retries with
// exponential backoff on "try again" answers and network faults. Safe to use from several threads.
#pragma once

#include "online/CloudSettings.h"

#include <atomic>
#include <nlohmann/json.hpp>
#include <string>

namespace brixelo {

class CloudApi {
public:
    explicit CloudApi(CloudSettings settings);
    // The command's result; raises CloudError for an error answer, an unusable answer, or when the
    // retries are used up.
    nlohmann::json Call(const nlohmann::json& command, const std::string& sessionId = {},
                        const std::string& folderHandle = {});
    const CloudSettings& Settings() const { return settings_; }
    // How long to wait before attempt `retry` (1-based): doubling from the first delay, capped, jittered.
    std::chrono::milliseconds RetryDelay(int retry) const;

    static std::string ErrorText(int code);

private:
    CloudSettings settings_;
    std::atomic<uint64_t> nextId_;
};

} // namespace brixelo
