// Node attributes: "MEGA" + a JSON object, zero-padded and AES-CBC encrypted under the node's key.
#pragma once

#include "online/Bytes.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace brixelo {

class CloudAttributes {
public:
    // None for a wrong key or anything that is not "MEGA" followed by a JSON object.
    static std::optional<nlohmann::json> Decrypt(std::string_view encoded, ByteView key);
    static std::string Encrypt(const nlohmann::json& attributes, ByteView key);
    // The key the attributes of a node are encrypted with: a folder's key, or a file key's two halves XORed.
    static Bytes AttributeKey(ByteView nodeKey);
};

} // namespace brixelo
