// Where the cloud service is and how patiently it is asked. The API address can be overridden by the
// environment variable BRIXELO_CLOUD_API_URL (tests point it at their stand-in).
#pragma once

#include <chrono>
#include <string>

namespace brixelo {

struct CloudSettings {
    std::string apiUrl = "https://g.api.mega.co.nz/";
    // The text every public link begins with.
    std::string linkBase = "https://mega.nz/";
    // Where a player without an account makes one.
    std::string accountSiteUrl = "https://mega.nz/register";
    // Attempts after the first on "try again" answers and network faults.
    int maxRetries = 6;
    std::chrono::milliseconds firstRetryDelay{500};
    std::chrono::milliseconds maxRetryDelay{8000};
    // A proof of work not found within this time fails the call.
    std::chrono::milliseconds proofOfWorkLimit{120000};
    int proofOfWorkThreads = 4;
    std::chrono::seconds requestTimeout{120};

    static CloudSettings FromEnvironment();
};

} // namespace brixelo
