// gzip (RFC 1952) of whole byte arrays: one member, deflate.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace brixelo {

class Gzip {
public:
    static std::vector<uint8_t> Compress(std::span<const uint8_t> raw);
    // None unless `gzip` is exactly one complete, intact gzip member.
    static std::optional<std::vector<uint8_t>> Decompress(std::span<const uint8_t> gzip);
};

} // namespace brixelo
