#include "online/CloudAttributes.h"

#include "online/CloudCrypto.h"
#include "online/MegaBase64.h"

#include <algorithm>

namespace brixelo {

Bytes CloudAttributes::AttributeKey(ByteView nodeKey) {
    if (nodeKey.size() == 16) return Bytes(nodeKey.begin(), nodeKey.end());
    if (nodeKey.size() != 32) return {};
    Bytes key(16);
    for (size_t i = 0; i < 16; ++i)
        key[i] = nodeKey[i] ^ nodeKey[i + 16];
    return key;
}

std::optional<nlohmann::json> CloudAttributes::Decrypt(std::string_view encoded, ByteView key) {
    const Bytes attributeKey = AttributeKey(key);
    const Bytes cipher = MegaBase64::Decode(encoded);
    if (attributeKey.empty() || cipher.empty() || cipher.size() % 16 != 0) return std::nullopt;
    const Bytes plain = CloudCrypto::AesCbcDecrypt(attributeKey, cipher);
    const std::string_view text(reinterpret_cast<const char*>(plain.data()), plain.size());
    if (!text.starts_with("MEGA{\"")) return std::nullopt;
    const size_t end = text.find('\0');
    const std::string_view body = text.substr(4, end == std::string_view::npos ? end : end - 4);
    nlohmann::json json = nlohmann::json::parse(body, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    return json;
}

std::string CloudAttributes::Encrypt(const nlohmann::json& attributes, ByteView key) {
    Bytes plain = ToBytes("MEGA" + attributes.dump());
    plain.resize((plain.size() + 15) / 16 * 16, 0);
    return MegaBase64::Encode(CloudCrypto::AesCbcEncrypt(AttributeKey(key), plain));
}

} // namespace brixelo
