// A loopback stand-in of the cloud service for tests: accounts, nodes, links and file contents in
// memory, the same command protocol and cryptography, and switches for the service's bad days (proof
// of work, "try again" storms, expired links, failing uploads, damaged downloads). It listens on
// 127.0.0.1 on a free port from construction to destruction, over plain HTTP.
#pragma once

#include "online/AccountKeys.h"
#include "online/Bytes.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
class Request;
class Response;
} // namespace httplib

namespace brixelo::test {

class CloudStandIn {
public:
    CloudStandIn();
    ~CloudStandIn();
    CloudStandIn(const CloudStandIn&) = delete;
    CloudStandIn& operator=(const CloudStandIn&) = delete;

    std::string ApiUrl() const; // "http://127.0.0.1:<port>/"

    // An account of version 1 or 2; `withKeyStore` gives it the key container current accounts have.
    void AddAccount(const std::string& email, const std::string& password, int version = 2,
                    bool withKeyStore = true);

    // Login ("us") answered with a proof-of-work demand of this easiness until solved; -1 turns it off.
    void DemandProofOfWork(int easiness) { powEasiness_ = easiness; }
    // The next `count` command requests are answered with "try again" (-3).
    void AnswerTryAgain(int count) { tryAgain_ = count; }
    void FailUploads(bool fail) { failUploads_ = fail; }
    void DamageDownloads(bool damage) { damageDownloads_ = damage; }
    void ExpireLinks();
    void ExpireSessions();

    int CommandCount(const std::string& name) const;
    int ProofsAccepted() const { return proofsAccepted_; }
    // The decrypted key container of an account, as the account's owner would read it.
    std::optional<AccountKeys> KeyStore(const std::string& email) const;
    // Names and parent names of the account's nodes, decrypted with the account's master key.
    std::vector<std::pair<std::string, std::string>> NodeNames(const std::string& email) const;

private:
    struct Node;
    struct Account;
    struct State;

    void HandleCommands(const httplib::Request& request, httplib::Response& response);
    void HandleUpload(const httplib::Request& request, httplib::Response& response);
    void HandleDownload(const httplib::Request& request, httplib::Response& response);

    std::unique_ptr<httplib::Server> server_;
    std::unique_ptr<State> state_;
    mutable std::mutex mutex_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<int> powEasiness_ = -1;
    std::atomic<int> tryAgain_ = 0;
    std::atomic<bool> failUploads_ = false;
    std::atomic<bool> damageDownloads_ = false;
    std::atomic<int> proofsAccepted_ = 0;
};

} // namespace brixelo::test
