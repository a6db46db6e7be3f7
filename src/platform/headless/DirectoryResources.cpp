#include "platform/headless/DirectoryResources.h"

#include "BuildInfo.h"
#include "runtime/FileSystem.h"

#include <algorithm>
#include <filesystem>
#include <unistd.h>

namespace brixelo::platform {

namespace stdfs = std::filesystem;

std::optional<std::string> DirectoryResources::Resolve(const std::string& name) const {
    const stdfs::path relative(name);
    if (relative.is_absolute()) return std::nullopt;
    for (const auto& part : relative)
        if (part == "..") return std::nullopt;
    return (stdfs::path(root_) / relative).string();
}

namespace {
// Resource names carry no extension; on disk a resource may keep the game's ".bytes" extension, which
// lets a collection's manifest "X.bytes" sit beside the folder "X" of its levels.
constexpr std::string_view kStoredExtension = ".bytes";
} // namespace

std::optional<std::vector<uint8_t>> DirectoryResources::Bytes(const std::string& name) const {
    auto path = Resolve(name);
    if (!path) return std::nullopt;
    // A read answers none for anything but a regular file, which is all a look first would find out.
    if (auto bytes = rt::fs::ReadBytes(*path)) return bytes;
    return rt::fs::ReadBytes(*path + std::string(kStoredExtension));
}

std::vector<std::string> DirectoryResources::List(const std::string& folder) const {
    std::vector<std::string> names;
    auto path = Resolve(folder);
    std::error_code error;
    if (!path || !stdfs::is_directory(*path, error)) return names;
    for (const auto& entry : stdfs::directory_iterator(*path, error)) {
        if (!entry.is_regular_file()) continue;
        std::string name = entry.path().filename().string();
        if (name.size() > kStoredExtension.size() && name.ends_with(kStoredExtension))
            name.resize(name.size() - kStoredExtension.size());
        names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

std::vector<std::string> DirectoryResources::ListFolders(const std::string& folder) const {
    std::vector<std::string> names;
    auto path = Resolve(folder);
    std::error_code error;
    if (!path || !stdfs::is_directory(*path, error)) return names;
    // Stepped by hand: the range-for increment throws when the listing fails midway.
    for (stdfs::directory_iterator entry(*path, error), end; !error && entry != end; entry.increment(error)) {
        std::error_code typeError;
        if (entry->is_directory(typeError)) names.push_back(entry->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string DirectoryResources::DefaultRoot() {
    std::error_code error;
    const stdfs::path executable = stdfs::read_symlink("/proc/self/exe", error);
    if (!error) {
        for (const auto& candidate : {executable.parent_path() / "../share/brixelo/resources",
                                      executable.parent_path() / "resources"})
            if (stdfs::is_directory(candidate, error)) return stdfs::weakly_canonical(candidate).string();
    }
    return (stdfs::path(build::kSourceDir) / "resources").string();
}

} // namespace brixelo::platform
