// The game's single link to the cloud service: owns the CloudClient, keeps the login state, logs in at
// start-up (saved login, else anonymously), offers login and logout, builds the index of everything
// below the game's own cloud folder, and runs the collection transfers on it. All entry points and every
// callback run on the main thread; cloud calls and the index walk run on worker threads.
#pragma once

#include "online/CloudClient.h"
#include "online/LoginState.h"
#include "online/SecretStore.h"
#include "runtime/Component.h"
#include "runtime/SingleInstance.h"
#include "storage/LevelCollectionReference.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace brixelo {

class OnlineDataManager : public rt::Component {
public:
    using Credentials = std::optional<std::pair<std::string, std::string>>;
    // What the manager asks of the layers above it: the windows and the notification.
    struct Hooks {
        std::function<bool()> networkReachable;
        // The confirmation window: text, OK only, callback (true for OK or yes).
        std::function<void(const std::string&, bool, std::function<void(bool)>)> showMessage;
        // The achievement-style notification: title, text.
        std::function<void(const std::string&, const std::string&)> showNotification;
        // The login window: calls back with (account, password), or with nothing when declined.
        std::function<void(std::function<void(Credentials)>)> showLoginWindow;
        // Where "LoginKey" is kept; not owned.
        SecretStore* secrets = nullptr;
        CloudSettings settings = CloudSettings::FromEnvironment();
    };

    static constexpr const char* kRootFolder = "Brixelo";
    static constexpr const char* kCollectionPath = "Brixelo/Collections";
    static constexpr const char* kBackupFolder = "Brixelo/Backup";
    static constexpr const char* kLoginKey = "LoginKey";
    static constexpr const char* kServiceName = "MEGA";

    OnlineDataManager() = default;
    explicit OnlineDataManager(Hooks hooks) : hooks_(std::move(hooks)) {}

    static inline rt::SingleInstance<OnlineDataManager> instance{rt::InstanceRule::WholeRun};
    LoginState state = LoginState::Offline;
    std::optional<std::map<std::string, CloudNode>> nodePaths;
    std::unique_ptr<CloudClient> client;
    std::optional<CloudNode> rootNode;
    bool nodesLoaded = false;
    std::map<std::string, std::string> onlineCollections;

    static LoginState State();
    static const std::map<std::string, std::string>& OnlineCollections();

    static bool DisplayLoginWindow();
    static void LoginUser(const std::string& account, const std::string& password);
    bool LoginUser(const CloudAuthData& authInfo);
    static void LogoutPublic();
    // The folder node for an index key, creating missing folders; none only without a root.
    void GetOrCreateFolderPath(const std::string& path, std::function<void(std::optional<CloudNode>)> done);

    // Transfers.
    static void UploadCollectionPublic(const LevelCollectionReference& reference,
                                       std::function<void(std::string)> returnFolderPath,
                                       std::function<void(double)> progress);
    static void GetItemLinkPublic(const std::string& path, std::function<void(std::string)> url);
    static void DownloadCollectionGlobal(const std::string& key, bool local,
                                         std::function<void(std::string)> done,
                                         std::function<void(std::string)> info,
                                         std::function<void(double)> progress);
    static void RemoveCollectionGlobal(const std::string& key, std::function<void(bool)> done);
    void BackupSaveData();

    // Share codes are links without the service's base address in front. A code as the player enters
    // it may have white space around it (pasted with a line end) or be the whole link: either leads to
    // the same link.
    static std::string ShareCodeOf(const std::string& link);
    static std::string LinkOfShareCode(const std::string& code);

    // The walk below "Brixelo": fills `dict` with index keys and `collections` with the collection
    // folders it meets (merged into onlineCollections on the main thread).
    static void IndexNodes(const std::vector<CloudNode>& nodes, const CloudNode& parent,
                           std::map<std::string, CloudNode>& dict, const std::string& parents,
                           bool rootFolder, std::map<std::string, std::string>& collections);
    // The part of a collection folder's name before its first "-".
    static std::string CollectionNameOf(const std::string& folderName);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    template <class R>
    struct Outcome {
        std::optional<R> value;
        std::string error;
    };
    // Runs `work` on a worker thread and hands its outcome to the main thread while this manager lives.
    template <class R>
    void Await(std::function<R(const CloudClient::Progress&)> work, std::function<void(Outcome<R>)> done,
               std::function<void(double)> progress = {});

    bool NetworkReachable() const;
    void Message(const std::string& text, std::function<void(bool)> answered = {}, bool confirmOnly = true);
    void NotifyLater(const std::string& text);
    void AutoLogin();
    void Logout();
    void SignInAnonymously();
    void TryObtainNodes();
    void UploadCollection(const LevelCollectionReference& reference,
                          std::function<void(std::string)> returnFolderPath,
                          std::function<void(double)> progress);
    void UploadFile(const std::string& path, const std::string& folderPath,
                    const std::string& existingNodeFilePath, std::function<void(double)> progress,
                    std::function<void(std::optional<CloudNode>)> done);
    void GetItemLink(const std::string& path, std::function<void(std::string)> url);
    void DownloadCollection(const std::string& key, bool local, std::function<void(std::string)> done,
                            std::function<void(std::string)> info, std::function<void(double)> progress);
    void DownloadUrlFile(const std::string& url, std::function<void(double)> progress,
                         std::function<void(std::string, std::string)> done);
    void RemoveCollection(const std::string& key, std::function<void(bool)> done);
    std::optional<CloudNode> IndexNode(const std::string& key) const;
    void CreateFolderPath(std::vector<std::string> parts, size_t index, std::string prefix, CloudNode current,
                          std::function<void(std::optional<CloudNode>)> done);

    Hooks hooks_;
    // Counts account logins, so that the index of a login that has ended is dropped.
    uint64_t loginGeneration_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace brixelo
