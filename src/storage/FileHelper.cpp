#include "storage/FileHelper.h"

#include <fmt/core.h>

namespace brixelo {

void FileHelper::SetPlatform(rt::PlatformServices* platform) {
    platform_ = platform;
}

rt::PlatformServices* FileHelper::Platform() {
    return platform_;
}

std::string FileHelper::GetPersistentDataPath() {
    if (usingExternal) return ExternalDataPath();
    return platform_ != nullptr ? platform_->StorageRoot() : "";
}

std::string FileHelper::ExternalDataPath() {
    const std::string external = platform_ != nullptr ? platform_->ExternalStoragePath() : "";
    return external + "/Quandrel/Brixelo";
}

std::string FileHelper::TempDirectoryPath() {
    return GetPersistentDataPath() + "/Temp";
}

std::string FileHelper::TempFilePath() {
    return GetPersistentDataPath() + "/Temp/download.temp";
}

std::string FileHelper::CategoryFolderPath(const std::string& category) {
    return GetPersistentDataPath() + "/Levels/" + category + "/";
}

std::string FileHelper::CollectionFolderPath(const std::string& category, const std::string& collection) {
    return CategoryFolderPath(category) + collection + "/";
}

std::string FileHelper::CollectionManifestPath(const std::string& category, const std::string& collection) {
    return CategoryFolderPath(category) + collection + ".bytes";
}

std::string FileHelper::LevelFilePath(const std::string& category, const std::string& collection,
                                      const std::string& level) {
    return CollectionFolderPath(category, collection) + level + ".bytes";
}

std::string FileHelper::ScoreFolderPath(EDataPath dataPath, const std::string& category,
                                        const std::string& collection) {
    return fmt::format("{0}/Scores/{1}/{2}/{3}/", GetPersistentDataPath(), DataPathName(dataPath), category,
                       collection);
}

std::string FileHelper::ScoreFilePath(EDataPath dataPath, const std::string& category,
                                      const std::string& collection, const std::string& level) {
    return fmt::format("{0}/Scores/{1}/{2}/{3}/{4}.bytes", GetPersistentDataPath(), DataPathName(dataPath),
                       category, collection, level);
}

bool FileHelper::IsSafeName(std::string_view name) {
    if (name.empty()) return false;
    return name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
           name.find("..") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

} // namespace brixelo
