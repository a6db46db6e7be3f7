// The move of the saved data to the device's shared external storage: ask for the permission, copy
// the private folder there once, and from then on use the external folder as the storage root.
#pragma once

#include "storage/IConfirmationPrompt.h"

#include <string>
#include <vector>

namespace brixelo {

class StorageMigration {
public:
    static constexpr const char* kRefusedMessage = "Without permission you cannot share levels and the game "
                                                   "data is lost when the app is removed. Are you sure?";
    // Folders the copy leaves out, besides the platform's own: only the name "temp" on every backend
    // so far, since neither the headless nor the desktop platform keeps folders in the private root.
    static const std::vector<std::string>& SkippedFolders();

    // Who asks the player after a refused permission; null (the default) keeps the private root
    // without asking.
    static void SetPrompt(IConfirmationPrompt* prompt);

    // Run once at start-up, before the settings file is read. With the permission, switches the root
    // to the external folder (copying the private data first when that folder does not exist yet);
    // without it, asks for it and continues when the platform answers.
    static void SetToExternalStorage();
    // Copies the private root to the external folder, through a staging folder so that a copy cut
    // short is never taken for a finished one. True when there was nothing to copy or all was copied.
    static bool TryMoveAllLocalFilesToGlobalFolder();
    // Depth-first copy of `source` into `target`, replacing same-named files; folders whose target
    // name is in `ignoreFolders` (exact match) are skipped, and links are neither copied nor followed.
    // False when anything could not be copied.
    static bool CopyDirectory(const std::string& source, const std::string& target,
                              const std::vector<std::string>& ignoreFolders);
    // The platform's external storage folder, "" when there is none.
    static std::string GetAndroidExternalStoragePath();

private:
    static void SwitchToExternal();
    static void AskAfterRefusal();

    static inline IConfirmationPrompt* prompt_ = nullptr;
};

} // namespace brixelo
