/*
 * Starts from the header's defaults, then applies the environment's address and this machine's
 * thread count.
 */
#include "online/CloudSettings.h"

#include <algorithm>
#include <cstdlib>
#include <thread>

namespace brixelo {

CloudSettings CloudSettings::FromEnvironment() {
    CloudSettings settings;
    if (const char* url = std::getenv("BRIXELO_CLOUD_API_URL"); url && *url) {
        settings.apiUrl = url;
        if (settings.apiUrl.back() != '/') settings.apiUrl += '/';
    }
    // hardware_concurrency may return 0, which the clamp turns into one thread; 12 gives 6 and 32
    // gives 8.
    settings.proofOfWorkThreads =
        static_cast<int>(std::clamp(std::thread::hardware_concurrency() / 2, 1u, 8u));
    return settings;
}

} // namespace brixelo
