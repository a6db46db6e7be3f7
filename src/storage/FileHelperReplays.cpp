// The replay operations of the storage facade: replay files under the storage root and the built-in
// replays among the packed resources.
#include "runtime/FileSystem.h"
#include "runtime/Log.h"
#include "storage/FileHelper.h"
#include "storage/FolderListing.h"

#include <ctime>
#include <filesystem>
#include <fmt/core.h>

namespace brixelo {

namespace {

constexpr const char* kReplayFolder = "Replays/";

// The level's name of a built-in replay named level + "_" + time: the part before the last "_", since
// the time holds none ("" without one, or with only one at the start).
std::string LevelOf(const std::string& name) {
    // "a_b_c" gives "a_b", so a level name may itself contain underscores; "_c" gives an empty
    // name.
    const size_t last = name.rfind('_');
    return last == std::string::npos ? "" : name.substr(0, last);
}

// Walks the category's resource folders to any depth. The path built does not repeat the subfolder
// a replay was found in: it takes the level from the name, so "Cave_1_t" in category "X" becomes
// "Replays/X/Cave_1/Cave_1_t" wherever it lies.
void CollectResources(const rt::PackedResources& resources, const std::string& category,
                      const std::string& folder, std::vector<std::string>& paths) {
    for (const std::string& name : resources.List(folder))
        paths.push_back(kReplayFolder + category + "/" + LevelOf(name) + "/" + name);
    for (const std::string& child : resources.ListFolders(folder))
        CollectResources(resources, category, folder + "/" + child, paths);
}

// For PersistentData the path is a file path, for Resources a name within the packed resources.
// Online has no bytes to read here, and Resources has none without a platform; both give none.
std::optional<std::vector<uint8_t>> ReplayBytes(const rt::PlatformServices* platform, EDataPath dataPath,
                                                const std::string& path) {
    switch (dataPath) {
    case EDataPath::PersistentData:
        return rt::fs::ReadBytes(path);
    case EDataPath::Resources:
        if (platform == nullptr) return std::nullopt;
        return platform->Resources().Bytes(path);
    case EDataPath::Online:
        break;
    }
    return std::nullopt;
}

} // namespace

// Level "Cave" in category "X" gives root/Replays/X/Cave/Cave_time.bytes. The level appears twice,
// as folder and as file prefix, and kReplayFolder brings its own slash, which is why the format
// has none after {1}.
std::string FileHelper::ReplayFilePath(const std::string& category, const std::string& level,
                                       std::chrono::system_clock::time_point savedAt) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(savedAt);
    std::tm local{};
    localtime_r(&seconds, &local);
    // With a four-digit year the text takes 17 characters and a terminator, well within 32. It
    // uses hyphens only: an underscore in it would break the split at the last "_" that LevelOf
    // makes.
    char time[32];
    std::strftime(time, sizeof(time), "%Y-%m-%d-%H%M%S", &local);
    return fmt::format("{0}/{1}{2}/{3}/{3}_{4}.bytes", GetPersistentDataPath(), kReplayFolder, category,
                       level, time);
}

std::string FileHelper::SaveReplay(const Replay& replay) {
    return SaveReplay(replay, std::chrono::system_clock::now());
}

std::string FileHelper::SaveReplay(const Replay& replay, std::chrono::system_clock::time_point savedAt) {
    // Both names become folders in the path, so they are checked before it is built.
    if (!IsSafeName(replay.category) || !IsSafeName(replay.level)) return "";
    const std::string path = ReplayFilePath(replay.category, replay.level, savedAt);
    if (rt::fs::WriteAtomic(path, replay.ToJson())) return path;
    rt::Log::Error("File could not be written: " + path);
    return "";
}

std::optional<Replay> FileHelper::LoadReplay(EDataPath dataPath, const std::string& path) {
    const auto bytes = ReplayBytes(platform_, dataPath, path);
    // An empty file counts as no data, the same as a missing one.
    if (!bytes || bytes->empty()) {
        rt::Log::Warning(fmt::format("No data found for replay {0} {1}", DataPathName(dataPath), path));
        return std::nullopt;
    }
    auto replay =
        Replay::FromJson(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    if (!replay) rt::Log::Warning("Replay could not be read: " + path);
    return replay;
}

// None means an unsafe category or a persistent category folder that does not exist. An empty list
// means the place was looked up but held nothing, and is also the answer for Online and for
// Resources without a platform.
std::optional<std::vector<std::string>> FileHelper::GetReplayPaths(EDataPath dataPath,
                                                                   const std::string& category) {
    if (!IsSafeName(category)) return std::nullopt;
    std::vector<std::string> paths;
    switch (dataPath) {
    case EDataPath::Resources:
        if (platform_ != nullptr)
            CollectResources(platform_->Resources(), category, kReplayFolder + category, paths);
        return paths;
    case EDataPath::PersistentData: {
        const std::string folder = GetPersistentDataPath() + "/" + kReplayFolder + category;
        std::error_code error;
        if (!std::filesystem::is_directory(folder, error)) return std::nullopt;
        // Looks exactly one folder deep: files lying directly in the category folder are not
        // listed. Both listings are sorted, so paths come ordered by level, then by file name.
        for (const std::string& level : FolderNamesIn(folder))
            for (const std::string& file : FileNamesIn(folder + "/" + level))
                paths.push_back(folder + "/" + level + "/" + file);
        return paths;
    }
    case EDataPath::Online:
        break;
    }
    return paths;
}

} // namespace brixelo
