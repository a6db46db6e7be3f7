/*
 * Converts a collection reference to and from a JSON object, with the data path stored as its
 * number.
 */
#include "storage/LevelCollectionReference.h"

#include "storage/JsonFields.h"

namespace brixelo {

nlohmann::ordered_json LevelCollectionReference::ToJson() const {
    nlohmann::ordered_json record;
    record["path"] = static_cast<int32_t>(path);
    record["category"] = category;
    record["folderName"] = folderName;
    record["collectionName"] = collectionName;
    return record;
}

// Reads straight into the members, so after a false result some of them may already have changed.
// `pathNumber` starts from the current path, so a missing key leaves it as it was.
bool LevelCollectionReference::ReadJson(const nlohmann::json& object) {
    json::FieldReader reader(object);
    auto pathNumber = static_cast<int32_t>(path);
    reader.Read("path", pathNumber);
    reader.Read("category", category);
    reader.Read("folderName", folderName);
    reader.Read("collectionName", collectionName);
    path = static_cast<EDataPath>(pathNumber);
    return reader.Ok();
}

} // namespace brixelo
