/*
 * Turns category, collection and level names into paths below the current storage root, and reads,
 * writes, renames and removes what lies there. The path builders join names unchecked, so the
 * operations test them with IsSafeName before building a path. A stored collection has two halves,
 * a folder of level files and a manifest beside it, and the operations here keep the two in step.
 * Built-in content is read through the platform's resources instead. Failures come back as false
 * or none, partly with a log line, and the shared state is just the platform pointer and
 * `usingExternal`.
 */
#include "storage/FileHelper.h"

#include "runtime/FileSystem.h"
#include "runtime/Log.h"
#include "storage/FolderListing.h"
#include "storage/Gzip.h"

#include <algorithm>
#include <filesystem>
#include <fmt/core.h>
#include <initializer_list>

namespace brixelo {

// Keeps the bare pointer without taking ownership, so the services must outlive their use here or
// be replaced by null first.
void FileHelper::SetPlatform(rt::PlatformServices* platform) {
    platform_ = platform;
}

rt::PlatformServices* FileHelper::Platform() {
    return platform_;
}

// Nothing is remembered between calls, so setting `usingExternal` redirects all later paths at
// once, while path strings built earlier still point to the old root.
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

// The trailing "/" matters: callers append a file or folder name directly. With root R and
// category "Editor" this gives "R/Levels/Editor/".
std::string FileHelper::CategoryFolderPath(const std::string& category) {
    return GetPersistentDataPath() + "/Levels/" + category + "/";
}

std::string FileHelper::CollectionFolderPath(const std::string& category, const std::string& collection) {
    return CategoryFolderPath(category) + collection + "/";
}

// The manifest sits beside the collection's folder, not in it, so listing that folder does not
// turn it up among the levels: "R/Levels/Editor/Castle.bytes" next to "R/Levels/Editor/Castle/".
std::string FileHelper::CollectionManifestPath(const std::string& category, const std::string& collection) {
    return CategoryFolderPath(category) + collection + ".bytes";
}

std::string FileHelper::LevelFilePath(const std::string& category, const std::string& collection,
                                      const std::string& level) {
    return CollectionFolderPath(category, collection) + level + ".bytes";
}

// The data path is part of the folder, so a built-in and a player-made collection with equal
// category and name keep separate scores, for example under "R/Scores/Resources/..." and
// "R/Scores/PersistentData/...".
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
    // "." would name the folder the piece is joined to: removing collection "." would empty its category.
    if (name.empty() || name == ".") return false;
    // Both separators are refused on all platforms. ".." is refused anywhere in the name, so
    // "a..b" fails too, while "a.b" passes. A NUL would end the path early once it reaches the
    // operating system.
    return name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
           name.find("..") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

namespace {
namespace stdfs = std::filesystem;

constexpr std::string_view kUnreadableFile = "File could not be read, using none: ";
constexpr std::string_view kUnwritableFile = "File could not be written: ";

bool IsFile(const std::string& path) {
    // The error_code overloads used throughout report failure without throwing. Here an error,
    // like a missing path, simply reads as "not a file".
    std::error_code error;
    return stdfs::is_regular_file(path, error);
}

bool IsFolder(const std::string& path) {
    std::error_code error;
    return stdfs::is_directory(path, error);
}

// Drops the error: a folder that already exists is fine, and one that could not be made shows up
// when the file in it is used.
void CreateFolder(const std::string& path) {
    std::error_code error;
    stdfs::create_directories(path, error);
}

void CreateParentFolder(const std::string& file) {
    CreateFolder(stdfs::path(file).parent_path().string());
}

// All writes of this source end here, so a failed one is logged once with its path and callers
// need only pass the result on.
bool Write(const std::string& path, std::string_view bytes) {
    if (rt::fs::WriteAtomic(path, bytes)) return true;
    rt::Log::Error(std::string(kUnwritableFile) + path);
    return false;
}

bool Write(const std::string& path, const std::vector<uint8_t>& bytes) {
    // Views the bytes as characters without copying them; the view is valid only as long as the
    // vector, which outlasts this call.
    return Write(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// A record that does not parse counts as missing, stays on disk and is replaced at the next save.
template <class Record>
std::optional<Record> ParseOrWarn(const std::optional<std::string>& text, const std::string& source) {
    // Absent text is passed on silently; the warning is for text that was there but did not parse.
    if (!text) return std::nullopt;
    auto record = Record::FromJson(*text);
    if (!record) rt::Log::Warning(std::string(kUnreadableFile) + source);
    return record;
}

std::optional<LevelCollectionData> ReadManifest(const std::string& path) {
    return ParseOrWarn<LevelCollectionData>(rt::fs::ReadText(path), path);
}

bool AreSafe(std::initializer_list<std::string_view> names) {
    return std::all_of(names.begin(), names.end(), FileHelper::IsSafeName);
}

// A plain rename: it fails, and does not fall back to copying, when the target is on another file
// system. It may replace an existing file, so callers must deal with the target first.
bool Move(const std::string& from, const std::string& to) {
    std::error_code error;
    stdfs::rename(stdfs::path(from), stdfs::path(to), error);
    return !error;
}

// Empties the folder but keeps the folder itself. The entries are collected before any is removed,
// because whether a running directory iterator notices removals is unspecified.
void RemoveFolderContents(const std::string& folder) {
    std::vector<stdfs::path> entries;
    std::error_code error;
    for (stdfs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
        entries.push_back(entry->path());
    // The error is not checked between entries, so one that cannot be removed does not keep the
    // others from going.
    for (const auto& entry : entries)
        stdfs::remove_all(entry, error);
}
} // namespace

// `result` is set in two stages: ReadLevelFile explains why there are no bytes, and DecodeLevel
// overwrites it once there are some.
std::optional<Level> FileHelper::ObtainLevel(EDataPath dataPath, const std::string& category,
                                             const std::string& collection, const std::string& levelName,
                                             ObtainFileResult& result) {
    const auto bytes = ReadLevelFile(dataPath, category, collection, levelName, result);
    if (!bytes) return std::nullopt;
    return DecodeLevel(*bytes, result);
}

std::optional<std::vector<uint8_t>> FileHelper::ReadLevelFile(EDataPath dataPath, const std::string& category,
                                                              const std::string& collection,
                                                              const std::string& levelName,
                                                              ObtainFileResult& result) {
    // Early returns below thus mean "nothing there". It also stays Empty when bytes are returned,
    // so callers must test the returned optional, not `result`, to learn whether the read worked.
    result = ObtainFileResult::Empty;
    if (!AreSafe({category, collection, levelName})) return std::nullopt;
    if (dataPath == EDataPath::Resources) {
        if (platform_ == nullptr) return std::nullopt;
        // Resource names carry no ".bytes" extension and no storage root, unlike the file path
        // built below.
        return platform_->Resources().Bytes("Levels/" + category + "/" + collection + "/" + levelName);
    }
    const std::string file = LevelFilePath(category, collection, levelName);
    // Even a read creates the collection's folder, so looking up a level in an unknown collection
    // leaves an empty folder behind.
    CreateParentFolder(file);
    std::error_code error;
    if (!stdfs::exists(file, error)) {
        rt::Log::Warning("Path doesn't exist: " + file);
        return std::nullopt;
    }
    // A file of zero length holds no level: it is deleted and reported as Empty, so DoesLevelExist
    // stops finding it. The IsFile test comes first because file_size is not meaningful for a
    // folder.
    if (IsFile(file) && stdfs::file_size(file, error) == 0) {
        rt::Log::Warning("File is empty...");
        stdfs::remove(file, error);
        return std::nullopt;
    }
    auto bytes = rt::fs::ReadBytes(file);
    // The file exists and is not empty but could not be read, which sets it apart from a missing
    // one.
    if (!bytes) result = ObtainFileResult::Corrupt;
    return bytes;
}

std::optional<Level> FileHelper::DecodeLevel(const std::vector<uint8_t>& fileBytes,
                                             ObtainFileResult& result) {
    // Set before any step so that each early return reports Corrupt; Success is assigned only
    // after unzipping, parsing and the cell check have all passed.
    result = ObtainFileResult::Corrupt;
    const auto raw = Gzip::Decompress(fileBytes);
    if (!raw) return std::nullopt;
    auto data =
        Level::Data::FromJson(std::string_view(reinterpret_cast<const char*>(raw->data()), raw->size()));
    if (!data) return std::nullopt;
    // Well-formed JSON can still describe unusable cells, so this check must stay ahead of
    // building the Level.
    if (!data->HasValidCells()) {
        rt::Log::Warning("Corrupted level");
        return std::nullopt;
    }
    result = ObtainFileResult::Success;
    return Level(std::move(*data));
}

// The counterpart of DecodeLevel: JSON text first, then gzip. A change to one side's steps needs
// the same change in the other.
std::vector<uint8_t> FileHelper::EncodeLevel(const Level::Data& data) {
    const std::string text = data.ToJson();
    return Compress(std::vector<uint8_t>(text.begin(), text.end()));
}

// The two branches differ in strictness. A built-in level is fully decoded and must succeed, while
// for a stored one the file's presence is enough, so ObtainLevel can still answer Corrupt for it.
bool FileHelper::DoesLevelExist(EDataPath dataPath, const std::string& fileName, const std::string& category,
                                const std::string& collection) {
    if (dataPath == EDataPath::Resources) {
        ObtainFileResult result = ObtainFileResult::Empty;
        ObtainLevel(dataPath, category, collection, fileName, result);
        return result == ObtainFileResult::Success;
    }
    if (!AreSafe({fileName, category, collection})) return false;
    const std::string file = LevelFilePath(category, collection, fileName);
    CreateParentFolder(file);
    return IsFile(file);
}

bool FileHelper::SaveLevel(const Level* level, const std::string& fileName, const std::string& category,
                           const std::string& collection) {
    if (level == nullptr) {
        rt::Log::Info("Level is null");
        return false;
    }
    if (!AreSafe({fileName, category, collection})) return false;
    if (!Write(LevelFilePath(category, collection, fileName), EncodeLevel(level->ToData()))) return false;
    // Runs after the level is written so that the folder listing behind the manifest includes the
    // new file. If this step fails, the result is false although the level file is already on
    // disk.
    return CreateCollection(category, collection);
}

// Deletes just the level's file. The manifest is not rewritten here; GetCollection checks it
// against the folder at the next read.
bool FileHelper::RemoveLevel(const std::string& fileName, const std::string& folder,
                             const std::string& collection) {
    if (!AreSafe({fileName, folder, collection})) return false;
    const std::string file = LevelFilePath(folder, collection, fileName);
    CreateParentFolder(file);
    if (!IsFile(file)) return false;
    std::error_code error;
    return stdfs::remove(file, error);
}

bool FileHelper::RenameLevel(const std::string& fileName, const std::string& category,
                             const std::string& collection, const std::string& newName) {
    if (!AreSafe({fileName, category, collection, newName})) return false;
    const std::string from = LevelFilePath(category, collection, fileName);
    const std::string to = LevelFilePath(category, collection, newName);
    CreateParentFolder(from);
    CreateParentFolder(to);
    std::error_code error;
    // An existing target is refused because a rename can silently replace it, which would lose the
    // other level.
    if (!IsFile(from) || stdfs::exists(to, error) || from == to) return false;
    stdfs::rename(from, to, error);
    if (error) return false;
    auto data = GetCollection(EDataPath::PersistentData, category, collection);
    // The file already carries its new name at this point, so a missing or unreadable manifest
    // does not turn the rename into a failure.
    if (!data) return true;
    const auto entry = std::find(data->levels.begin(), data->levels.end(), fileName);
    if (entry != data->levels.end()) *entry = newName;
    SetCollectionData(category, collection, *data, false);
    return true;
}

std::vector<uint8_t> FileHelper::Compress(const std::vector<uint8_t>& raw) {
    return Gzip::Compress(raw);
}

std::optional<std::vector<uint8_t>> FileHelper::Decompress(const std::vector<uint8_t>& gzip) {
    return Gzip::Decompress(gzip);
}

// None and an empty list differ: none means an unsafe category or a folder that was missing. As
// that folder is created on the way out, the next call answers an empty list instead.
std::optional<std::vector<LevelCollectionReference>>
FileHelper::GetLevelCollections(EDataPath dataPath, const std::string& category) {
    if (!IsSafeName(category)) return std::nullopt;
    std::vector<LevelCollectionReference> references;
    if (dataPath == EDataPath::Resources) {
        if (platform_ == nullptr) return references;
        const auto& resources = platform_->Resources();
        const std::string folder = "Levels/" + category;
        for (const auto& name : resources.List(folder)) {
            const auto text = resources.Text(folder + "/" + name);
            // The manifest text is not parsed here, only checked for content, so the resource name
            // serves as both folder name and display name.
            if (text && !text->empty()) references.emplace_back(EDataPath::Resources, category, name, name);
        }
        return references;
    }
    const std::string folder = CategoryFolderPath(category);
    if (!IsFolder(folder)) {
        CreateFolder(folder);
        return std::nullopt;
    }
    for (const auto& fileName : FileNamesIn(folder)) {
        // Exactly "NAME.bytes": a temporary or renamed copy of a manifest is not a collection.
        constexpr std::string_view kManifestExtension = ".bytes";
        if (!fileName.ends_with(kManifestExtension) || fileName.size() == kManifestExtension.size()) continue;
        // Reads without ValidateData, so listing a category does not rewrite manifests. One that
        // does not parse is logged and left out of the list.
        const auto manifest = ReadManifest(folder + fileName);
        if (!manifest) continue;
        // The folder name is the file name without its extension: "Castle.bytes" has 12
        // characters, less 6 leaves "Castle". The display name comes from inside the manifest and
        // may differ.
        references.emplace_back(dataPath, category,
                                fileName.substr(0, fileName.size() - kManifestExtension.size()),
                                manifest->name);
    }
    return references;
}

// Both halves must be present; a manifest without its folder, or a folder without its manifest,
// does not count.
bool FileHelper::DoesCollectionExist(const std::string& category, const std::string& collection) {
    if (!AreSafe({category, collection})) return false;
    return IsFile(CollectionManifestPath(category, collection)) &&
           IsFolder(CollectionFolderPath(category, collection));
}

// Also refreshes an existing collection, which is how SaveLevel uses it: a readable manifest is
// validated against the folder and written back, whether or not anything changed.
bool FileHelper::CreateCollection(const std::string& category, const std::string& collection) {
    if (!AreSafe({category, collection})) return false;
    const std::string folder = CollectionFolderPath(category, collection);
    const std::string manifestPath = CollectionManifestPath(category, collection);
    CreateFolder(folder);
    // A manifest that does not parse ends up like a missing one, and the fresh one below replaces
    // it.
    auto manifest = IsFile(manifestPath) ? ReadManifest(manifestPath) : std::nullopt;
    if (manifest) {
        manifest->ValidateData(collection, folder);
        return Write(manifestPath, manifest->ToJson());
    }
    // Starts from the files now in the folder, so levels already on disk are passed to the new
    // manifest.
    const LevelCollectionData created(category, collection, "", FileNamesIn(folder), 1, "");
    return Write(manifestPath, created.ToJson());
}

// Reading a stored collection can also write: when validation against the folder modifies the
// manifest, the new state is saved. The caller gets the modified data even if that write fails.
// Built-in manifests are returned as parsed.
std::optional<LevelCollectionData> FileHelper::GetCollection(EDataPath dataPath, const std::string& category,
                                                             const std::string& collection) {
    if (!AreSafe({category, collection})) return std::nullopt;
    if (dataPath == EDataPath::Resources) {
        if (platform_ == nullptr) return std::nullopt;
        const std::string name = "Levels/" + category + "/" + collection;
        return ParseOrWarn<LevelCollectionData>(platform_->Resources().Text(name), name);
    }
    const std::string manifestPath = CollectionManifestPath(category, collection);
    if (!IsFile(manifestPath)) return std::nullopt;
    auto manifest = ReadManifest(manifestPath);
    if (!manifest) return std::nullopt;
    // A missing folder lists as empty.
    if (manifest->ValidateData(collection, CollectionFolderPath(category, collection)) ==
        LevelCollectionData::ValidationResult::Modified)
        Write(manifestPath, manifest->ToJson());
    return manifest;
}

std::optional<LevelCollectionData> FileHelper::GetCollection(const LevelCollectionReference& reference) {
    return GetCollection(reference.path, reference.category, reference.folderName);
}

// Replaces the whole manifest with `data`, without validating it against the folder. Callers
// should therefore start from a manifest they have just read, as UpdateCollectionVersion does.
bool FileHelper::SetCollectionData(const std::string& category, const std::string& collection,
                                   const LevelCollectionData& data, bool create) {
    if (!AreSafe({category, collection})) return false;
    // The result can be ignored because the file check below catches a manifest that was not
    // created.
    if (create) CreateCollection(category, collection);
    const std::string manifestPath = CollectionManifestPath(category, collection);
    if (!IsFile(manifestPath)) {
        rt::Log::Warning("Could not set collection, because it doesnt exist");
        return false;
    }
    return Write(manifestPath, data.ToJson());
}

// Ignores `reference.path`: the write goes below the storage root even for a reference to built-in
// content.
bool FileHelper::SetCollectionData(const LevelCollectionReference& reference, const LevelCollectionData& data,
                                   bool create) {
    return SetCollectionData(reference.category, reference.folderName, data, create);
}

// Reads, raises and writes back, so version 4 becomes 5. No lock is held in between, so a manifest
// change made meanwhile by someone else would be overwritten.
bool FileHelper::UpdateCollectionVersion(const std::string& category, const std::string& collection) {
    auto data = GetCollection(EDataPath::PersistentData, category, collection);
    if (!data) return false;
    // The version is read from a file: it stops at the largest value instead of overflowing.
    if (data->version < std::numeric_limits<int32_t>::max()) ++data->version;
    return SetCollectionData(category, collection, *data, false);
}

bool FileHelper::RenameCollection(const std::string& category, const std::string& collection,
                                  const std::string& newName, bool moveScores) {
    if (!AreSafe({category, collection, newName})) return false;
    const std::string folder = CollectionFolderPath(category, collection);
    const std::string manifestPath = CollectionManifestPath(category, collection);
    const std::string newFolder = CollectionFolderPath(category, newName);
    const std::string newManifest = CollectionManifestPath(category, newName);
    // Moving onto an existing collection would silently replace its manifest.
    std::error_code error;
    // Either half of the new name blocks the rename. Renaming a collection to its own name is
    // refused as well, since its own files are found.
    if (stdfs::exists(newFolder, error) || stdfs::exists(newManifest, error)) return false;
    // A half that does not exist is skipped, not treated as a failure; only one that is there has
    // to move.
    if (IsFolder(folder) && !Move(folder, newFolder)) return false;
    if (IsFile(manifestPath) && !Move(manifestPath, newManifest)) return false;
    if (!moveScores) return true;
    const std::string scores = ScoreFolderPath(EDataPath::PersistentData, category, collection);
    if (!IsFolder(scores)) return true;
    // Scores left behind by a removed collection of the new name belong to no level any more.
    const std::string newScores = ScoreFolderPath(EDataPath::PersistentData, category, newName);
    // Must come before the move, because a folder cannot be renamed onto one that still has
    // contents. The parent folder needs no creating: it is the category folder that already holds
    // `scores`.
    stdfs::remove_all(newScores, error);
    return Move(scores, newScores);
}

bool FileHelper::RenameCollection(const LevelCollectionReference& reference, const std::string& newName,
                                  bool moveScores) {
    return RenameCollection(reference.category, reference.folderName, newName, moveScores);
}

// The manifest goes first: listings are built from manifests, so a removal cut short does not
// leave a listed collection with missing levels. True means the names were acceptable, not that
// anything was deleted, and scores stay on disk.
bool FileHelper::RemoveCollection(const std::string& category, const std::string& collection) {
    if (!AreSafe({category, collection})) return false;
    std::error_code error;
    stdfs::remove(CollectionManifestPath(category, collection), error);
    stdfs::remove_all(CollectionFolderPath(category, collection), error);
    return true;
}

// Sweeps below the current root only, so `usingExternal` must have its final value before this is
// called.
int FileHelper::RemoveInterruptedWrites() {
    const int removed = rt::fs::RemoveTemporaryFiles(GetPersistentDataPath());
    if (removed > 0) rt::Log::Info(fmt::format("Removed {} files of interrupted writes", removed));
    return removed;
}

// The waiting download at TempFilePath lies in this folder too, so call this only once it is no
// longer needed. A missing folder is not created.
void FileHelper::ClearTempDirectory() {
    const std::string temp = TempDirectoryPath();
    if (IsFolder(temp)) RemoveFolderContents(temp);
}

// Scores are stored as plain JSON, not gzipped like levels. `dataPath` only picks the subfolder,
// so scores of built-in levels are also written below the storage root.
bool FileHelper::SaveScore(const ScoreManager::ScoreData& score, EDataPath dataPath,
                           const std::string& category, const std::string& collection,
                           const std::string& level) {
    if (!AreSafe({category, collection, level})) return false;
    return Write(ScoreFilePath(dataPath, category, collection, level), score.ToJson());
}

std::string FileHelper::StatisticFilePath() {
    return GetPersistentDataPath() + "/statistics.bytes";
}

std::optional<StatisticData> FileHelper::GetStatisticData() {
    const std::string file = StatisticFilePath();
    // Tested up front so that having no statistics yet passes without a log line.
    if (!IsFile(file)) return std::nullopt;
    return ParseOrWarn<StatisticData>(rt::fs::ReadText(file), file);
}

bool FileHelper::SaveStatisticData(const StatisticData& data) {
    return Write(StatisticFilePath(), data.ToJson());
}

// None covers both a level without a saved score and a score file that does not parse; only the
// latter is logged. The score folder is created even when there is nothing to load.
std::optional<ScoreManager::ScoreData> FileHelper::LoadScore(EDataPath dataPath, const std::string& category,
                                                             const std::string& collection,
                                                             const std::string& level) {
    if (!AreSafe({category, collection, level})) return std::nullopt;
    const std::string file = ScoreFilePath(dataPath, category, collection, level);
    CreateParentFolder(file);
    if (!IsFile(file)) return std::nullopt;
    return ParseOrWarn<ScoreManager::ScoreData>(rt::fs::ReadText(file), file);
}

} // namespace brixelo
