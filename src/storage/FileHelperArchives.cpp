// The archive operations of the storage facade: packing collections and the backup on a worker
// thread, and unpacking downloaded collections into place.
#include "runtime/FileSystem.h"
#include "runtime/Log.h"
#include "storage/CollectionArchive.h"
#include "storage/FileHelper.h"
#include "storage/StorageMigration.h"

#include <algorithm>
#include <filesystem>

namespace brixelo {

namespace stdfs = std::filesystem;

namespace {

constexpr const char* kEditorCategory = "Editor";

// Null until SetTasks is called, and not owned here. CompressDirectory tests it before each use,
// so the facility has to stay alive as long as packing may be started.
rt::Tasks* tasks = nullptr;

// Uses symlink_status, which does not follow links, so a symbolic link gives false even when it
// points to a regular file. A missing path or a failed query gives false too, without throwing.
bool IsRegularFile(const std::string& path) {
    std::error_code error;
    return stdfs::is_regular_file(stdfs::symlink_status(path, error));
}

// The ".collection" files directly in `folder`, in listing order.
std::vector<stdfs::path> ManifestCopies(const std::string& folder) {
    std::vector<stdfs::path> copies;
    std::error_code error;
    // The iterator is advanced with increment(error) because ++ would throw on a read failure;
    // here an error just ends the loop.
    for (stdfs::directory_iterator it(folder, error); !error && it != stdfs::directory_iterator();
         it.increment(error)) {
        if (it->path().extension() == ".collection" && stdfs::is_regular_file(it->symlink_status(error)))
            copies.push_back(it->path());
    }
    // Directory iteration has no specified order. Sorting makes it repeatable which copy
    // TakeManifest keeps: with "a.collection" and "b.collection", the text of b is returned.
    std::sort(copies.begin(), copies.end());
    return copies;
}

// Takes the manifest copies out of the unpacked folder; the last one in listing order wins, as each
// would have been moved over the one before. None when there is none or one does not parse.
std::optional<std::string> TakeManifest(const std::string& unpacked) {
    std::optional<std::string> manifest;
    for (const auto& copy : ManifestCopies(unpacked)) {
        auto text = rt::fs::ReadText(copy.string());
        // One unreadable copy rejects the whole download, even if an earlier copy parsed. The
        // caller then stops before it touches the installed folder.
        if (!text || !LevelCollectionData::FromJson(*text)) {
            rt::Log::Error("Failed unzip");
            return std::nullopt;
        }
        manifest = std::move(text);
        std::error_code error;
        // Each copy is deleted once read, so that it does not travel into the collection's folder
        // with the rest of the staging content. A failed delete is ignored.
        stdfs::remove(copy, error);
    }
    if (!manifest) rt::Log::Warning("The downloaded collection has no manifest");
    return manifest;
}

// Works in an order that protects the installed collection: the archive is unpacked into staging
// and its manifest is parsed first, and ReplaceFolder is reached only when both succeeded.
// Removing the staging folder is left to UnZipCollection, whatever is returned here.
bool InstallCollection(const std::string& download, const std::string& staging, const std::string& category,
                       const std::string& folderName) {
    if (!CollectionArchive::UnpackInto(download, staging)) return false;
    const auto manifest = TakeManifest(staging);
    if (!manifest) return false;
    const std::string folder = FileHelper::CategoryFolderPath(category) + folderName;
    if (!CollectionArchive::ReplaceFolder(staging, folder)) {
        rt::Log::Error("Could not replace " + folder);
        return false;
    }
    // TakeManifest has stripped the manifest from the unpacked files, so its text is written
    // separately to the path CollectionManifestPath gives, the same function ZipCollection uses to
    // find it.
    const std::string manifestPath = FileHelper::CollectionManifestPath(category, folderName);
    if (!rt::fs::WriteAtomic(manifestPath, *manifest)) {
        rt::Log::Error("Could not write " + manifestPath);
        return false;
    }
    return true;
}

} // namespace

// Has to run before the first pack. While the pointer is null, CompressDirectory reports failure
// instead of packing.
void FileHelper::SetTasks(rt::Tasks* taskFacility) {
    tasks = taskFacility;
}

// Packs sInDir on a worker. Without a task facility, result(false) runs at once on the calling
// thread; otherwise result is handed to Run together with the job, whose bool says whether Pack
// succeeded.
void FileHelper::CompressDirectory(const std::string& sInDir, const std::string& sOutFile,
                                   std::function<void(double)> progress, std::function<void(bool)> result,
                                   std::vector<std::string> ignoreTags) {
    if (tasks == nullptr) {
        rt::Log::Error("No worker thread to pack " + sInDir);
        result(false);
        return;
    }
    std::function<void(float)> onProgress;
    // Run takes progress as float while callers take double, hence the wrapper. Without a caller's
    // function onProgress stays empty, as a wrapper around an empty std::function would throw when
    // called.
    if (progress) onProgress = [progress = std::move(progress)](float percent) { progress(percent); };
    tasks->Run<bool>(
        [sInDir, sOutFile, ignoreTags = std::move(ignoreTags)](const rt::TaskProgress& task) {
            return CollectionArchive::Pack(sInDir, sOutFile, ignoreTags, [&task](double percent) {
                task.Report(static_cast<float>(percent));
            });
        },
        std::move(result), std::move(onProgress));
}

// Unlike CompressDirectory this does its work on the calling thread and returns only when
// unpacking has ended.
bool FileHelper::DecompressToDirectory(const std::string& sCompressedFile, const std::string& sDir,
                                       const ProgressDelegate& progress) {
    const bool unpacked = CollectionArchive::UnpackReplacing(sCompressedFile, sDir, {}, progress);
    // This last progress call is made after success and failure alike, so only the return value
    // tells them apart.
    if (progress) progress("");
    return unpacked;
}

// Packs an Editor collection for sharing. The manifest is first copied into the collection's
// folder, then the folder is packed on the worker, and filePath receives the archive's path only
// if packing succeeded.
void FileHelper::ZipCollection(const LevelCollectionReference& reference,
                               std::function<void(std::string)> filePath,
                               std::function<void(double)> progress) {
    const std::string& name = reference.folderName;
    const std::string manifest = CollectionManifestPath(kEditorCategory, name);
    // The name becomes part of several paths, so IsSafeName is asked first and || keeps the file
    // test from touching the disk for a refused name. A manifest that is a symbolic link is
    // refused as well.
    if (!IsSafeName(name) || !IsRegularFile(manifest)) {
        rt::Log::Warning(manifest + " is not valid...");
        filePath("");
        return;
    }
    const std::string folder = CollectionFolderPath(kEditorCategory, name);
    const auto bytes = rt::fs::ReadBytes(manifest);
    // The copy makes the archive carry its own manifest. On unpacking, TakeManifest finds it by
    // its ".collection" extension, so the name must keep that ending.
    if (!bytes || !rt::fs::WriteAtomic(folder + "data.collection", *bytes)) {
        rt::Log::Error("Could not copy " + manifest);
        filePath("");
        return;
    }
    // A collection named "Caves" is packed to "Caves.zipcollection" in the temp directory.
    const std::string out = TempDirectoryPath() + "/" + name + ".zipcollection";
    CompressDirectory(folder, out, std::move(progress),
                      [filePath = std::move(filePath), out](bool packed) { filePath(packed ? out : ""); });
}

// Installs the archive already downloaded to TempFilePath() as category/folderName. Everything
// runs on the calling thread, and result is called exactly once, before the method returns.
void FileHelper::UnZipCollection(const std::string& category, const std::string& folderName,
                                 std::function<void(bool)> result) {
    // Both names are joined into the target path below, so they are checked before any path is
    // built from them.
    if (!IsSafeName(category) || !IsSafeName(folderName)) {
        rt::Log::Error("Failed unzip");
        result(false);
        return;
    }
    const std::string download = TempFilePath();
    if (!IsRegularFile(download)) {
        rt::Log::Warning("Download failed?");
        result(false);
        return;
    }
    const auto staging = CollectionArchive::MakeStagingFolder(CategoryFolderPath(category) + folderName);
    if (!staging) {
        rt::Log::Error("Could not unpack into " + CategoryFolderPath(category));
        result(false);
        return;
    }
    const bool installed = InstallCollection(download, *staging, category, folderName);
    std::error_code error;
    // Clears what a failed install left behind. After a successful one the folder may be gone
    // already, which remove_all with an error code accepts; the cleanup comes before result so
    // that the callback finds it finished.
    stdfs::remove_all(*staging, error);
    result(installed);
}

// Packs the whole persistent data root into backup.zip on the worker and hands over the archive's
// path when that succeeded. No progress function is passed, so none is reported.
void FileHelper::CompressAndReturnSaveData(std::function<void(std::string)> result) {
    const std::string root = GetPersistentDataPath();
    const std::string target = TempDirectoryPath() + "/backup.zip";
    rt::Log::Info("Persistent data folder: " + root);
    rt::Log::Info("Target folder: " + target);
    // The backup's own folder is left out: it holds downloads, unpacking leftovers and the archive
    // being written.
    CompressDirectory(root, target, {},
                      [result = std::move(result), target](bool packed) { result(packed ? target : ""); },
                      {"Temp"});
}

void FileHelper::SetToExternalStorage() {
    StorageMigration::SetToExternalStorage();
}

bool FileHelper::TryMoveAllLocalFilesToGlobalFolder() {
    return StorageMigration::TryMoveAllLocalFilesToGlobalFolder();
}

bool FileHelper::CopyDirectory(const std::string& source, const std::string& target,
                               const std::vector<std::string>& ignoreFolders) {
    return StorageMigration::CopyDirectory(source, target, ignoreFolders);
}

std::string FileHelper::GetAndroidExternalStoragePath() {
    return StorageMigration::GetAndroidExternalStoragePath();
}

} // namespace brixelo
