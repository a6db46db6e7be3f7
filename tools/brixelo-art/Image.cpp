/*
 * Stores a picture as one row-major array and does the pixel work on it. At and Set carry the
 * bounds checks, and blending, scaling, copying and outlining go through them, so shapes that run
 * over the edge are clipped. WritePng instead hands the array's rows straight to libpng.
 */
#include "Image.h"

#include <cstdio>
#include <memory>
#include <png.h>

namespace brixelo::art {

// The pixels start transparent through Rgba's defaults. Both sizes must not be negative, as they
// are cast to size_t.
Image::Image(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * static_cast<size_t>(height)) {
}

Rgba Image::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return kClear;
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Image::Set(int x, int y, Rgba pixel) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * width_ + x] = pixel;
}

void Image::Blend(int x, int y, Rgba pixel) {
    // An opaque pixel, or one landing on an empty spot, needs no mixing. Past this point `outA` is
    // at least 1, so the division in `mix` is sound. Example: 200 at alpha 128 over an opaque 100
    // gives 150.
    if (pixel.a == 255 || At(x, y).a == 0) {
        if (pixel.a != 0) Set(x, y, pixel);
        return;
    }
    const Rgba under = At(x, y);
    const int a = pixel.a;
    const int outA = a + under.a * (255 - a) / 255;
    auto mix = [&](int top, int bottom) {
        return static_cast<uint8_t>((top * a + bottom * under.a * (255 - a) / 255) / outA);
    };
    Set(x, y,
        {mix(pixel.r, under.r), mix(pixel.g, under.g), mix(pixel.b, under.b), static_cast<uint8_t>(outA)});
}

Image Image::Scaled(int factor) const {
    Image scaled(width_ * factor, height_ * factor);
    for (int y = 0; y < scaled.height_; ++y)
        for (int x = 0; x < scaled.width_; ++x)
            scaled.Set(x, y, At(x / factor, y / factor));
    return scaled;
}

// Transparent pixels are copied too and erase what the target held; use Blend to keep it.
void Image::CopyInto(Image& target, int x, int y) const {
    for (int row = 0; row < height_; ++row)
        for (int column = 0; column < width_; ++column)
            target.Set(x + column, y + row, At(column, row));
}

void Image::Outline(Rgba color) {
    // Neighbours are read from a copy, otherwise fresh outline pixels would count as drawn and the
    // outline would spread across the picture.
    const Image before = *this;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (before.At(x, y).Opaque()) continue;
            const bool touches = before.At(x - 1, y).Opaque() || before.At(x + 1, y).Opaque() ||
                                 before.At(x, y - 1).Opaque() || before.At(x, y + 1).Opaque();
            if (touches) Set(x, y, color);
        }
    }
}

bool Image::WritePng(const std::string& path) const {
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // libpng reports errors by jumping back here, so this must be set before the calls below.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(width_), static_cast<png_uint_32>(height_), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    for (int y = 0; y < height_; ++y) {
        // This relies on Rgba being exactly four bytes in the order r, g, b, a.
        auto* row = reinterpret_cast<png_const_bytep>(&pixels_[static_cast<size_t>(y) * width_]);
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace brixelo::art
