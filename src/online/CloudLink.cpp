/*
 * Converts public links between text and a checked handle and key. Parse strips the base,
 * recognises the current or the older form and leaves the checks to Make, so both forms obey the
 * same rules; ToText writes only the current form.
 */
#include "online/CloudLink.h"

#include "online/MegaBase64.h"

#include <cctype>

namespace brixelo {
namespace {

bool IsBase64Text(std::string_view text) {
    // The cast matters: isalnum is undefined for negative char values.
    for (const char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
    return !text.empty();
}

std::optional<CloudLink> Make(bool folder, std::string_view handle, std::string_view key) {
    if (handle.size() != 8 || !IsBase64Text(handle) || !IsBase64Text(key)) return std::nullopt;
    CloudLink link{folder, std::string(handle), MegaBase64::Decode(key)};
    // The link type fixes the key length, so a file key in a folder link is refused.
    if (link.key.size() != (folder ? 16u : 32u) || MegaBase64::Decode(handle).size() != 6)
        return std::nullopt;
    return link;
}

} // namespace

std::optional<CloudLink> CloudLink::Parse(std::string_view text, std::string_view base) {
    if (!text.starts_with(base)) return std::nullopt;
    std::string_view rest = text.substr(base.size());
    for (const auto& [prefix, folder] : {std::pair{"file/", false}, std::pair{"folder/", true}}) {
        const std::string_view start(prefix);
        if (!rest.starts_with(start)) continue;
        rest.remove_prefix(start.size());
        const size_t hash = rest.find('#');
        // Once a current prefix matched, a missing '#' ends the parse; the older form is not
        // tried.
        if (hash == std::string_view::npos) return std::nullopt;
        return Make(folder, rest.substr(0, hash), rest.substr(hash + 1));
    }
    const bool folder = rest.starts_with("#F!");
    if (!folder && !rest.starts_with("#!")) return std::nullopt;
    // Leaves "handle!key" for both older forms.
    rest.remove_prefix(folder ? 3 : 2);
    const size_t bang = rest.find('!');
    if (bang == std::string_view::npos) return std::nullopt;
    return Make(folder, rest.substr(0, bang), rest.substr(bang + 1));
}

std::string CloudLink::ToText(std::string_view base) const {
    return std::string(base) + (folder ? "folder/" : "file/") + handle + "#" + MegaBase64::Encode(key);
}

} // namespace brixelo
