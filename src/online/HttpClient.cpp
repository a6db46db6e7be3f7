/*
 * Runs one blocking HTTP exchange, or a bare connection attempt, on a fresh libcurl handle. Send
 * passes an Exchange to the callbacks, which fill the response while curl_easy_perform runs; the
 * status is read afterwards. Network failures come back in the response rather than as exceptions.
 * When OnBody refuses data, libcurl fails the transfer, so the caller sees status 0 together with
 * aborted.
 */
#include "online/HttpClient.h"

#include <algorithm>
#include <cctype>
#include <curl/curl.h>
#include <memory>
#include <mutex>

namespace brixelo {
namespace {

// Both pointers are borrowed from Send and are valid while its transfer runs.
struct Exchange {
    const HttpRequest* request;
    HttpResponse* response;
    size_t received = 0;
};

// Returning anything but the full length makes libcurl stop with a write error, which is how both
// refusals below end the transfer.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto& exchange = *static_cast<Exchange*>(user);
    const size_t length = size * count;
    // The piece is counted before it is delivered, so one that crosses the limit is dropped whole.
    // A body of exactly maxResponseBytes passes.
    exchange.received += length;
    if (exchange.received > exchange.request->maxResponseBytes) {
        exchange.response->aborted = true;
        return 0;
    }
    // The callback gets the body whatever the HTTP status is, error pages included, and
    // response.body stays empty.
    if (exchange.request->onData) {
        if (!exchange.request->onData(ByteView(reinterpret_cast<const uint8_t*>(data), length))) {
            exchange.response->aborted = true;
            return 0;
        }
        return length;
    }
    exchange.response->body.append(data, length);
    return length;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto& exchange = *static_cast<Exchange*>(user);
    const size_t length = size * count;
    const std::string line(data, length);
    const size_t colon = line.find(':');
    // The status line and the closing blank line normally have no colon and are skipped. Once 101
    // names are stored, further headers are ignored, but the length is still returned so that the
    // transfer goes on.
    if (colon == std::string::npos || exchange.response->headers.size() > 100) return length;
    std::string name = line.substr(0, colon);
    // The unsigned char parameter matters: tolower is undefined for negative values other than
    // EOF.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    std::string value = line.substr(colon + 1);
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    value.erase(value.begin(), std::find_if(value.begin(), value.end(), notSpace));
    // The base of the reverse iterator lies just past the last non-space character, so this also
    // cuts the line's CR and LF.
    value.erase(std::find_if(value.rbegin(), value.rend(), notSpace).base(), value.end());
    // A repeated header replaces the earlier value.
    exchange.response->headers[name] = value;
    return length;
}

struct CurlDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct HeaderListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// Older libcurl builds do not allow concurrent global initialisation, and requests may come from
// several threads.
void InitialiseOnce() {
    static std::once_flag initialised;
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

bool HttpClient::CanConnect(const std::string& url, std::chrono::milliseconds timeout) {
    InitialiseOnce();
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) return false;
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    // libcurl stops after the connection and any TLS handshake, without sending a request.
    curl_easy_setopt(curl.get(), CURLOPT_CONNECT_ONLY, 1L);
    // Keeps libcurl from using signals for its timeouts, which are unsuitable in a program with
    // threads.
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeout.count()));
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
    return curl_easy_perform(curl.get()) == CURLE_OK;
}

HttpResponse HttpClient::Send(const HttpRequest& request) {
    InitialiseOnce();

    HttpResponse response;
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) {
        response.error = "network library unavailable";
        return response;
    }
    std::unique_ptr<curl_slist, HeaderListDeleter> headers;
    // Appending returns the list's head, so ownership is released for the call and taken back from
    // its result. The first call starts from null.
    for (const std::string& header : request.headers)
        headers.reset(curl_slist_append(headers.release(), header.c_str()));
    Exchange exchange{&request, &response};
    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    // A 3xx answer is handed to the caller as it stands.
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, static_cast<long>(request.connectTimeout.count()));
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, static_cast<long>(request.timeout.count()));
    // Less than 10 bytes a second for 60 seconds ends the transfer, so a stalled download need not
    // wait out its one-hour timeout.
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 10L);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, 60L);
    curl_easy_setopt(handle, CURLOPT_USERAGENT, "Brixelo");
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &exchange);
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, &exchange);
    if (request.post) {
        curl_easy_setopt(handle, CURLOPT_POST, 1L);
        // libcurl does not copy the body, so the request must outlive the transfer. The explicit
        // size lets encrypted bodies contain zero bytes.
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    }
    const CURLcode code = curl_easy_perform(handle);
    // Status becomes 0 even if the server's status line had arrived, so a broken-off body cannot
    // pass for a complete 200.
    if (code != CURLE_OK) {
        response.error = curl_easy_strerror(code);
        response.status = 0;
        return response;
    }
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &response.status);
    return response;
}

} // namespace brixelo
