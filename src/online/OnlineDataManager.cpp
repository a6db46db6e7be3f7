/*
 * Manages the game's cloud login and an index of the account's folders by path. OnCreate makes the
 * client and tries an automatic login; a successful account login clears the index, and
 * TryObtainNodes refills it through a task. Await carries such slow work and drops its callbacks
 * once the component is destroyed. loginGeneration_ rises with each listing and logout, so a
 * result from an earlier login is recognised and discarded. GetOrCreateFolderPath reads the same
 * index and adds to it.
 */
#include "online/OnlineDataManager.h"

#include "runtime/Log.h"
#include "runtime/Runtime.h"
#include "runtime/Tasks.h"

namespace brixelo {

namespace {

// OnlineCollections returns a reference, so the empty answer for a missing instance needs an
// object that outlives the call.
const std::map<std::string, std::string> kNoCollections;

} // namespace

// An exception derived from std::exception becomes the outcome's error text and leaves its value
// empty, so done has to test value first. Without a progress callback the task gets an empty
// function.
template <class R>
void OnlineDataManager::Await(std::function<R(const CloudClient::Progress&)> work,
                              std::function<void(Outcome<R>)> done, std::function<void(double)> progress) {
    // The component may be destroyed while the work runs. OnDestroy resets alive_, so the wrappers
    // below find the pointer expired and do not call into it.
    std::weak_ptr<bool> alive = alive_;
    GetRuntime().GetTasks().Run<Outcome<R>>(
        [work = std::move(work)](const rt::TaskProgress& task) {
            Outcome<R> outcome;
            try {
                outcome.value = work([&task](double percent) { task.Report(static_cast<float>(percent)); });
            } catch (const std::exception& error) {
                outcome.error = error.what();
            }
            return outcome;
        },
        [alive, done = std::move(done)](Outcome<R> outcome) {
            if (!alive.expired()) done(std::move(outcome));
        },
        progress ? std::function<void(float)>([alive, progress](float percent) {
            if (!alive.expired()) progress(percent);
        })
                 : std::function<void(float)>());
}

// The template's body is in this source file, so other files can link against Await just for the
// result types instantiated here.
template void OnlineDataManager::Await<bool>(std::function<bool(const CloudClient::Progress&)>,
                                             std::function<void(Outcome<bool>)>, std::function<void(double)>);
template void OnlineDataManager::Await<std::string>(std::function<std::string(const CloudClient::Progress&)>,
                                                    std::function<void(Outcome<std::string>)>,
                                                    std::function<void(double)>);
template void OnlineDataManager::Await<CloudNode>(std::function<CloudNode(const CloudClient::Progress&)>,
                                                  std::function<void(Outcome<CloudNode>)>,
                                                  std::function<void(double)>);
template void OnlineDataManager::Await<std::vector<CloudNode>>(
    std::function<std::vector<CloudNode>(const CloudClient::Progress&)>,
    std::function<void(Outcome<std::vector<CloudNode>>)>, std::function<void(double)>);

// The client must exist before AutoLogin, which signs in through it.
void OnlineDataManager::OnCreate() {
    instance.Claim(*this);
    client = std::make_unique<CloudClient>(hooks_.settings);
    AutoLogin();
}

void OnlineDataManager::OnDestroy() {
    *alive_ = false;
    // Done first, so that callbacks still pending are dropped during the teardown.
    alive_.reset();
    // A saved login keeps its session for the next start; anything else is ended on the service.
    const bool sessionSaved = hooks_.secrets && !hooks_.secrets->Get(kLoginKey).empty();
    if (client && client->IsSignedIn()) client->SignOut(!sessionSaved);
    instance.Release(*this);
}

LoginState OnlineDataManager::State() {
    return instance ? instance->state : LoginState::Offline;
}

const std::map<std::string, std::string>& OnlineDataManager::OnlineCollections() {
    return instance ? instance->onlineCollections : kNoCollections;
}

// A missing hook counts as no network, which keeps AutoLogin and the password login from starting.
bool OnlineDataManager::NetworkReachable() const {
    return hooks_.networkReachable && hooks_.networkReachable();
}

// Without a showMessage hook the text is dropped and answered is not called, so nothing essential
// may depend on the answer.
void OnlineDataManager::Message(const std::string& text, std::function<void(bool)> answered,
                                bool confirmOnly) {
    if (hooks_.showMessage) hooks_.showMessage(text, confirmOnly, std::move(answered));
}

// The text is captured by value because the caller's string may be gone a second later.
void OnlineDataManager::NotifyLater(const std::string& text) {
    AfterSeconds(1.0f, [this, text] {
        if (hooks_.showNotification) hooks_.showNotification(kServiceName, text);
    });
}

void OnlineDataManager::SignInAnonymously() {
    try {
        if (!client->IsSignedIn()) client->SignInAnonymously();
    } catch (const CloudError& error) {
        rt::Log::Error(error.what());
    }
    state = LoginState::Anonymous;
    rt::Log::Info("Logged in anonymously");
}

// Without a network the state stays as it was. A saved login that does not parse goes on as an
// empty CloudAuthData, so a refusal takes the ordinary failure path, which deletes the entry and
// signs in anonymously.
void OnlineDataManager::AutoLogin() {
    if (!NetworkReachable()) return;
    const std::string saved = hooks_.secrets ? hooks_.secrets->Get(kLoginKey) : "";
    if (saved.empty()) {
        SignInAnonymously();
        return;
    }
    const auto authInfo = CloudAuthData::FromJson(saved);
    LoginUser(authInfo.value_or(CloudAuthData{}));
}

// True means the window was requested, not that a login succeeded. Empty credentials from the
// window change nothing.
bool OnlineDataManager::DisplayLoginWindow() {
    if (!instance || !instance->NetworkReachable()) return false;
    if (!instance->hooks_.showLoginWindow) return false;
    instance->hooks_.showLoginWindow([](Credentials credentials) {
        if (credentials) LoginUser(credentials->first, credentials->second);
    });
    return true;
}

void OnlineDataManager::LoginUser(const std::string& account, const std::string& password) {
    if (!instance || !instance->NetworkReachable()) return;
    OnlineDataManager& self = *instance;
    CloudAuthData authInfo;
    try {
        // This comes before any sign-out, so when it throws, the current login stays in place
        // while the window is offered again.
        authInfo = self.client->DeriveAuthData(account, password);
    } catch (const CloudError&) {
        self.Message("Account or password incorrect. Please try again.", [](bool) { DisplayLoginWindow(); });
        return;
    }
    if (!self.LoginUser(authInfo)) return;
    std::weak_ptr<bool> alive = self.alive_;
    self.Message(
        "Login succesful! Want to automatically login next time?",
        [alive, &self](bool yes) {
            // The answer may come long after the login, when the component is gone, so alive is
            // tested before self is used. The session data is read at that moment rather than
            // taken from authInfo.
            if (!yes || alive.expired() || !self.hooks_.secrets) return;
            self.hooks_.secrets->Set(kLoginKey, self.client->SessionAuthData().ToJson());
        },
        false);
}

// The present session ends before the new one is tried, so a failure falls back to an anonymous
// login and not to the former account. True is returned before the folder listing has finished.
bool OnlineDataManager::LoginUser(const CloudAuthData& authInfo) {
    if (client->IsSignedIn()) client->SignOut();
    try {
        client->SignIn(authInfo);
    } catch (const CloudError& error) {
        Message("Login failed");
        rt::Log::Info("Login failed");
        rt::Log::Warning(error.what());
        // Any CloudError removes the saved login, so the next start does not try it again.
        if (hooks_.secrets) hooks_.secrets->Delete(kLoginKey);
        SignInAnonymously();
        return false;
    }
    state = LoginState::Account;
    // The index describes the former account and must be emptied before the new listing starts.
    nodePaths.reset();
    nodesLoaded = false;
    rootNode.reset();
    onlineCollections.clear();
    TryObtainNodes();
    NotifyLater("Successfully logged in!");
    return true;
}

void OnlineDataManager::LogoutPublic() {
    if (instance) instance->Logout();
}

// The saved login has to be deleted before AutoLogin runs at the end, or the player would be
// logged straight back in.
void OnlineDataManager::Logout() {
    NotifyLater("Logged out");
    if (hooks_.secrets) hooks_.secrets->Delete(kLoginKey);
    if (client->IsSignedIn()) {
        client->SignOut();
        state = LoginState::Offline;
    }
    // Makes a listing still under way for this account outdated, so it cannot fill the index
    // cleared below.
    ++loginGeneration_;
    nodePaths.reset();
    nodesLoaded = false;
    rootNode.reset();
    onlineCollections.clear();
    AutoLogin();
}

// Takes the part before the first hyphen: "Castle-17" gives "Castle". Without a hyphen, find
// returns npos and the whole name is kept.
std::string OnlineDataManager::CollectionNameOf(const std::string& folderName) {
    return folderName.substr(0, folderName.find('-'));
}

// Turns the flat node list into path keys such as "A/B/C". Each call scans the whole list for the
// children of one parent, so the cost grows with nodes times folders.
void OnlineDataManager::IndexNodes(const std::vector<CloudNode>& nodes, const CloudNode& parent,
                                   std::map<std::string, CloudNode>& dict, const std::string& parents,
                                   bool rootFolder, std::map<std::string, std::string>& collections) {
    for (const CloudNode& node : nodes) {
        // The second test skips a node that names itself as parent, which would otherwise be its
        // own child.
        if (node.parentId != parent.id || node.id == parent.id) continue;
        // Directly below the account's root just kRootFolder is followed, so other folders of the
        // account stay out of the index.
        if (rootFolder && node.name != kRootFolder) continue;
        const std::string key = rootFolder ? node.name : parents + "/" + node.name;
        // emplace keeps the first folder when two share a collection name.
        if (parent.name == "Collections") collections.emplace(CollectionNameOf(node.name), node.name);
        // Of two nodes with the same path the first stays; the second is logged, and its children
        // are not walked.
        if (!dict.emplace(key, node).second) {
            rt::Log::Error("Duplicate cloud path " + key);
            continue;
        }
        // A folder is walked once, below the first key it was met under (names in a cycle cannot recur).
        if (node.type == CloudNodeType::Folder) IndexNodes(nodes, node, dict, key, false, collections);
    }
}

void OnlineDataManager::TryObtainNodes() {
    // The task fills this private result, and the completion callback moves it into the members,
    // so a failed listing leaves no partial index.
    struct Index {
        CloudNode root;
        std::map<std::string, CloudNode> paths;
        std::map<std::string, std::string> collections;
    };
    // Suppose a login takes number 1, a logout raises it to 2 and the next login takes 3: the
    // first listing still carries 1 and is discarded on arrival.
    const uint64_t generation = ++loginGeneration_;
    CloudClient* cloud = client.get();
    auto index = std::make_shared<Index>();
    Await<bool>(
        [cloud, index](const CloudClient::Progress&) {
            // Blocks the task until the listing is complete; an exception from it reaches the
            // callback as the outcome's error.
            const std::vector<CloudNode> nodes = cloud->ListAllNodes().get();
            const auto root = std::find_if(nodes.begin(), nodes.end(), [](const CloudNode& node) {
                return node.type == CloudNodeType::Root;
            });
            if (root == nodes.end()) throw CloudError("the account has no root folder");
            index->root = *root;
            IndexNodes(nodes, index->root, index->paths, "", true, index->collections);
            return true;
        },
        [this, generation, index](Outcome<bool> outcome) {
            // The state is tested as well as the number, so a listing is not stored unless an
            // account is logged in.
            if (generation != loginGeneration_ || state != LoginState::Account) return;
            if (!outcome.value) {
                rt::Log::Error("Listing the cloud nodes failed: " + outcome.error);
                return;
            }
            rootNode = index->root;
            nodePaths = std::move(index->paths);
            for (auto& [name, folder] : index->collections)
                onlineCollections.emplace(name, folder);
            // Set last, after the root, paths and collections are in place.
            nodesLoaded = true;
        });
}

// None means either that no index is loaded or that the path is not in it.
std::optional<CloudNode> OnlineDataManager::IndexNode(const std::string& key) const {
    if (!nodePaths) return std::nullopt;
    const auto it = nodePaths->find(key);
    if (it == nodePaths->end()) return std::nullopt;
    return it->second;
}

// A known path calls done before this returns. Without a root node no folder can be created, and
// done gets none.
void OnlineDataManager::GetOrCreateFolderPath(const std::string& path,
                                              std::function<void(std::optional<CloudNode>)> done) {
    if (auto node = IndexNode(path)) return done(node);
    if (!rootNode) return done(std::nullopt);
    std::vector<std::string> parts;
    // "A/B" becomes "A" and "B". A leading, trailing or doubled slash would add an empty part, so
    // callers should pass paths without them.
    for (size_t start = 0; start <= path.size();) {
        const size_t slash = path.find('/', start);
        parts.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    CreateFolderPath(std::move(parts), 0, "", *rootNode, std::move(done));
}

// Handles one level per call and goes on from a callback, because creating a folder takes a task.
// For "A/B" the first call looks up "A"; the next receives the prefix "A/" and looks up "A/B".
void OnlineDataManager::CreateFolderPath(std::vector<std::string> parts, size_t index, std::string prefix,
                                         CloudNode current,
                                         std::function<void(std::optional<CloudNode>)> done) {
    if (index == parts.size()) {
        rt::Log::Info("Final root node: " + current.name);
        return done(current);
    }
    prefix += parts[index];
    rt::Log::Info("Attempting to get path " + prefix);
    // Captures copies, since it may run after this call has returned. Storing the folder under its
    // path lets later requests find it without another creation.
    const auto next = [this, parts, index, prefix, done](CloudNode folder) {
        if (!nodePaths) nodePaths.emplace();
        (*nodePaths)[prefix] = folder;
        CreateFolderPath(parts, index + 1, prefix + "/", std::move(folder), done);
    };
    // Known levels continue at once, so a task is started just for a level the index lacks.
    if (auto known = IndexNode(prefix)) return next(*known);
    rt::Log::Info("Creating folder " + parts[index]);
    CloudClient* cloud = client.get();
    Await<CloudNode>([cloud, name = parts[index], current](
                         const CloudClient::Progress&) { return cloud->MakeFolder(name, current).get(); },
                     [next, current](Outcome<CloudNode> outcome) {
                         if (!outcome.value) rt::Log::Error(outcome.error);
                         next(outcome.value.value_or(current));
                     });
}

} // namespace brixelo
