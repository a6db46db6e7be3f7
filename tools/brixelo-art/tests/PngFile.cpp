/*
 * Decodes a PNG with libpng by having it convert the pixels to 8-bit RGBA and write the rows
 * straight into the picture's own buffer. A file that cannot be opened, or an error raised by
 * libpng, gives nullopt.
 */
#include "PngFile.h"

#include <cstdio>
#include <memory>
#include <png.h>

namespace brixelo::art::testing {

std::optional<Picture> ReadPng(const std::string& path) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) return std::nullopt;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return std::nullopt;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return std::nullopt;
    }
    png_init_io(png, file.get());
    png_read_info(png, info);
    // These conversions turn palette, grey, 16-bit and alpha-less images into four bytes per
    // pixel, which the buffer size below assumes. They must be set before png_read_update_info,
    // which applies them to the row layout.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    Picture picture;
    picture.width = static_cast<int>(png_get_image_width(png, info));
    picture.height = static_cast<int>(png_get_image_height(png, info));
    picture.rgba.resize(static_cast<size_t>(picture.width) * picture.height * 4);
    std::vector<png_bytep> rows(static_cast<size_t>(picture.height));
    for (int y = 0; y < picture.height; ++y)
        rows[static_cast<size_t>(y)] = &picture.rgba[static_cast<size_t>(y) * picture.width * 4];
    png_read_image(png, rows.data());
    png_destroy_read_struct(&png, &info, nullptr);
    return picture;
}

} // namespace brixelo::art::testing
