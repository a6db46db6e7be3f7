/*
 * Turns a resource's bytes into text unchanged: no encoding is checked or converted.
 */
#include "runtime/PlatformServices.h"

namespace brixelo::rt {

std::optional<std::string> PackedResources::Text(const std::string& name) const {
    auto bytes = Bytes(name);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

} // namespace brixelo::rt
