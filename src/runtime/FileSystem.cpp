/*
 * Reads whole files and replaces files atomically. An AtomicFile opens a temporary file beside its
 * target, takes any number of writes and puts it in place by renaming in Commit; a failed write or
 * commit removes it and closes the object to further use. Live ScratchFolders are registered in
 * one process-wide list under a mutex, which the AtomicFile constructor consults to decide whether
 * Commit must flush. RemoveTemporaryFiles recognises leftovers by the name pattern that
 * TemporaryName makes.
 */
#include "runtime/FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace brixelo::rt::fs {

namespace stdfs = std::filesystem;

namespace {
// The expected size only sets the first reservation; reading goes on until read returns 0, so a
// file that grew since fstat is still read to its end.
std::optional<std::vector<uint8_t>> ReadAll(int fd, size_t expectedSize) {
    std::vector<uint8_t> bytes;
    bytes.reserve(expectedSize);
    uint8_t chunk[65536];
    for (;;) {
        const ssize_t count = ::read(fd, chunk, sizeof chunk);
        if (count == 0) return bytes;
        if (count < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        bytes.insert(bytes.end(), chunk, chunk + count);
    }
}
} // namespace

// Plain POSIX reads: a stream reading a folder throws from inside its buffer, and only regular files
// are game files.
std::optional<std::vector<uint8_t>> ReadBytes(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    std::optional<std::vector<uint8_t>> bytes;
    // The check is made on the open descriptor, so it concerns the very file that is read even if
    // the path is replaced meanwhile.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode))
        bytes = ReadAll(fd, static_cast<size_t>(info.st_size));
    ::close(fd);
    return bytes;
}

std::optional<std::string> ReadText(const std::string& path) {
    auto bytes = ReadBytes(path);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

namespace {
// A write may take only part of the bytes, so the rest is offered again; a result of 0 counts as
// failure, which keeps the loop from spinning.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

constexpr std::string_view kTemporaryMark = ".tmp";

std::string TemporaryName(const std::string& path) {
    static thread_local std::minstd_rand names(static_cast<unsigned>(::getpid()));
    return path + std::string(kTemporaryMark) + std::to_string(names());
}

// Purely textual after making the path absolute: dots are folded, symbolic links are not resolved,
// and the path need not exist.
stdfs::path Normal(const stdfs::path& path) {
    std::error_code error;
    const stdfs::path absolute = stdfs::absolute(path, error);
    return (error ? path : absolute).lexically_normal();
}

// The scratch folders alive in this process; files may be written from any thread.
class ScratchFolders {
public:
    static ScratchFolders& Get() {
        static ScratchFolders folders;
        return folders;
    }
    void Add(const std::string& folder) {
        const std::lock_guard lock(mutex_);
        folders_.push_back(Normal(folder));
    }
    void Remove(const std::string& folder) {
        const std::lock_guard lock(mutex_);
        const auto found = std::find(folders_.begin(), folders_.end(), Normal(folder));
        if (found != folders_.end()) folders_.erase(found);
    }
    bool Contain(const stdfs::path& file) {
        const std::lock_guard lock(mutex_);
        if (folders_.empty()) return false;
        const stdfs::path normal = Normal(file);
        return std::any_of(folders_.begin(), folders_.end(), [&normal](const stdfs::path& folder) {
            // Paths are compared by whole components: /tmp/a-1 contains /tmp/a-1/x but neither
            // /tmp/a-10/x nor itself, as something must remain after the folder.
            const auto [end, rest] =
                std::mismatch(folder.begin(), folder.end(), normal.begin(), normal.end());
            return end == folder.end() && rest != normal.end();
        });
    }

private:
    std::mutex mutex_;
    std::vector<stdfs::path> folders_;
};
} // namespace

AtomicFile::AtomicFile(std::string path) : path_(std::move(path)) {
    std::error_code error;
    const stdfs::path target(path_);
    durable_ = !ScratchFolders::Get().Contain(target);
    // An error here is ignored, as a folder that is still missing makes the open below fail, and
    // Write and Commit then return false.
    if (target.has_parent_path()) stdfs::create_directories(target.parent_path(), error);
    temporary_ = TemporaryName(path_);
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

AtomicFile::~AtomicFile() {
    Discard();
}

bool AtomicFile::Write(std::span<const uint8_t> bytes) {
    return Write(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool AtomicFile::Write(std::string_view bytes) {
    if (fd_ < 0) return false;
    if (WriteAll(fd_, bytes)) return true;
    Discard();
    return false;
}

bool AtomicFile::Commit() {
    if (fd_ < 0) return false;
    const bool synced = !durable_ || ::fsync(fd_) == 0;
    // Closed even when the flush failed, and fd_ is cleared before the rename, so the destructor's
    // Discard finds nothing left to do.
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    if (!synced || !closed || std::rename(temporary_.c_str(), path_.c_str()) != 0) {
        std::remove(temporary_.c_str());
        return false;
    }
    temporary_.clear();
    return true;
}

void AtomicFile::Discard() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
    std::remove(temporary_.c_str());
}

bool WriteAtomic(const std::string& path, std::string_view bytes) {
    AtomicFile file(path);
    return file.Write(bytes) && file.Commit();
}

bool WriteAtomic(const std::string& path, const std::vector<uint8_t>& bytes) {
    return WriteAtomic(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool IsTemporaryName(std::string_view name) {
    // The name save.dat.tmp42 passes; .tmp42 does not, since nothing precedes the mark, nor does
    // save.tmp, which has no digits.
    const size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string_view::npos || mark == 0) return false;
    const std::string_view digits = name.substr(mark + kTemporaryMark.size());
    return !digits.empty() &&
           std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int RemoveTemporaryFiles(const std::string& folder) {
    std::error_code error;
    int removed = 0;
    // Symbolic links are not followed: only the game's own tree is cleaned.
    for (auto it = stdfs::recursive_directory_iterator(folder, error); !error && it != stdfs::end(it);
         it.increment(error)) {
        if (!it->is_regular_file(error) || !IsTemporaryName(it->path().filename().string())) continue;
        std::error_code removeError;
        // A file that cannot be removed is left uncounted and the walk goes on.
        if (stdfs::remove(it->path(), removeError)) ++removed;
    }
    return removed;
}

namespace {
constexpr const char* kMemoryBackedFolder = "/dev/shm";

bool MakeScratch(const stdfs::path& parent, std::string_view prefix, std::string& made) {
    std::string pattern = (parent / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp replaces the six X in place and creates the folder, so it needs a writable string,
    // handed over only on success.
    if (::mkdtemp(pattern.data()) == nullptr) return false;
    made = std::move(pattern);
    return true;
}
} // namespace

ScratchFolder::ScratchFolder(std::string_view prefix) {
    // Unless the user names a temporary folder, a memory-backed one: a folder that is thrown away
    // then costs the disk nothing, not even the discard of its blocks on removal.
    std::error_code error;
    const bool memory = std::getenv("TMPDIR") == nullptr && stdfs::is_directory(kMemoryBackedFolder, error);
    // When the memory-backed folder cannot take it, the system's temporary folder is tried; if
    // both fail, path_ stays empty and nothing is registered.
    if (!(memory && MakeScratch(kMemoryBackedFolder, prefix, path_)) &&
        !MakeScratch(stdfs::temp_directory_path(), prefix, path_))
        return;
    ScratchFolders::Get().Add(path_);
}

ScratchFolder::~ScratchFolder() {
    if (path_.empty()) return;
    // Taken off the list before deletion, so later writes to the same path are flushed again.
    ScratchFolders::Get().Remove(path_);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

} // namespace brixelo::rt::fs
