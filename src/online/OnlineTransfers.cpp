// OnlineDataManager's transfers: collection upload, links, downloads, removal and the save-data backup.
#include "online/OnlineDataManager.h"
#include "runtime/Log.h"
#include "runtime/Text.h"
#include "storage/FileHelper.h"

#include <filesystem>

namespace brixelo {
namespace {

namespace fs = std::filesystem;

// Must equal the length of the suffix that CollectionArchiveKey adds and DownloadUrlFile cuts off:
// the dot plus the 13 letters of "zipcollection". If the suffix changes, this number and the
// string literals have to change with it.
constexpr size_t kArchiveExtensionLength = 14; // ".zipcollection"

// Index keys are full cloud paths, so the folder name "Caves-12" becomes
// "Brixelo/Collections/Caves-12". Upload, download and removal all build their keys here, which is
// what lets one find the entries another has made.
std::string CollectionFolderKey(const std::string& key) {
    return std::string(OnlineDataManager::kCollectionPath) + "/" + key;
}
// The archive repeats its folder's name: "Caves-12" gives
// "Brixelo/Collections/Caves-12/Caves-12.zipcollection". UploadCollection composes the same key
// from the packed file's path, so the two must stay in step.
std::string CollectionArchiveKey(const std::string& key) {
    return CollectionFolderKey(key) + "/" + key + ".zipcollection";
}

} // namespace

// Cuts the base only when the link starts with it; other text comes back unchanged.
// LinkOfShareCode is the way back.
std::string OnlineDataManager::ShareCodeOf(const std::string& link) {
    // The two branches differ in value category, so the expression yields a temporary string,
    // which the const reference keeps alive until the function ends. Without a manager, default
    // settings supply the base.
    const std::string& base = instance ? instance->hooks_.settings.linkBase : CloudSettings{}.linkBase;
    return link.starts_with(base) ? link.substr(base.size()) : link;
}

std::string OnlineDataManager::LinkOfShareCode(const std::string& code) {
    const std::string& base = instance ? instance->hooks_.settings.linkBase : CloudSettings{}.linkBase;
    const std::string entered(rt::TrimSpace(code));
    // The base is looked for anywhere in the text, so a whole link does not get a second one in
    // front. An empty code yields the bare base.
    return entered.find(base) != std::string::npos ? entered : base + entered;
}

// The result arrives through returnFolderPath: the folder's index key on success, "" on failure.
// When the index is not loaded the callback runs before this call returns, so a caller must have
// its own state ready first.
void OnlineDataManager::UploadCollectionPublic(const LevelCollectionReference& reference,
                                               std::function<void(std::string)> returnFolderPath,
                                               std::function<void(double)> progress) {
    if (!instance || !instance->nodesLoaded) {
        rt::Log::Info("Nodes are not loaded yet");
        if (returnFolderPath) returnFolderPath("");
        return;
    }
    // The desktop writes its saved data without asking for a storage permission.
    instance->UploadCollection(reference, std::move(returnFolderPath), std::move(progress));
}

// Works in two stages, packing and then uploading, and gives both the same progress callback, so a
// listener can see the value climb, reach 100 and start again for the upload.
void OnlineDataManager::UploadCollection(const LevelCollectionReference& reference,
                                         std::function<void(std::string)> returnFolderPath,
                                         std::function<void(double)> progress) {
    const auto report = [returnFolderPath](const std::string& path) {
        if (returnFolderPath) returnFolderPath(path);
    };
    if (!nodesLoaded) {
        report("");
        rt::Log::Info("Nodes are not loaded yet");
        return;
    }
    // The packer knows nothing of this manager's lifetime, so its callback checks this token
    // before touching any member. The callbacks passed to Await need no such check, because Await
    // delivers only while the manager lives.
    std::weak_ptr<bool> alive = alive_;
    FileHelper::ZipCollection(
        reference,
        [this, alive, report, progress](const std::string& archive) {
            if (alive.expired()) return;
            if (archive.empty() || !fs::is_regular_file(archive)) {
                rt::Log::Info(archive + " is invalid");
                return report("");
            }
            // The packer's last report comes before it writes the archive: the packing is done now.
            if (progress) progress(100.0);
            // stem() drops just the last extension: "Caves-12.zipcollection" gives "Caves-12", the
            // name of both the cloud folder and the archive in it.
            const std::string name = fs::path(archive).stem().string();
            const std::string folderPath = CollectionFolderKey(name);
            const std::string archiveKey = folderPath + "/" + fs::path(archive).filename().string();
            UploadFile(archive, folderPath, archiveKey, progress,
                       [this, report, name, folderPath, archiveKey](std::optional<CloudNode> node) {
                           if (!node) {
                               report("");
                               rt::Log::Info("Upload failed");
                               return;
                           }
                           rt::Log::Info("Upload succes: " + node->name);
                           // The index is optional and the upload finishes later, so it is created
                           // here if absent. Adding the new node by hand makes the archive
                           // available to lookups without another index walk.
                           if (!nodePaths) nodePaths.emplace();
                           (*nodePaths)[archiveKey] = *node;
                           // The key is the part before the first "-", so "Caves-12" is listed as
                           // "Caves" with the value "Caves-12". emplace leaves an entry that
                           // already exists under that key as it is.
                           onlineCollections.emplace(CollectionNameOf(name), name);
                           report(folderPath);
                       });
        },
        progress);
}

// Replaces rather than adds: a node already indexed under existingNodeFilePath is removed first,
// and the upload starts from the removal's callback, so the two cloud calls do not overlap. The
// caller must enter the new node in the index itself, as done only hands it over.
void OnlineDataManager::UploadFile(const std::string& path, const std::string& folderPath,
                                   const std::string& existingNodeFilePath,
                                   std::function<void(double)> progress,
                                   std::function<void(std::optional<CloudNode>)> done) {
    CloudClient* cloud = client.get();
    // Kept as a closure because it is started from two places: at once when there is nothing to
    // replace, or after the removal. It captures its arguments by value, since the references
    // passed in are gone by the time the removal ends.
    const auto upload = [this, cloud, path, folderPath, progress, done] {
        GetOrCreateFolderPath(folderPath,
                              [this, cloud, path, progress, done](std::optional<CloudNode> folder) {
                                  if (!folder) {
                                      rt::Log::Info("No folder node...");
                                      return done(std::nullopt);
                                  }
                                  // The folder node is copied into the job, so the worker thread
                                  // does not read the index, which belongs to the main thread. The
                                  // get() call waits on the worker and leaves the main thread
                                  // free.
                                  Await<CloudNode>(
                                      [cloud, path, folder = *folder](const CloudClient::Progress& report) {
                                          return cloud->UploadFileToFolder(path, folder, report).get();
                                      },
                                      [done](Outcome<CloudNode> outcome) {
                                          if (!outcome.value) rt::Log::Error(outcome.error);
                                          done(outcome.value);
                                      },
                                      progress);
                              });
    };
    const auto old = IndexNode(existingNodeFilePath);
    if (!old) return upload();
    // `old` is a copy, so erasing the entry leaves the node usable for the removal below. Erasing
    // first keeps other main-thread lookups from finding a node that is about to go.
    nodePaths->erase(existingNodeFilePath);
    Await<bool>(
        [cloud, node = *old](const CloudClient::Progress&) {
            cloud->RemoveNode(node, false).get();
            return true;
        },
        [upload](Outcome<bool> outcome) {
            // A failed removal is logged but does not stop the upload; the caller learns only how
            // the upload went.
            if (!outcome.value) rt::Log::Error(outcome.error);
            upload();
        });
}

void OnlineDataManager::GetItemLinkPublic(const std::string& path, std::function<void(std::string)> url) {
    if (!instance) {
        if (url) url("");
        return;
    }
    instance->GetItemLink(path, std::move(url));
}

// `path` is a full index key, such as the folder path that UploadCollection reports, and not a
// bare collection name as in download and removal. An index that is not loaded, an unknown key and
// a failed cloud call all report "".
void OnlineDataManager::GetItemLink(const std::string& path, std::function<void(std::string)> url) {
    const auto report = [url](const std::string& text) {
        if (url) url(text);
    };
    if (!nodesLoaded) {
        rt::Log::Info("Nodes are not loaded yet");
        return report("");
    }
    const auto node = IndexNode(path);
    if (!node) return report("");
    CloudClient* cloud = client.get();
    Await<std::string>(
        [cloud, node = *node](const CloudClient::Progress&) { return cloud->GetPublicLink(node).get(); },
        [report](Outcome<std::string> outcome) {
            if (!outcome.value) rt::Log::Error(outcome.error);
            report(outcome.value.value_or(""));
        });
}

void OnlineDataManager::DownloadCollectionGlobal(const std::string& key, bool local,
                                                 std::function<void(std::string)> done,
                                                 std::function<void(std::string)> info,
                                                 std::function<void(double)> progress) {
    if (!instance) {
        if (done) done("Download Failed");
        return;
    }
    instance->DownloadCollection(key, local, std::move(done), std::move(info), std::move(progress));
}

// `local` decides what `key` means: true for the name of a collection folder in the player's own
// cloud, false for a public link. An empty message to done means success and other text is the
// error. The archive is left at FileHelper::TempFilePath() for the caller; both routes use that
// one path, so downloads must not overlap.
void OnlineDataManager::DownloadCollection(const std::string& key, bool local,
                                           std::function<void(std::string)> done,
                                           std::function<void(std::string)> info,
                                           std::function<void(double)> progress) {
    const auto report = [done](const std::string& message) {
        if (done) done(message);
    };
    std::error_code ignored;
    fs::create_directories(FileHelper::TempDirectoryPath(), ignored);
    // Removes what an earlier download left, so that an old archive is not taken for the new one
    // if this download fails. A missing file is the normal case, hence the ignored error.
    fs::remove(FileHelper::TempFilePath(), ignored);
    if (!local) {
        // info runs before done, so the folder name is known when the caller handles completion.
        // It receives "" on failure, and the local route does not call it, since there the caller
        // already passed the name.
        DownloadUrlFile(key, progress, [report, info](const std::string& message, const std::string& folder) {
            if (info) info(folder);
            report(message);
        });
        return;
    }
    const std::string archiveKey = CollectionArchiveKey(key);
    rt::Log::Info("Starting download at: " + archiveKey);
    const auto node = IndexNode(archiveKey);
    if (!node) return report("Node reference not found");
    CloudClient* cloud = client.get();
    Await<bool>(
        [cloud, node = *node](const CloudClient::Progress& step) {
            cloud->DownloadNodeToFile(node, FileHelper::TempFilePath(), step).get();
            return true;
        },
        [report](Outcome<bool> outcome) {
            const std::string result = outcome.value ? "" : outcome.error;
            rt::Log::Info("Local file has been downloaded! " + result);
            report(result);
        },
        progress);
}

// Lists the link's nodes, picks one archive, checks it against the library and only then downloads
// it. done receives an error message and a folder name, and one of the two is empty.
void OnlineDataManager::DownloadUrlFile(const std::string& url, std::function<void(double)> progress,
                                        std::function<void(std::string, std::string)> done) {
    CloudClient* cloud = client.get();
    Await<std::vector<CloudNode>>(
        [cloud, url](const CloudClient::Progress&) { return cloud->ListLinkedNodes(url).get(); },
        [this, cloud, progress, done](Outcome<std::vector<CloudNode>> outcome) {
            if (!outcome.value) return done("The provided link is invalid or expired.", "");
            const auto file =
                std::find_if(outcome.value->rbegin(), outcome.value->rend(),
                             [](const CloudNode& node) { return node.type == CloudNodeType::File; });
            if (file == outcome.value->rend()) return done("Filenode is null", "");
            // Only archives the game made carry a folder name; anything else is not a collection.
            if (file->name.size() <= kArchiveExtensionLength || !file->name.ends_with(".zipcollection"))
                return done("Filenode is null", "");
            // For "Caves-12.zipcollection", 22 characters less 14 leaves "Caves-12". The size test
            // above also refuses a file named just ".zipcollection", which would give an empty
            // folder name.
            const std::string folder = file->name.substr(0, file->name.size() - kArchiveExtensionLength);
            if (IndexNode(CollectionFolderKey(folder)))
                return done("This level is already in your library. Please obtain it through the editor tab.",
                            "");
            Await<bool>(
                [cloud, node = *file](const CloudClient::Progress& step) {
                    // The job holds its own copy of the node, because the listing that `file`
                    // points into is destroyed when this callback returns, while the download is
                    // still running.
                    cloud->DownloadNodeToFile(node, FileHelper::TempFilePath(), step).get();
                    return true;
                },
                [done, folder](Outcome<bool> download) {
                    if (!download.value) {
                        rt::Log::Error(download.error);
                        return done("Download Failed", "");
                    }
                    done("", folder);
                },
                progress);
        });
}

void OnlineDataManager::RemoveCollectionGlobal(const std::string& key, std::function<void(bool)> done) {
    if (!instance) {
        if (done) done(false);
        return;
    }
    instance->RemoveCollection(key, std::move(done));
}

// `key` is the collection's folder name. An unknown folder reports false at once; otherwise done
// gets the cloud call's result later.
void OnlineDataManager::RemoveCollection(const std::string& key, std::function<void(bool)> done) {
    const auto report = [done](bool removed) {
        if (done) done(removed);
    };
    const std::string folderKey = CollectionFolderKey(key);
    const auto folder = IndexNode(folderKey);
    if (!folder) return report(false);
    CloudClient* cloud = client.get();
    Await<bool>(
        [cloud, node = *folder](const CloudClient::Progress&) {
            cloud->RemoveNode(node, true).get();
            return true;
        },
        [report](Outcome<bool> outcome) {
            if (!outcome.value) rt::Log::Error(outcome.error);
            report(outcome.value.has_value());
        });
    // These lines run as soon as the removal has been started, not when it ends, so the collection
    // leaves the index and the list immediately. The worker has its own copy of the node and does
    // not depend on these entries.
    nodePaths->erase(folderKey);
    nodePaths->erase(CollectionArchiveKey(key));
    onlineCollections.erase(CollectionNameOf(key));
}

// The backup has one fixed key, "Brixelo/Backup/backup.zip", so UploadFile replaces the previous
// backup when the index holds one. There is no callback: the outcome appears only in the log.
void OnlineDataManager::BackupSaveData() {
    if (!nodesLoaded) {
        rt::Log::Info("Nodes are not loaded yet");
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    FileHelper::CompressAndReturnSaveData([this, alive](const std::string& path) {
        if (alive.expired()) return;
        if (path.empty()) {
            rt::Log::Info("Upload failed");
            return;
        }
        rt::Log::Info("Compressed files");
        const std::string key = std::string(kBackupFolder) + "/backup.zip";
        UploadFile(path, kBackupFolder, key, {}, [this, key](std::optional<CloudNode> node) {
            if (!node) {
                rt::Log::Info("Upload failed");
                return;
            }
            rt::Log::Info("Upload succes: " + node->name);
            if (!nodePaths) nodePaths.emplace();
            (*nodePaths)[key] = *node;
        });
    });
}

} // namespace brixelo
