// Turns the service's node listings into CloudNodes: picks the usable key of each node, decrypts it
// and its attributes. Everything in the answer is untrusted; what cannot be used is left out or left
// undecrypted, never trusted half-way.
#pragma once

#include "online/Bytes.h"
#include "online/CloudNode.h"

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace brixelo {

struct CloudKeyRing {
    std::string userHandle;
    Bytes masterKey;
    // Share root handle → share key.
    std::map<std::string, Bytes> shareKeys;
    // Set when listing behind a folder link: every key is encrypted with this one.
    Bytes linkKey;
};

class CloudNodeReader {
public:
    static constexpr size_t kMaxNodes = 200000;
    // Nodes of a listing answer's "f" array, in its order. Adds verified legacy share keys from "ok"
    // to `keys` first.
    static std::vector<CloudNode> ReadListing(const nlohmann::json& answer, CloudKeyRing& keys);
    // One node object; none when it is not an object with a handle and a type.
    static std::optional<CloudNode> ReadNode(const nlohmann::json& node, const CloudKeyRing& keys);
    // The decrypted key of a "k" field such as "user:key/share:key"; empty when none is usable.
    static Bytes ReadNodeKey(const std::string& field, const CloudKeyRing& keys);
};

} // namespace brixelo
