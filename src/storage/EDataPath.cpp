/*
 * Translates storage locations into folder names and collection categories into storage locations.
 */
#include "storage/EDataPath.h"

namespace brixelo {

std::string_view DataPathName(EDataPath path) {
    switch (path) {
    case EDataPath::Resources:
        return "Resources";
    case EDataPath::PersistentData:
        return "PersistentData";
    case EDataPath::Online:
        return "Online";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "";
}

EDataPath CategoryDataPath(std::string_view category) {
    if (category == "Main") return EDataPath::Resources;
    if (category == "Online") return EDataPath::Online;
    return EDataPath::PersistentData;
}

} // namespace brixelo
