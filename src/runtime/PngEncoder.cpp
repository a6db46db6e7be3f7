/*
 * Encodes a texture into memory through libpng's simplified interface in two passes, the first to
 * measure and the second to write.
 */
#include "runtime/PngEncoder.h"

#include <cstring>
#include <png.h>

namespace brixelo::rt {

std::optional<std::vector<uint8_t>> PngEncoder::Encode(const Texture& texture) {
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(texture.Width());
    image.height = static_cast<png_uint_32>(texture.Height());
    image.format = PNG_FORMAT_RGBA;
    // Textures keep the bottom row first; a negative stride has libpng read them from the top.
    const auto stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    png_alloc_size_t size = 0;
    // This libpng macro takes the image itself, not its address, and writes nothing but the needed
    // length into size.
    if (png_image_write_get_memory_size(image, size, 0, texture.Pixels().data(), stride, nullptr) == 0)
        return std::nullopt;
    std::vector<uint8_t> bytes(size);
    if (png_image_write_to_memory(&image, bytes.data(), &size, 0, texture.Pixels().data(), stride, nullptr) ==
        0)
        return std::nullopt;
    // The write has set size to the length it really produced, so the buffer is cut to it.
    bytes.resize(size);
    return bytes;
}

} // namespace brixelo::rt
