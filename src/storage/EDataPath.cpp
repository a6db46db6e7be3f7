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
    return "";
}

} // namespace brixelo
