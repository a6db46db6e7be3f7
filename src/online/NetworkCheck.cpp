/*
 * Runs the connection attempt on its own thread; the returned future's destructor waits for it to
 * finish.
 */
#include "online/NetworkCheck.h"

#include "online/HttpClient.h"

namespace brixelo {

std::future<bool> NetworkCheck::Start(std::string apiUrl, std::chrono::milliseconds timeout) {
    return std::async(std::launch::async, [apiUrl = std::move(apiUrl), timeout] {
        return HttpClient::CanConnect(apiUrl, timeout);
    });
}

} // namespace brixelo
