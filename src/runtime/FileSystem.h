// File helpers shared by every layer that keeps files: whole-file reads and atomic replacement.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace brixelo::rt::fs {

std::optional<std::vector<uint8_t>> ReadBytes(const std::string& path);
std::optional<std::string> ReadText(const std::string& path);

// A file written piece by piece into a temporary file in the same folder and renamed over `path` only
// by Commit, so a failure at any point leaves the previous file untouched. Missing parent folders are
// created. Destroyed without a successful Commit, it removes the temporary file. Committed files are on
// the disk before the rename, except inside a live ScratchFolder, which nothing outlives.
class AtomicFile {
public:
    explicit AtomicFile(std::string path);
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;
    ~AtomicFile();

    // False once any write failed (or the temporary file could not be made).
    bool Write(std::span<const uint8_t> bytes);
    bool Write(std::string_view bytes);
    // Flushes to the disk and renames; false, with the previous file untouched, when that fails.
    bool Commit();

private:
    void Discard();

    std::string path_;
    std::string temporary_;
    int fd_ = -1;
    bool durable_ = true;
};

// One AtomicFile holding `bytes`.
bool WriteAtomic(const std::string& path, std::string_view bytes);
bool WriteAtomic(const std::string& path, const std::vector<uint8_t>& bytes);

// Whether `name` is that of the temporary file of an atomic write ("FILE.tmp" and digits).
bool IsTemporaryName(std::string_view name);
// Removes the temporary files that interrupted atomic writes left anywhere below `folder`; the number
// removed.
int RemoveTemporaryFiles(const std::string& folder);

// A new empty folder named `prefix` and a random suffix, under the system's temporary folder (the
// memory-backed /dev/shm where there is one and TMPDIR names none), removed with everything in it when
// this is destroyed. `Path()` is empty when it could not be made. Atomic
// writes below it skip the flush to the disk: a throwaway root waits for no disk.
class ScratchFolder {
public:
    explicit ScratchFolder(std::string_view prefix);
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder();
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

} // namespace brixelo::rt::fs
