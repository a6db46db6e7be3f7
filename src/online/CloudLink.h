// A public link of the service: "<base>file/<handle>#<key>" or "<base>folder/<handle>#<key>" (the older
// "#!handle!key" and "#F!handle!key" forms are read too).
#pragma once

#include "online/Bytes.h"

#include <optional>
#include <string>
#include <string_view>

namespace brixelo {

struct CloudLink {
    bool folder = false;
    std::string handle; // base64, 8 characters
    Bytes key;          // 16 bytes for a folder, 32 for a file

    // None unless the text begins with `base` and carries a well-formed handle and key.
    static std::optional<CloudLink> Parse(std::string_view text, std::string_view base);
    std::string ToText(std::string_view base) const;
};

} // namespace brixelo
