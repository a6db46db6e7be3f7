/*
 * Converts between bytes and text through a small bit accumulator: input is shifted in at the
 * bottom, and complete groups of six or eight bits are taken from above. Old bits falling off the
 * top of the 32-bit value have already been written.
 */
#include "online/MegaBase64.h"

#include <array>

namespace brixelo {
namespace {

// The order has to agree with DigitValue, or Decode would not undo Encode.
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

int DigitValue(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-' || c == '+') return 62;
    if (c == '_' || c == '/') return 63;
    return -1;
}

} // namespace

std::string MegaBase64::Encode(ByteView bytes) {
    std::string out;
    out.reserve((bytes.size() * 4 + 2) / 3);
    uint32_t bits = 0;
    int count = 0;
    for (const uint8_t byte : bytes) {
        bits = (bits << 8) | byte;
        count += 8;
        while (count >= 6) {
            count -= 6;
            out.push_back(kAlphabet[(bits >> count) & 63]);
        }
    }
    // Leftover bits are filled with zeros on the right: the single byte 0xFF becomes "_w".
    if (count > 0) out.push_back(kAlphabet[(bits << (6 - count)) & 63]);
    return out;
}

Bytes MegaBase64::Decode(std::string_view text) {
    Bytes out;
    out.reserve(text.size() * 3 / 4);
    uint32_t bits = 0;
    int count = 0;
    for (const char c : text) {
        const int value = DigitValue(c);
        if (value < 0) break;
        bits = (bits << 6) | static_cast<uint32_t>(value);
        count += 6;
        // Fewer than eight leftover bits are dropped, so "_w" gives back one byte.
        if (count >= 8) {
            count -= 8;
            out.push_back(static_cast<uint8_t>((bits >> count) & 0xFF));
        }
    }
    return out;
}

} // namespace brixelo
