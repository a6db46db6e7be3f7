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

std::optional<std::vector<uint8_t>> DirectoryResources::Bytes(const std::string& name) const {
    auto path = Resolve(name);
    if (!path || !stdfs::is_regular_file(*path)) return std::nullopt;
    return rt::fs::ReadBytes(*path);
}

std::vector<std::string> DirectoryResources::List(const std::string& folder) const {
    std::vector<std::string> names;
    auto path = Resolve(folder);
    std::error_code error;
    if (!path || !stdfs::is_directory(*path, error)) return names;
    for (const auto& entry : stdfs::directory_iterator(*path, error))
        if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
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
