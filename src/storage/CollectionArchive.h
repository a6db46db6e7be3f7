// Folders to archive files and back: packing a folder tree, and unpacking an archive so that a folder
// is only ever replaced by a completely unpacked one.
#pragma once

#include "storage/ArchiveReader.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace brixelo {

class CollectionArchive {
public:
    using Progress = std::function<void(double)>;
    using RecordSeen = std::function<void(const std::string& relativePath)>;

    // The regular files below `folder` as sorted "/"-separated relative paths. Symbolic links are left
    // out; so is every entry directly in `folder` whose name is in `ignoredNames`. None when the folder
    // cannot be listed whole.
    static std::optional<std::vector<std::string>>
    ListFiles(const std::string& folder, const std::vector<std::string>& ignoredNames = {});

    // Packs every listed file of `folder` into `outFile`, replacing it. Before the i-th of n files it
    // reports i / (n + 1) * 100. False, with the reason logged, when the files exceed what a reader
    // accepts (`limits`), a file cannot be read or recorded, or the archive cannot be written;
    // `outFile` is then left as it was.
    static bool Pack(const std::string& folder, const std::string& outFile,
                     const std::vector<std::string>& ignoredNames = {}, const Progress& progress = {},
                     const ArchiveLimits& limits = {});

    // Writes the records of `archiveFile` below `folder`, which must be a fresh folder of the caller's
    // (an existing link inside it is never followed). False for a damaged or hostile archive; what was
    // written so far stays for the caller to remove.
    static bool UnpackInto(const std::string& archiveFile, const std::string& folder,
                           const ArchiveReader::Limits& limits = {}, const RecordSeen& seen = {});

    // A new empty folder beside `target` (same parent, so a rename can swap it in); none on failure.
    static std::optional<std::string> MakeStagingFolder(const std::string& target);
    // Puts `staging` in the place of `target`, removing the old `target` (a link there is removed, not
    // followed). False, with both left as they were, when the swap fails.
    static bool ReplaceFolder(const std::string& staging, const std::string& target);
    // Unpacks `archiveFile` into a staging folder and swaps it in for `target` only when every record
    // was written; otherwise `target` is untouched and the staging folder removed.
    static bool UnpackReplacing(const std::string& archiveFile, const std::string& target,
                                const ArchiveReader::Limits& limits = {}, const RecordSeen& seen = {});
};

} // namespace brixelo
