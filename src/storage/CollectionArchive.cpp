#include "storage/CollectionArchive.h"

#include "runtime/FileSystem.h"
#include "runtime/Log.h"
#include "storage/ArchiveWriter.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace brixelo {

namespace stdfs = std::filesystem;

namespace {

stdfs::path WithoutTrailingSeparator(const std::string& folder) {
    std::string trimmed = folder;
    while (trimmed.size() > 1 && trimmed.back() == '/')
        trimmed.pop_back();
    return trimmed;
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// A fresh, uniquely named folder `parent`/."`name`.`purpose`-XXXXXX"; none when it cannot be made.
std::optional<stdfs::path> MakeHiddenSibling(const stdfs::path& target, const char* purpose) {
    const stdfs::path name = target.filename();
    if (name.empty()) return std::nullopt;
    std::error_code error;
    const stdfs::path parent = target.has_parent_path() ? target.parent_path() : stdfs::path(".");
    stdfs::create_directories(parent, error);
    std::string pattern = (parent / ("." + name.string() + "." + purpose + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) return std::nullopt;
    return stdfs::path(pattern);
}

// Every folder between `root` and the record's file must be a real folder (or not exist yet): a link
// there would carry the write somewhere else.
bool PathStaysReal(const stdfs::path& root, const std::string& relativePath) {
    stdfs::path at = root;
    for (const auto& name : stdfs::path(relativePath)) {
        at /= name;
        std::error_code error;
        const auto status = stdfs::symlink_status(at, error);
        if (stdfs::is_symlink(status)) return false;
        if (!stdfs::exists(status)) return true;
    }
    return true;
}

bool WriteRecord(const stdfs::path& root, const ArchiveReader::Record& record) {
    if (!PathStaysReal(root, record.path)) return false;
    return rt::fs::WriteAtomic((root / record.path).string(), record.bytes);
}

} // namespace

std::optional<std::vector<std::string>>
CollectionArchive::ListFiles(const std::string& folder, const std::vector<std::string>& ignoredNames) {
    std::vector<std::string> files;
    const stdfs::path root = WithoutTrailingSeparator(folder);
    std::error_code error;
    stdfs::recursive_directory_iterator it(root, error);
    for (; !error && it != stdfs::recursive_directory_iterator(); it.increment(error)) {
        const auto status = it->symlink_status(error);
        if (error) break;
        if (it.depth() == 0 && Contains(ignoredNames, it->path().filename().string())) {
            it.disable_recursion_pending();
            continue;
        }
        if (stdfs::is_regular_file(status))
            files.push_back(it->path().lexically_relative(root).generic_string());
    }
    if (error) return std::nullopt;
    std::sort(files.begin(), files.end());
    return files;
}

bool CollectionArchive::Pack(const std::string& folder, const std::string& outFile,
                             const std::vector<std::string>& ignoredNames, const Progress& progress) {
    const stdfs::path root = WithoutTrailingSeparator(folder);
    const auto listed = ListFiles(folder, ignoredNames);
    if (!listed) {
        rt::Log::Error("Could not list " + folder);
        return false;
    }
    const std::vector<std::string>& files = *listed;
    ArchiveWriter writer;
    for (size_t i = 0; i < files.size(); ++i) {
        if (progress) progress(static_cast<double>(i + 1) / static_cast<double>(files.size() + 1) * 100.0);
        const std::string path = (root / files[i]).string();
        const auto bytes = rt::fs::ReadBytes(path);
        if (!bytes) {
            rt::Log::Error("Could not read " + path);
            return false;
        }
        if (!writer.Add(files[i], *bytes)) {
            rt::Log::Error("Could not pack " + path);
            return false;
        }
    }
    const auto archive = writer.Finish();
    if (!archive || !rt::fs::WriteAtomic(outFile, *archive)) {
        rt::Log::Error("Could not write " + outFile);
        return false;
    }
    return true;
}

bool CollectionArchive::UnpackInto(const std::string& archiveFile, const std::string& folder,
                                   const ArchiveReader::Limits& limits, const RecordSeen& seen) {
    std::ifstream in(archiveFile, std::ios::binary);
    if (!in) {
        rt::Log::Warning("Could not open " + archiveFile);
        return false;
    }
    const stdfs::path root = WithoutTrailingSeparator(folder);
    ArchiveReader reader(in, limits);
    ArchiveReader::Record record;
    for (;;) {
        const auto result = reader.Next(record);
        if (result == ArchiveReader::Result::End) return true;
        if (result == ArchiveReader::Result::Damaged) {
            rt::Log::Warning("Refused damaged archive " + archiveFile);
            return false;
        }
        if (seen) seen(record.path);
        if (!WriteRecord(root, record)) {
            rt::Log::Warning("Could not unpack " + record.path + " from " + archiveFile);
            return false;
        }
    }
}

std::optional<std::string> CollectionArchive::MakeStagingFolder(const std::string& target) {
    const auto staging = MakeHiddenSibling(WithoutTrailingSeparator(target), "unpack");
    if (!staging) return std::nullopt;
    return staging->string();
}

bool CollectionArchive::ReplaceFolder(const std::string& staging, const std::string& target) {
    const stdfs::path to = WithoutTrailingSeparator(target);
    std::error_code error;
    if (!stdfs::exists(stdfs::symlink_status(to, error))) {
        stdfs::rename(staging, to, error);
        return !error;
    }
    // The old entry moves into a reserved folder first, whatever it is, so the new one can take its
    // name; removing the reserved folder then deletes a link itself, never what it points to.
    const auto retired = MakeHiddenSibling(to, "old");
    if (!retired) return false;
    const stdfs::path old = *retired / "previous";
    std::error_code ignored;
    stdfs::rename(to, old, error);
    if (error) {
        stdfs::remove_all(*retired, ignored);
        return false;
    }
    stdfs::rename(staging, to, error);
    if (error) {
        std::error_code restore;
        stdfs::rename(old, to, restore);
        // If the old folder cannot go back, it stays in the reserved folder rather than being lost.
        if (!restore) stdfs::remove_all(*retired, ignored);
        return false;
    }
    stdfs::remove_all(*retired, ignored);
    return true;
}

bool CollectionArchive::UnpackReplacing(const std::string& archiveFile, const std::string& target,
                                        const ArchiveReader::Limits& limits, const RecordSeen& seen) {
    const auto staging = MakeStagingFolder(target);
    if (!staging) return false;
    if (UnpackInto(archiveFile, *staging, limits, seen) && ReplaceFolder(*staging, target)) return true;
    std::error_code ignored;
    stdfs::remove_all(*staging, ignored);
    return false;
}

} // namespace brixelo
