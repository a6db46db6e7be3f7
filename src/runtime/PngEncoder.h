// Writes textures as PNG files, for tools that draw pictures without a window.
#pragma once

#include "runtime/Texture.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace brixelo::rt {

class PngEncoder {
public:
    // The PNG bytes of `texture` (RGBA, its bottom row last in the picture); none when libpng fails.
    static std::optional<std::vector<uint8_t>> Encode(const Texture& texture);
};

} // namespace brixelo::rt
