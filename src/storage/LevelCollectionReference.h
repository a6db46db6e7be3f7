// The values that name one collection: where it lives, its category, folder and display name.
#pragma once

#include "storage/EDataPath.h"

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace brixelo {

struct LevelCollectionReference {
    EDataPath path = EDataPath::Resources;
    std::string category;
    std::string folderName;
    std::string collectionName;

    LevelCollectionReference() = default;
    LevelCollectionReference(EDataPath dataPath, std::string categoryName, std::string folder,
                             std::string displayName)
        : path(dataPath), category(std::move(categoryName)), folderName(std::move(folder)),
          collectionName(std::move(displayName)) {}
    bool operator==(const LevelCollectionReference&) const = default;

    nlohmann::ordered_json ToJson() const;
    // Keys by name, missing keys keep their defaults; false when a key holds the wrong kind of value.
    bool ReadJson(const nlohmann::json& object);
};

} // namespace brixelo
