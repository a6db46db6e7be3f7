// Turns the PNG files packed with the game into textures, without a drawing backend, so tile sets and
// interface pictures load the same way in the window, in tests and in tools.
#pragma once

#include "runtime/Texture.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace brixelo::rt {

class PngDecoder {
public:
    // Largest side accepted; packed pictures are far smaller, and a damaged header must not allocate
    // gigabytes.
    static constexpr int kMaxSide = 8192;

    // RGBA texture with its rows flipped to bottom-first; nullptr when the bytes are not a readable PNG.
    static std::shared_ptr<Texture> Decode(std::span<const uint8_t> bytes, std::string name);
    // A texture of the picture's size alone (no pixels held), read from the header, for tools that
    // never draw; nullptr when the header is not a readable PNG.
    static std::shared_ptr<Texture> DecodeSize(std::span<const uint8_t> bytes, std::string name);
};

} // namespace brixelo::rt
