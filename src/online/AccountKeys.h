// The account's key container ("^!keys"): records of tag, 24-bit length and value, encrypted with
// AES-GCM under a key derived from the master key. Share keys of folder links live here; records this
// game does not use are kept byte for byte.
#pragma once

#include "online/Bytes.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace brixelo {

class AccountKeys {
public:
    static constexpr uint8_t kTrusted = 1;
    static constexpr uint8_t kInUse = 2;

    struct ShareKey {
        Bytes key;
        uint8_t flags = 0;
    };

    // None for a blob that does not decrypt or whose records overrun it.
    static std::optional<AccountKeys> Decrypt(ByteView container, ByteView masterKey);
    // Writes with generation + 1 and a fresh IV.
    Bytes Encrypt(ByteView masterKey);

    uint32_t Generation() const { return generation_; }
    // Node handle (base64, 8 characters) → share key.
    const std::map<std::string, ShareKey>& ShareKeys() const { return shareKeys_; }
    void SetShareKey(const std::string& handle, ShareKey key) { shareKeys_[handle] = std::move(key); }
    // The records other than generation and share keys, in their order.
    const std::vector<std::pair<uint8_t, Bytes>>& OtherRecords() const { return others_; }
    static AccountKeys Fresh(ByteView userHandle);

private:
    static Bytes ContainerKey(ByteView masterKey);
    uint32_t generation_ = 0;
    std::map<std::string, ShareKey> shareKeys_;
    std::vector<std::pair<uint8_t, Bytes>> others_;
};

} // namespace brixelo
