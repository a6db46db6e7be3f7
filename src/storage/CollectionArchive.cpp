#include "storage/CollectionArchive.h"

#include "runtime/FileSystem.h"
#include "runtime/Log.h"
#include "storage/ArchiveWriter.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fmt/core.h>
#include <fstream>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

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

// A fresh, uniquely named folder `parent`/."`name`.`purpose`-NNNNNN"; none when it cannot be made. Made
// with mkdir rather than mkdtemp so that it takes the user's umask: an unpacked folder is swapped in
// as it is and must not end up private to its owner.
std::optional<stdfs::path> MakeHiddenSibling(const stdfs::path& target, const char* purpose) {
    const stdfs::path name = target.filename();
    if (name.empty()) return std::nullopt;
    std::error_code error;
    const stdfs::path parent = target.has_parent_path() ? target.parent_path() : stdfs::path(".");
    stdfs::create_directories(parent, error);
    static thread_local std::minstd_rand suffixes(static_cast<unsigned>(::getpid()) ^ std::random_device{}());
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Formatted, not concatenated: a literal prepended to a temporary trips GCC 12's -Wrestrict at -O3.
        const stdfs::path candidate = parent / fmt::format(".{}.{}-{}", name.string(), purpose, suffixes());
        if (::mkdir(candidate.c_str(), 0777) == 0) return candidate;
        if (errno != EEXIST) return std::nullopt;
    }
    return std::nullopt;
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

// Streams the entry's bytes to its file: however large the archive, only one piece is in memory.
bool WriteEntry(const stdfs::path& root, const ArchiveReader::Entry& entry, ArchiveReader& reader) {
    if (!PathStaysReal(root, entry.path)) return false;
    rt::fs::AtomicFile file((root / entry.path).string());
    return reader.ReadBody([&file](std::span<const uint8_t> piece) { return file.Write(piece); }) &&
           file.Commit();
}

// The reason a folder of `files` cannot be packed within `limits`, or "" when it can.
std::string BeyondLimits(const stdfs::path& root, const std::vector<std::string>& files,
                         const ArchiveLimits& limits) {
    if (files.size() > limits.maxFiles)
        return fmt::format("it holds {} files, more than the {} an archive may hold", files.size(),
                           limits.maxFiles);
    uint64_t total = 0;
    for (const auto& file : files) {
        std::error_code error;
        const uintmax_t size = stdfs::file_size(root / file, error);
        if (!error) total += size;
    }
    if (total > limits.maxBytes)
        return fmt::format("its files hold {} bytes, more than the {} an archive may hold", total,
                           limits.maxBytes);
    return "";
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
                             const std::vector<std::string>& ignoredNames, const Progress& progress,
                             const ArchiveLimits& limits) {
    const stdfs::path root = WithoutTrailingSeparator(folder);
    const auto listed = ListFiles(folder, ignoredNames);
    if (!listed) {
        rt::Log::Error("Could not list " + folder);
        return false;
    }
    const std::vector<std::string>& files = *listed;
    // Refused before any work: an archive that its reader would refuse could never be restored.
    if (const std::string beyond = BeyondLimits(root, files, limits); !beyond.empty()) {
        rt::Log::Error("Could not pack " + folder + ": " + beyond);
        return false;
    }
    // Written as it is compressed; the old archive stays until the new one is complete.
    rt::fs::AtomicFile out(outFile);
    ArchiveWriter writer(limits, [&out](std::span<const uint8_t> piece) { return out.Write(piece); });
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
    if (!writer.Finish() || !out.Commit()) {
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
    ArchiveReader::Entry entry;
    for (;;) {
        const auto result = reader.NextEntry(entry);
        if (result == ArchiveReader::Result::End) return true;
        if (result == ArchiveReader::Result::Damaged) {
            rt::Log::Warning("Refused damaged archive " + archiveFile);
            return false;
        }
        if (seen) seen(entry.path);
        if (!WriteEntry(root, entry, reader)) {
            rt::Log::Warning("Could not unpack " + entry.path + " from " + archiveFile);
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
