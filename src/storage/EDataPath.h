// Where a collection lives: the built-in resources, the storage root, or a download from the online store.
#pragma once

#include <cstdint>
#include <string_view>

namespace brixelo {

enum class EDataPath : int32_t { Resources = 0, PersistentData = 1, Online = 2 };

// The name score folders are filed under ("Resources", "PersistentData", "Online").
std::string_view DataPathName(EDataPath path);

// Where the collections of a category live: "Main" is the built-in campaign, "Online" holds downloads,
// and every other category ("Editor" among them) is the player's own, under the storage root.
EDataPath CategoryDataPath(std::string_view category);

} // namespace brixelo
