#include "online/CloudApi.h"

#include "online/CloudNode.h"
#include "online/Hashcash.h"
#include "online/HttpClient.h"

#include <random>
#include <thread>

namespace brixelo {
namespace {

constexpr size_t kMaxAnswerBytes = 64 * 1024 * 1024;
constexpr int kMaxProofsOfWork = 3;

bool IsTryAgain(int code) {
    return code == -3 || code == -4;
}

// An error number in any of the service's forms: a bare negative number, or {"err": n}.
std::optional<int> ErrorOf(const nlohmann::json& value) {
    if (value.is_number_integer() && value.get<int64_t>() < 0) return static_cast<int>(value.get<int64_t>());
    if (value.is_object()) {
        const auto err = value.find("err");
        if (err != value.end() && err->is_number_integer() && err->get<int64_t>() < 0)
            return static_cast<int>(err->get<int64_t>());
    }
    return std::nullopt;
}

} // namespace

CloudApi::CloudApi(CloudSettings settings) : settings_(std::move(settings)) {
    std::random_device device;
    nextId_ = (static_cast<uint64_t>(device()) % 9000000000ull) + 1000000000ull;
}

std::string CloudApi::ErrorText(int code) {
    switch (code) {
    case -1:
        return "internal error of the service";
    case -2:
        return "bad arguments";
    case -3:
        return "the service is busy, try again later";
    case -4:
        return "too many requests";
    case -5:
        return "the request failed";
    case -6:
        return "too many requests for this resource";
    case -7:
        return "out of range";
    case -8:
        return "expired";
    case -9:
        return "not found";
    case -10:
        return "circular linkage";
    case -11:
        return "access denied";
    case -12:
        return "already exists";
    case -13:
        return "incomplete";
    case -14:
        return "cryptographic error";
    case -15:
        return "the session is no longer valid";
    case -16:
        return "blocked";
    case -17:
        return "over quota";
    case -18:
        return "temporarily unavailable";
    case -19:
        return "too many connections";
    case -26:
        return "a second-factor code is required";
    default:
        return "error " + std::to_string(code);
    }
}

std::chrono::milliseconds CloudApi::RetryDelay(int retry) const {
    const auto base = settings_.firstRetryDelay.count() << std::min(retry - 1, 20);
    const auto capped = std::min<long long>(base, settings_.maxRetryDelay.count());
    thread_local std::minstd_rand jitter{std::random_device{}()};
    return std::chrono::milliseconds(
        capped + static_cast<long long>(jitter() % static_cast<unsigned>(capped / 4 + 1)));
}

nlohmann::json CloudApi::Call(const nlohmann::json& command, const std::string& sessionId,
                              const std::string& folderHandle) {
    HttpRequest request;
    request.url = settings_.apiUrl + "cs?id=" + std::to_string(nextId_++);
    if (!sessionId.empty()) request.url += "&sid=" + sessionId;
    if (!folderHandle.empty()) request.url += "&n=" + folderHandle;
    request.body = nlohmann::json::array({command}).dump();
    request.headers = {"Content-Type: application/json"};
    request.maxResponseBytes = kMaxAnswerBytes;
    request.timeout = settings_.requestTimeout;

    int retries = 0;
    int proofs = 0;
    std::string lastProblem;
    while (true) {
        const HttpResponse response = HttpClient::Send(request);
        const auto challenge = response.headers.find("x-hashcash");
        if (response.status == 402 && challenge != response.headers.end()) {
            const auto parsed = Hashcash::Parse(challenge->second);
            if (!parsed || ++proofs > kMaxProofsOfWork)
                throw CloudError("the service's proof of work is unusable");
            const auto answer = Hashcash::Solve(*parsed, settings_.proofOfWorkLimit,
                                                std::max(1, settings_.proofOfWorkThreads));
            if (!answer) throw CloudError("the proof of work took too long");
            request.headers = {"Content-Type: application/json", "X-Hashcash: " + *answer};
            continue;
        }
        std::optional<nlohmann::json> result;
        if (response.status == 200) {
            nlohmann::json body = nlohmann::json::parse(response.body, nullptr, false);
            if (body.is_discarded()) throw CloudError("the service sent an unreadable answer");
            if (const auto error = ErrorOf(body)) {
                if (!IsTryAgain(*error)) throw CloudError(ErrorText(*error), *error);
                lastProblem = ErrorText(*error);
            } else if (!body.is_array() || body.size() != 1) {
                throw CloudError("the service sent an unexpected answer");
            } else if (const auto commandError = ErrorOf(body[0])) {
                if (!IsTryAgain(*commandError)) throw CloudError(ErrorText(*commandError), *commandError);
                lastProblem = ErrorText(*commandError);
            } else {
                result = std::move(body[0]);
            }
        } else if (response.status == 0 || response.status >= 500) {
            lastProblem = response.status == 0 ? "no connection: " + response.error
                                               : "the service answered " + std::to_string(response.status);
        } else {
            throw CloudError("the service answered " + std::to_string(response.status));
        }
        if (result) return std::move(*result);
        if (++retries > settings_.maxRetries) throw CloudError("gave up after retries: " + lastProblem, -3);
        std::this_thread::sleep_for(RetryDelay(retries));
    }
}

} // namespace brixelo
