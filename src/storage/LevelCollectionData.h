// A collection's manifest: its level order, version, names and online identity, kept beside its folder.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brixelo {

class LevelCollectionData {
public:
    enum class ValidationResult : int32_t { Modified = 0, NoChanges = 2 };

    std::vector<std::string> levels;
    int32_t version = 1;
    std::string category;
    std::string name;
    std::string onlineIdentifier;
    std::string author;

    LevelCollectionData() = default;
    // `levels` takes the names without extension of those `files` whose extension is exactly ".bytes".
    LevelCollectionData(std::string categoryName, std::string displayName, std::string authorName,
                        const std::vector<std::string>& files, int32_t startVersion, std::string identifier);

    int GetLevelIndex(const std::string& level) const;
    // "" for the last level and for a name not in the list.
    std::string GetNextLevel(const std::string& level) const;
    // Brings `levels` in line with the ".bytes" files directly in `folderPath`; `fileName` is unused.
    ValidationResult ValidateData(const std::string& fileName, const std::string& folderPath);

    std::string ToJson() const;
    // None when the text is not a JSON object of manifest fields.
    static std::optional<LevelCollectionData> FromJson(std::string_view text);
};

} // namespace brixelo
