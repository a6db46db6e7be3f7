#include "runtime/PngDecoder.h"

#include <cstring>
#include <png.h>
#include <vector>

namespace brixelo::rt {

namespace {

// False (with nothing left to free) unless the header is readable and the sides are within limits.
bool BeginRead(png_image& image, std::span<const uint8_t> bytes) {
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) return false;
    if (image.width > 0 && image.height > 0 && image.width <= PngDecoder::kMaxSide &&
        image.height <= PngDecoder::kMaxSide)
        return true;
    png_image_free(&image);
    return false;
}

} // namespace

std::shared_ptr<Texture> PngDecoder::Decode(std::span<const uint8_t> bytes, std::string name) {
    png_image image;
    if (!BeginRead(image, bytes)) return nullptr;
    image.format = PNG_FORMAT_RGBA;
    const auto width = static_cast<int>(image.width);
    const auto height = static_cast<int>(image.height);
    std::vector<Color32> bottomFirst(static_cast<size_t>(width) * static_cast<size_t>(height));
    // A negative row stride makes libpng write the bottom row first, as textures keep them.
    const auto stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    if (png_image_finish_read(&image, nullptr, bottomFirst.data(), stride, nullptr) == 0) {
        png_image_free(&image);
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(std::move(name), width, height);
    texture->SetPixels(bottomFirst);
    return texture;
}

std::shared_ptr<Texture> PngDecoder::DecodeSize(std::span<const uint8_t> bytes, std::string name) {
    png_image image;
    if (!BeginRead(image, bytes)) return nullptr;
    const auto width = static_cast<int>(image.width);
    const auto height = static_cast<int>(image.height);
    png_image_free(&image);
    return Texture::SizeOnly(std::move(name), width, height);
}

} // namespace brixelo::rt
