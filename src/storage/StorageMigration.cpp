/*
 * Switches the storage root to the external folder, after copying the private data there if
 * needed. SetToExternalStorage is the way in: with the permission it switches at once, otherwise
 * the platform's answer leads to the switch or to the prompt, whose second callback starts the
 * round again. The copy grows in a staging folder and gets its final name at the end, so the
 * external folder's existence stands for a finished copy. FileHelper::usingExternal records the
 * switch, and the private files stay where they are.
 */
#include "storage/StorageMigration.h"

#include "runtime/FileSystem.h"
#include "runtime/Log.h"
#include "storage/FileHelper.h"

#include <algorithm>
#include <filesystem>
#include <utility>

namespace brixelo {

namespace stdfs = std::filesystem;

namespace {

// filename() is empty for a path ending in "/", and CopyDirectory compares that last name with the
// ignored folders. "/a/temp//" becomes "/a/temp"; a lone "/" stays.
std::string WithoutTrailingSeparator(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// symlink_status describes the link itself, where status would follow it. A missing path counts as
// no link.
bool IsLink(const stdfs::path& path) {
    std::error_code error;
    return stdfs::is_symlink(stdfs::symlink_status(path, error));
}

// create_directories returns false for a folder that already exists, so success is read from the
// error code.
bool MakeFolder(const stdfs::path& path) {
    std::error_code error;
    stdfs::create_directories(path, error);
    return !error;
}

// Copies the files directly in `source` to `target` and pushes its folders; false when a file failed.
bool CopyOneFolder(const stdfs::path& source, const stdfs::path& target,
                   std::vector<std::pair<stdfs::path, stdfs::path>>& pending) {
    bool copied = true;
    std::error_code error;
    for (stdfs::directory_iterator it(source, error); !error && it != stdfs::directory_iterator();
         it.increment(error)) {
        const auto status = it->symlink_status(error);
        if (stdfs::is_directory(status)) {
            // Queued instead of recursed into, so deep nesting costs no call stack. CopyDirectory
            // creates the target folder when it takes the pair.
            pending.emplace_back(it->path(), target / it->path().filename());
            continue;
        }
        if (!stdfs::is_regular_file(status)) continue;
        const auto bytes = rt::fs::ReadBytes(it->path().string());
        const stdfs::path to = target / it->path().filename();
        // A failed file does not end the loop; the rest is still copied and the failure shows in
        // the result.
        if (!bytes || !rt::fs::WriteAtomic(to.string(), *bytes)) {
            rt::Log::Error("Could not copy " + it->path().string() + " to " + to.string());
            copied = false;
        }
    }
    // The error is also set when the folder could not be opened or read on, which ends the loop
    // early.
    return copied && !error;
}

} // namespace

const std::vector<std::string>& StorageMigration::SkippedFolders() {
    static const std::vector<std::string> skipped{"temp"};
    return skipped;
}

void StorageMigration::SetPrompt(IConfirmationPrompt* prompt) {
    prompt_ = prompt;
}

void StorageMigration::SetToExternalStorage() {
    rt::PlatformServices* platform = FileHelper::Platform();
    if (platform == nullptr || FileHelper::usingExternal) return;
    if (platform->HasExternalStoragePermission()) {
        SwitchToExternal();
        return;
    }
    platform->RequestExternalStoragePermission([](bool granted) {
        if (granted)
            SwitchToExternal();
        else
            AskAfterRefusal();
    });
}

void StorageMigration::SwitchToExternal() {
    // Without a path the external folder would be "/Quandrel/Brixelo" at the file system's top.
    if (GetAndroidExternalStoragePath().empty()) return;
    std::error_code error;
    // A later start finds the folder and skips the copy, which would otherwise put older private
    // files over those written there since.
    const bool copiedBefore = stdfs::exists(stdfs::symlink_status(FileHelper::ExternalDataPath(), error));
    if (!copiedBefore && !TryMoveAllLocalFilesToGlobalFolder()) return;
    // Set last, so a failed copy leaves the private folder in use.
    FileHelper::usingExternal = true;
}

void StorageMigration::AskAfterRefusal() {
    if (prompt_ == nullptr) {
        rt::Log::Warning("External storage refused; the data stays in the private folder");
        return;
    }
    // The first callback accepts the refusal and changes nothing; the second asks for the
    // permission again.
    prompt_->Ask(
        kRefusedMessage, [] {}, [] { SetToExternalStorage(); });
}

bool StorageMigration::TryMoveAllLocalFilesToGlobalFolder() {
    const std::string root = FileHelper::GetPersistentDataPath();
    const std::string external = FileHelper::ExternalDataPath();
    std::error_code error;
    // Without a private folder there is nothing to copy, which counts as success so that the
    // switch goes ahead.
    if (!stdfs::is_directory(root, error)) return true;
    const std::string staging = external + ".copying";
    // Leftovers of an interrupted copy would otherwise end up in the new one.
    stdfs::remove_all(staging, error);
    bool moved = CopyDirectory(root, staging, SkippedFolders());
    if (moved) {
        stdfs::rename(staging, external, error);
        moved = !error;
    }
    if (!moved) {
        stdfs::remove_all(staging, error);
        rt::Log::Error("Could not copy data from " + root + " to " + external);
        return false;
    }
    rt::Log::Info("Copied data from " + root + " to " + external);
    return true;
}

bool StorageMigration::CopyDirectory(const std::string& source, const std::string& target,
                                     const std::vector<std::string>& ignoreFolders) {
    bool copied = true;
    std::vector<std::pair<stdfs::path, stdfs::path>> pending{
        {WithoutTrailingSeparator(source), WithoutTrailingSeparator(target)}};
    while (!pending.empty()) {
        // Copied out of the vector, because pop_back and the pushes in CopyOneFolder would leave a
        // reference dangling.
        const auto [from, to] = pending.back();
        pending.pop_back();
        const std::string name = to.filename().string();
        // The starting pair is checked too. With "temp" ignored, "a/temp" is skipped with all
        // below it, while "a/temp2" is copied.
        if (std::find(ignoreFolders.begin(), ignoreFolders.end(), name) != ignoreFolders.end()) continue;
        if (IsLink(to) || !MakeFolder(to)) {
            rt::Log::Error("Could not create " + to.string());
            copied = false;
            continue;
        }
        // The call stands left of && so that it runs even after an earlier failure.
        copied = CopyOneFolder(from, to, pending) && copied;
    }
    return copied;
}

std::string StorageMigration::GetAndroidExternalStoragePath() {
    const rt::PlatformServices* platform = FileHelper::Platform();
    return platform != nullptr ? platform->ExternalStoragePath() : "";
}

} // namespace brixelo
