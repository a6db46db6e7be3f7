/*
 * Reads and writes the encrypted key container: a format byte, a zero byte, a 12-byte IV, then the
 * sealed payload. Decrypt opens the payload and sorts its records into the generation, the share
 * keys and the rest. Encrypt builds the payload anew from those three, so whatever Decrypt sets
 * aside returns on the next write. Both derive the same container key from the master key.
 */
#include "online/AccountKeys.h"

#include "online/CloudCrypto.h"
#include "online/MegaBase64.h"

#include <ctime>

namespace brixelo {
namespace {

constexpr uint8_t kFormat = 20;
constexpr uint8_t kGenerationTag = 4;
constexpr uint8_t kShareKeysTag = 48;
// A 6-byte node handle, a 16-byte key and one flag byte: 23 bytes, with the key at offset 6 and
// the flags at 22.
constexpr size_t kShareRecord = 6 + 16 + 1;

// The length takes three bytes, highest first: 300 is written as 0, 1, 44. A value must stay below
// 2^24 bytes, as higher bits of its size are dropped.
void AppendRecord(Bytes& out, uint8_t tag, ByteView value) {
    out.push_back(tag);
    out.push_back(static_cast<uint8_t>(value.size() >> 16));
    out.push_back(static_cast<uint8_t>(value.size() >> 8));
    out.push_back(static_cast<uint8_t>(value.size()));
    out.insert(out.end(), value.begin(), value.end());
}

Bytes BigEndian32(uint32_t value) {
    return {static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16),
            static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
}

} // namespace

Bytes AccountKeys::ContainerKey(ByteView masterKey) {
    const Bytes info = {1};
    return CloudCrypto::HkdfSha256(masterKey, {}, info, 16);
}

std::optional<AccountKeys> AccountKeys::Decrypt(ByteView container, ByteView masterKey) {
    // The shortest container has 2 header bytes, 12 of IV and 16 of GCM tag. Checking this first
    // keeps the subspans below in range.
    if (container.size() < 2 + 12 + 16 || container[0] != kFormat || masterKey.size() != 16)
        return std::nullopt;
    const auto payload =
        CloudCrypto::AesGcmDecrypt(ContainerKey(masterKey), container.subspan(2, 12), container.subspan(14));
    if (!payload) return std::nullopt;
    AccountKeys keys;
    size_t offset = 0;
    while (offset < payload->size()) {
        if (payload->size() - offset < 4) return std::nullopt;
        const uint8_t tag = (*payload)[offset];
        const size_t length = (size_t{(*payload)[offset + 1]} << 16) | (size_t{(*payload)[offset + 2]} << 8) |
                              (*payload)[offset + 3];
        offset += 4;
        // Compares with what remains, so a length that overruns the payload rejects the whole
        // container.
        if (payload->size() - offset < length) return std::nullopt;
        const ByteView value = ByteView(*payload).subspan(offset, length);
        offset += length;
        if (tag == kGenerationTag && length == 4) {
            keys.generation_ = (uint32_t{value[0]} << 24) | (uint32_t{value[1]} << 16) |
                               (uint32_t{value[2]} << 8) | value[3];
        } else if (tag == kShareKeysTag) {
            // 46 bytes hold two share records, while 47 fail. An empty list passes.
            if (length % kShareRecord != 0) return std::nullopt;
            for (size_t i = 0; i < length; i += kShareRecord)
                keys.shareKeys_[MegaBase64::Encode(value.subspan(i, 6))] =
                    ShareKey{Slice(value, i + 6, 16), value[i + 22]};
        } else {
            keys.others_.emplace_back(tag, Bytes(value.begin(), value.end()));
        }
    }
    return keys;
}

Bytes AccountKeys::Encrypt(ByteView masterKey) {
    // Raised in the object itself, so each call advances the generation, whether or not the result
    // is stored.
    ++generation_;
    Bytes payload;
    bool generationWritten = false;
    const auto writeGeneration = [&] {
        AppendRecord(payload, kGenerationTag, BigEndian32(generation_));
        generationWritten = true;
    };
    for (const auto& [tag, value] : others_) {
        // Puts the generation ahead of the first higher tag: with others 1, 2 and 5 it lands
        // between 2 and 5. If none is higher, it follows them all.
        if (tag > kGenerationTag && !generationWritten) writeGeneration();
        AppendRecord(payload, tag, value);
    }
    if (!generationWritten) writeGeneration();
    Bytes shares;
    for (const auto& [handle, share] : shareKeys_) {
        const Bytes raw = MegaBase64::Decode(handle);
        // Records have no separators, so an entry of the wrong size would shift all those after
        // it. It is left out instead.
        if (raw.size() != 6 || share.key.size() != 16) continue;
        shares.insert(shares.end(), raw.begin(), raw.end());
        shares.insert(shares.end(), share.key.begin(), share.key.end());
        shares.push_back(share.flags);
    }
    AppendRecord(payload, kShareKeysTag, shares);
    // The container key is the same for every write under one master key, and GCM loses its
    // protection if an IV repeats under a key.
    const Bytes iv = CloudCrypto::RandomBytes(12);
    const Bytes sealed = CloudCrypto::AesGcmEncrypt(ContainerKey(masterKey), iv, payload);
    // Reserved up front: growing a two-byte vector trips GCC 12's -Warray-bounds at -O3.
    Bytes container;
    container.reserve(2 + iv.size() + sealed.size());
    container.push_back(kFormat);
    container.push_back(0);
    container.insert(container.end(), iv.begin(), iv.end());
    container.insert(container.end(), sealed.begin(), sealed.end());
    return container;
}

// Generation starts at 0, so the first Encrypt writes 1, after these three records.
AccountKeys AccountKeys::Fresh(ByteView userHandle) {
    AccountKeys keys;
    keys.others_.emplace_back(uint8_t{1}, Bytes{1});
    keys.others_.emplace_back(uint8_t{2}, BigEndian32(static_cast<uint32_t>(std::time(nullptr))));
    keys.others_.emplace_back(uint8_t{3}, Bytes(userHandle.begin(), userHandle.end()));
    return keys;
}

} // namespace brixelo
