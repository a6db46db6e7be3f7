// One HTTP exchange over libcurl: TLS verified, no redirects, bounded in time and in size.
#pragma once

#include "online/Bytes.h"

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace brixelo {

struct HttpRequest {
    std::string url;
    bool post = true;
    std::string body;
    std::vector<std::string> headers;
    // Larger answers are cut off and reported as a network failure.
    size_t maxResponseBytes = 16 * 1024 * 1024;
    // When set, the body is handed over piece by piece instead of kept; false stops the transfer.
    std::function<bool(ByteView)> onData;
    std::chrono::seconds timeout{120};
    std::chrono::seconds connectTimeout{12};
};

struct HttpResponse {
    // 0 when the exchange failed below HTTP; `error` then says why.
    long status = 0;
    std::string body;
    std::map<std::string, std::string> headers; // names in lower case
    std::string error;
    bool aborted = false;
};

class HttpClient {
public:
    static HttpResponse Send(const HttpRequest& request);
    // Whether a connection (TCP, and TLS for https) to the address's host can be made within `timeout`;
    // nothing is sent.
    static bool CanConnect(const std::string& url, std::chrono::milliseconds timeout);
};

} // namespace brixelo
