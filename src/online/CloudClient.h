// The game's client of the MEGA cloud-storage service. Login calls block (the game makes them on the
// main thread); node, link and transfer calls run on a worker thread and hand back a future whose get()
// delivers the result or raises CloudError. Progress arrives on the worker thread as 0..100.
#pragma once

#include "online/AccountKeys.h"
#include "online/CloudApi.h"
#include "online/CloudAuthData.h"
#include "online/CloudNode.h"
#include "online/CloudNodeReader.h"
#include "online/CloudSettings.h"

#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace brixelo {

class CloudClient {
public:
    using Progress = std::function<void(double)>;

    explicit CloudClient(CloudSettings settings = CloudSettings::FromEnvironment());
    ~CloudClient();
    CloudClient(const CloudClient&) = delete;
    CloudClient& operator=(const CloudClient&) = delete;

    bool IsSignedIn() const;
    bool IsSignedInWithAccount() const;
    // Asks the service how the account derives its keys, then derives them; never keeps the password.
    CloudAuthData DeriveAuthData(const std::string& account, const std::string& password);
    // Resumes the auth data's session when it has one the service still accepts, else logs in afresh.
    void SignIn(const CloudAuthData& auth);
    // Reading public links needs no account: this only marks the client as signed in.
    void SignInAnonymously();
    // With `endSession` false the session is only forgotten here, so that a saved login can resume it.
    void SignOut(bool endSession = true);
    // The auth data of the current login with its session, for saving and resuming later.
    CloudAuthData SessionAuthData() const;
    const CloudSettings& Settings() const { return api_.Settings(); }

    std::future<std::vector<CloudNode>> ListAllNodes();
    std::future<CloudNode> MakeFolder(std::string name, CloudNode parent);
    std::future<void> RemoveNode(CloudNode node, bool toTrash);
    std::future<std::string> GetPublicLink(CloudNode node);
    std::future<std::vector<CloudNode>> ListLinkedNodes(std::string link);
    std::future<void> DownloadNodeToFile(CloudNode node, std::string path, Progress progress);
    std::future<CloudNode> UploadFileToFolder(std::string path, CloudNode folder, Progress progress);

private:
    struct Session {
        bool active = false;
        bool anonymous = false;
        std::string sessionId;
        CloudKeyRing keys;
        CloudAuthData auth;
        std::optional<AccountKeys> accountKeys;
        std::string accountKeysVersion;
        // What the last listings showed: node → parent, and the trash folder.
        std::map<std::string, std::string> parents;
        std::string trashId;
    };

    Session AccountSession() const;
    void LoadUserData(Session& session);
    void StartSession(const CloudAuthData& auth);
    std::vector<CloudNode> ListAll();
    CloudNode PutNode(const std::string& parentId, nlohmann::json item, const Bytes& nodeKey);
    nlohmann::json ShareKeysFor(const std::string& folderId, const std::string& item, const Bytes& nodeKey);
    std::string FolderLink(const CloudNode& folder);
    Bytes ShareKeyFor(const CloudNode& folder);
    void StoreAccountKeys(Session& session);
    void Download(const CloudNode& node, const std::string& path, const Progress& progress);
    CloudNode Upload(const std::string& path, const CloudNode& folder, const Progress& progress);
    void Remember(const CloudNode& node);

    CloudApi api_;
    mutable std::mutex mutex_;
    Session session_;
};

} // namespace brixelo
