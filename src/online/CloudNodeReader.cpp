/*
 * Turns listing answers into nodes by finding a key for each one that the key ring can decrypt.
 * ReadListing first adds share keys to the ring, then passes every entry to ReadNode, which gets
 * the key from ReadNodeKey and tests it on the node's attributes. Missing or mistyped fields
 * become empty strings or fallbacks instead of exceptions.
 */
#include "online/CloudNodeReader.h"

#include "online/CloudAttributes.h"
#include "online/CloudCrypto.h"
#include "online/MegaBase64.h"

namespace brixelo {
namespace {

std::string StringField(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Fractions and text give the fallback. Unsigned values are read as uint64_t so that those above
// the int64_t range survive.
template <class T>
T NumberField(const nlohmann::json& object, const char* key, T fallback) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number_integer()) return fallback;
    return it->is_number_unsigned() ? static_cast<T>(it->get<uint64_t>())
                                    : static_cast<T>(it->get<int64_t>());
}

Bytes DecryptKey(const std::string& encoded, ByteView with) {
    const Bytes cipher = MegaBase64::Decode(encoded);
    if (with.size() != 16 || (cipher.size() != 16 && cipher.size() != 32)) return {};
    return CloudCrypto::AesEcbDecrypt(with, cipher);
}

CloudNodeType TypeOf(int type) {
    switch (type) {
    case 0:
        return CloudNodeType::File;
    case 1:
        return CloudNodeType::Folder;
    case 2:
        return CloudNodeType::Root;
    case 4:
        return CloudNodeType::Trash;
    default:
        return CloudNodeType::Other;
    }
}

void ReadLegacyShareKeys(const nlohmann::json& answer, CloudKeyRing& keys) {
    const auto ok = answer.find("ok");
    if (ok == answer.end() || !ok->is_array() || keys.masterKey.size() != 16) return;
    for (const nlohmann::json& entry : *ok) {
        if (!entry.is_object()) continue;
        const std::string handle = StringField(entry, "h");
        // Eight characters doubled fill exactly one AES block for the proof; seven would make 14
        // bytes, for which AesEcbEncrypt returns nothing to compare.
        if (handle.size() != 8) continue;
        // The share key is only taken when its handle proof shows it was made with our master key.
        const Bytes proof = CloudCrypto::AesEcbEncrypt(keys.masterKey, ToBytes(handle + handle));
        if (MegaBase64::Decode(StringField(entry, "ha")) != proof) continue;
        Bytes shareKey = DecryptKey(StringField(entry, "k"), keys.masterKey);
        // emplace keeps a share key the ring already holds for this handle.
        if (shareKey.size() == 16) keys.shareKeys.emplace(handle, std::move(shareKey));
    }
}

} // namespace

// Walks the "owner:key" pairs between slashes. With a link key the owner is ignored and the last
// pair's result counts; otherwise the first pair that belongs to the user or a known share and
// decrypts wins. A non-empty result only means the sizes fitted, as ECB cannot reveal a wrong key.
Bytes CloudNodeReader::ReadNodeKey(const std::string& field, const CloudKeyRing& keys) {
    size_t start = 0;
    Bytes lastLinkKey;
    while (start <= field.size()) {
        const size_t slash = field.find('/', start);
        const std::string pair =
            field.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const size_t colon = pair.find(':');
        if (colon != std::string::npos) {
            const std::string owner = pair.substr(0, colon);
            const std::string encoded = pair.substr(colon + 1);
            if (!keys.linkKey.empty()) {
                lastLinkKey = DecryptKey(encoded, keys.linkKey);
            } else if (owner == keys.userHandle) {
                if (Bytes key = DecryptKey(encoded, keys.masterKey); !key.empty()) return key;
            } else if (const auto share = keys.shareKeys.find(owner); share != keys.shareKeys.end()) {
                if (Bytes key = DecryptKey(encoded, share->second); !key.empty()) return key;
            }
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return lastLinkKey;
}

std::optional<CloudNode> CloudNodeReader::ReadNode(const nlohmann::json& object, const CloudKeyRing& keys) {
    if (!object.is_object()) return std::nullopt;
    CloudNode node;
    node.id = StringField(object, "h");
    const int type = NumberField<int>(object, "t", -1);
    if (node.id.empty() || node.id.size() > 64 || type < 0) return std::nullopt;
    node.type = TypeOf(type);
    node.parentId = StringField(object, "p");
    node.size = NumberField<uint64_t>(object, "s", 0);
    node.timestamp = NumberField<int64_t>(object, "ts", 0);
    // Root, trash and other nodes are returned without looking for a key or name.
    if (node.type != CloudNodeType::File && node.type != CloudNodeType::Folder) return node;
    Bytes key = ReadNodeKey(StringField(object, "k"), keys);
    if (key.size() != (node.type == CloudNodeType::File ? 32u : 16u)) return node;
    const auto attributes = CloudAttributes::Decrypt(StringField(object, "a"), key);
    if (!attributes) return node;
    node.name = StringField(*attributes, "n");
    // Stored only after the attributes decrypted with it, so an empty key marks a file or folder
    // that could not be opened but is still listed.
    node.key = std::move(key);
    return node;
}

std::vector<CloudNode> CloudNodeReader::ReadListing(const nlohmann::json& answer, CloudKeyRing& keys) {
    std::vector<CloudNode> nodes;
    if (!answer.is_object()) return nodes;
    // Must run before the nodes are read, because their keys may be encrypted with the share keys
    // added here.
    ReadLegacyShareKeys(answer, keys);
    const auto list = answer.find("f");
    if (list == answer.end() || !list->is_array()) return nodes;
    for (const nlohmann::json& entry : *list) {
        if (nodes.size() >= kMaxNodes) break;
        if (auto node = ReadNode(entry, keys)) nodes.push_back(std::move(*node));
    }
    return nodes;
}

} // namespace brixelo
