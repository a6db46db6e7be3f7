// The static storage facade: the storage root and its layout, level files, collection manifests and
// score files. Every game file goes through here; nothing read is cached.
#pragma once

#include "runtime/PlatformServices.h"
#include "runtime/Tasks.h"
#include "storage/EDataPath.h"
#include "storage/Level.h"
#include "storage/LevelCollectionData.h"
#include "storage/LevelCollectionReference.h"
#include "storage/Replay.h"
#include "storage/ScoreManager.h"
#include "storage/StatisticData.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brixelo {

class FileHelper {
public:
    // The services the facade reads the storage root, resources and version from; set by the app and
    // by tests. Null leaves the facade without a root: every path is then relative to "".
    static void SetPlatform(rt::PlatformServices* platform);
    static rt::PlatformServices* Platform();

    // Set once per run by the move to shared external storage; selects the external folder as root.
    static inline bool usingExternal = false;

    // Paths. Built anew from the root on every call, joined with "/".
    static std::string GetPersistentDataPath();
    // The shared external storage folder: the platform's external path + "/Quandrel/Brixelo".
    static std::string ExternalDataPath();
    static std::string TempDirectoryPath();
    static std::string TempFilePath();
    static std::string CategoryFolderPath(const std::string& category);
    // R + "/Levels/" + category + "/" + collection + "/" (with the trailing "/").
    static std::string CollectionFolderPath(const std::string& category, const std::string& collection);
    // R + "/Levels/" + category + "/" + collection + ".bytes".
    static std::string CollectionManifestPath(const std::string& category, const std::string& collection);
    static std::string LevelFilePath(const std::string& category, const std::string& collection,
                                     const std::string& level);
    static std::string ScoreFolderPath(EDataPath dataPath, const std::string& category,
                                       const std::string& collection);
    static std::string ScoreFilePath(EDataPath dataPath, const std::string& category,
                                     const std::string& collection, const std::string& level);
    // Whether a name from outside (category, collection or level) may become one piece of a path:
    // not empty, not ".", no "/", "\\", ".." or NUL.
    static bool IsSafeName(std::string_view name);

    // Levels.
    static std::optional<Level> ObtainLevel(EDataPath dataPath, const std::string& category,
                                            const std::string& collection, const std::string& levelName,
                                            ObtainFileResult& result);
    // The bytes of a level's file as ObtainLevel reads them, not decoded; none with Empty or Corrupt
    // in `result` when there are none to read.
    static std::optional<std::vector<uint8_t>> ReadLevelFile(EDataPath dataPath, const std::string& category,
                                                             const std::string& collection,
                                                             const std::string& levelName,
                                                             ObtainFileResult& result);
    static bool DoesLevelExist(EDataPath dataPath, const std::string& fileName, const std::string& category,
                               const std::string& collection);
    // Always under the storage root; false when nothing was written.
    static bool SaveLevel(const Level* level, const std::string& fileName, const std::string& category,
                          const std::string& collection);
    static bool RemoveLevel(const std::string& fileName, const std::string& folder,
                            const std::string& collection);
    static bool RenameLevel(const std::string& fileName, const std::string& category,
                            const std::string& collection, const std::string& newName);
    // A level from the bytes of a level file (gzip of its JSON): Success, or Corrupt with none.
    static std::optional<Level> DecodeLevel(const std::vector<uint8_t>& fileBytes, ObtainFileResult& result);
    static std::vector<uint8_t> EncodeLevel(const Level::Data& data);
    static std::vector<uint8_t> Compress(const std::vector<uint8_t>& raw);
    // None when `gzip` is not one complete gzip stream.
    static std::optional<std::vector<uint8_t>> Decompress(const std::vector<uint8_t>& gzip);

    // Collections.
    static std::optional<std::vector<LevelCollectionReference>>
    GetLevelCollections(EDataPath dataPath, const std::string& category);
    static bool DoesCollectionExist(const std::string& category, const std::string& collection);
    static bool CreateCollection(const std::string& category, const std::string& collection);
    static std::optional<LevelCollectionData> GetCollection(EDataPath dataPath, const std::string& category,
                                                            const std::string& collection);
    static std::optional<LevelCollectionData> GetCollection(const LevelCollectionReference& reference);
    static bool SetCollectionData(const std::string& category, const std::string& collection,
                                  const LevelCollectionData& data, bool create);
    static bool SetCollectionData(const LevelCollectionReference& reference, const LevelCollectionData& data,
                                  bool create);
    static bool UpdateCollectionVersion(const std::string& category, const std::string& collection);
    static bool RenameCollection(const std::string& category, const std::string& collection,
                                 const std::string& newName, bool moveScores);
    static bool RenameCollection(const LevelCollectionReference& reference, const std::string& newName,
                                 bool moveScores);
    static bool RemoveCollection(const std::string& category, const std::string& collection);
    static void ClearTempDirectory();
    // Removes the temporary files of atomic writes that a stopped run left below the storage root.
    static int RemoveInterruptedWrites();

    // Archives: collection archives and the backup (the format is in ArchiveReader / ArchiveWriter).
    using ProgressDelegate = std::function<void(const std::string&)>;
    // The task facility that packs folders on a worker thread; set by the app and by tests.
    static void SetTasks(rt::Tasks* tasks);
    // Packs `sInDir` into `sOutFile` on a worker thread; `progress` (percent, never 100) and `result`
    // run on the main thread. `ignoreTags` names entries directly in `sInDir` to leave out.
    // result(false) when packing failed or no task facility is set.
    static void CompressDirectory(const std::string& sInDir, const std::string& sOutFile,
                                  std::function<void(double)> progress, std::function<void(bool)> result,
                                  std::vector<std::string> ignoreTags = {});
    // Makes `sDir` hold exactly the archive's files once all of them unpacked; `progress` gets each
    // record's path, then "" at the end. False, with `sDir` untouched, for a damaged or hostile archive.
    static bool DecompressToDirectory(const std::string& sCompressedFile, const std::string& sDir,
                                      const ProgressDelegate& progress = {});
    // Packs the editor collection `reference.folderName` into R + "/Temp/" + name + ".zipcollection";
    // `filePath` receives that path, or "" on failure.
    static void ZipCollection(const LevelCollectionReference& reference,
                              std::function<void(std::string)> filePath,
                              std::function<void(double)> progress = {});
    // Unpacks the download (TempFilePath) as collection `folderName` of `category`, replacing an existing
    // one only when the archive unpacked whole with a manifest; `result` runs once, before returning.
    static void UnZipCollection(const std::string& category, const std::string& folderName,
                                std::function<void(bool)> result);
    // Packs the storage root, without its "Temp" folder, into R + "/Temp/backup.zip"; `result`
    // receives that path, or "" on failure.
    static void CompressAndReturnSaveData(std::function<void(std::string)> result);

    // The move to shared external storage (StorageMigration).
    static void SetToExternalStorage();
    static bool TryMoveAllLocalFilesToGlobalFolder();
    static bool CopyDirectory(const std::string& source, const std::string& target,
                              const std::vector<std::string>& ignoreFolders);
    static std::string GetAndroidExternalStoragePath();

    // Scores.
    static bool SaveScore(const ScoreManager::ScoreData& score, EDataPath dataPath,
                          const std::string& category, const std::string& collection,
                          const std::string& level);
    static std::optional<ScoreManager::ScoreData> LoadScore(EDataPath dataPath, const std::string& category,
                                                            const std::string& collection,
                                                            const std::string& level);

    // Statistics: R + "/statistics.bytes".
    static std::string StatisticFilePath();
    // None when there is no file or it does not read (a warning names it; the file stays as it is).
    static std::optional<StatisticData> GetStatisticData();
    static bool SaveStatisticData(const StatisticData& data);

    // Replays.
    // R + "/Replays/" + category + "/" + level + "/" + level + "_" + time + ".bytes", where time is the
    // local "yyyy-MM-dd-HHmmss" of `savedAt`.
    static std::string ReplayFilePath(const std::string& category, const std::string& level,
                                      std::chrono::system_clock::time_point savedAt);
    // Writes the replay under the storage root, named by the local time of saving, replacing a file of
    // the same name; answers the path written, or "" when nothing was written.
    static std::string SaveReplay(const Replay& replay);
    static std::string SaveReplay(const Replay& replay, std::chrono::system_clock::time_point savedAt);
    // A replay file of the storage root (`path` in full) or a built-in replay resource (`path` from
    // "Replays/"); none, with a log line, when there is nothing there or it is not a replay.
    static std::optional<Replay> LoadReplay(EDataPath dataPath, const std::string& path);
    // Every replay of `category`: resources "Replays/" + category + "/" + level + "/" + name in listing
    // order, or the full paths of the files one folder deep in R + "/Replays/" + category (none when
    // that folder is missing). Nothing is online.
    static std::optional<std::vector<std::string>> GetReplayPaths(EDataPath dataPath,
                                                                  const std::string& category);

private:
    static inline rt::PlatformServices* platform_ = nullptr;
};

} // namespace brixelo
