/*
 * Holds the ordered list of level names of a collection, finds a level's successor in it, and
 * converts the whole record to and from JSON. Names come from file names through LevelNameOf, both
 * when a collection is built from a file list and when ValidateData scans its folder, so the two
 * sources can be compared as plain strings. The order of `levels` is the play order that
 * GetNextLevel follows, which is why ValidateData edits the list in place and doesn't replace it
 * with the folder's listing.
 */
#include "storage/LevelCollectionData.h"

#include "storage/FolderListing.h"
#include "storage/JsonFields.h"

#include <algorithm>
#include <filesystem>

namespace brixelo {

namespace {
constexpr std::string_view kLevelExtension = ".bytes";

// The name without extension when the extension of `file` is exactly ".bytes" (".bytes" alone is a
// hidden file without extension).
std::optional<std::string> LevelNameOf(const std::string& file) {
    // Folders are cut off first, so "pack/a.b.bytes" gives "a.b"; the match is case-sensitive, and
    // "a.BYTES" is skipped.
    const std::string fileName = std::filesystem::path(file).filename().string();
    if (fileName.size() <= kLevelExtension.size() || !fileName.ends_with(kLevelExtension))
        return std::nullopt;
    return fileName.substr(0, fileName.size() - kLevelExtension.size());
}

std::vector<std::string> LevelFilesIn(const std::string& folderPath) {
    std::vector<std::string> names;
    for (const auto& file : FileNamesIn(folderPath))
        if (auto levelName = LevelNameOf(file)) names.push_back(std::move(*levelName));
    return names;
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}
} // namespace

LevelCollectionData::LevelCollectionData(std::string categoryName, std::string displayName,
                                         std::string authorName, const std::vector<std::string>& files,
                                         int32_t startVersion, std::string identifier)
    : version(startVersion), category(std::move(categoryName)), name(std::move(displayName)),
      onlineIdentifier(std::move(identifier)), author(std::move(authorName)) {
    for (const auto& file : files)
        if (auto levelName = LevelNameOf(file)) levels.push_back(std::move(*levelName));
}

// Gives the first match when a name occurs twice, and -1 when it is absent; GetNextLevel relies on
// that negative value.
int LevelCollectionData::GetLevelIndex(const std::string& level) const {
    const auto found = std::find(levels.begin(), levels.end(), level);
    return found == levels.end() ? -1 : static_cast<int>(found - levels.begin());
}

std::string LevelCollectionData::GetNextLevel(const std::string& level) const {
    const int index = GetLevelIndex(level);
    // The index is tested for -1 before the cast to size_t, which would turn it into a huge
    // number. With levels {a, b}, "b" has index 1, and 1 + 1 >= 2 ends the list.
    if (index < 0 || static_cast<size_t>(index) + 1 >= levels.size()) return "";
    return levels[static_cast<size_t>(index) + 1];
}

LevelCollectionData::ValidationResult LevelCollectionData::ValidateData(const std::string& /*fileName*/,
                                                                        const std::string& folderPath) {
    const std::vector<std::string> files = LevelFilesIn(folderPath);
    // Vector equality also compares order, so NoChanges means the same names in the same sequence
    // as the folder listing.
    if (levels == files) return ValidationResult::NoChanges;
    if (levels.size() < files.size()) {
        // Only additions are taken over: the player's order survives and new files join the end.
        for (const auto& file : files)
            if (!Contains(levels, file)) levels.push_back(file);
    } else if (levels.size() > files.size()) {
        // Names without a file are dropped and the rest keep their relative order: {c, a, b} with
        // files {a, c} becomes {c, a}.
        std::erase_if(levels, [&files](const std::string& level) { return !Contains(files, level); });
    }
    return ValidationResult::Modified;
}

std::string LevelCollectionData::ToJson() const {
    nlohmann::ordered_json record;
    record["levels"] = levels;
    record["version"] = version;
    record["category"] = category;
    record["name"] = name;
    record["onlineIdentifier"] = onlineIdentifier;
    record["author"] = author;
    return json::Dump(record);
}

std::optional<LevelCollectionData> LevelCollectionData::FromJson(std::string_view text) {
    const auto object = json::ParseObject(text);
    if (!object) return std::nullopt;
    LevelCollectionData data;
    json::FieldReader reader(*object);
    reader.Read("levels", data.levels);
    reader.Read("version", data.version);
    reader.Read("category", data.category);
    reader.Read("name", data.name);
    reader.Read("onlineIdentifier", data.onlineIdentifier);
    reader.Read("author", data.author);
    // Checked once after all the reads; a failure discards the partly filled record, so callers
    // get a complete one or none.
    if (!reader.Ok()) return std::nullopt;
    return data;
}

} // namespace brixelo
