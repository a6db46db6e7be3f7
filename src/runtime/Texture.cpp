/*
 * Keeps a picture as one array of 8-bit pixels, row after row, and converts single pixels to and
 * from float colours. SetPixel and SetPixels raise the version when they accept a write and leave
 * everything alone when they refuse it. A size-only picture has an empty array, so holdsPixels_ is
 * tested before any indexing.
 */
#include "runtime/Texture.h"

#include <algorithm>
#include <cmath>

namespace brixelo::rt {

namespace {
uint8_t ToByte(float channel) {
    // Clamping comes before the cast, so nothing wraps: 1.7 gives 255, and 0.5 gives 127.5,
    // rounded to 128.
    return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0F, 1.0F) * 255.0F));
}
} // namespace

Color ToColor(Color32 pixel) {
    constexpr float k = 1.0F / 255.0F;
    return {pixel.r * k, pixel.g * k, pixel.b * k, pixel.a * k};
}

Color32 ToColor32(Color color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

Texture::Texture(std::string name, int width, int height) : Texture(std::move(name), width, height, true) {
}

Texture::Texture(std::string name, int width, int height, bool holdsPixels)
    : name_(std::move(name)), width_(std::max(width, 0)), height_(std::max(height, 0)),
      holdsPixels_(holdsPixels),
      pixels_(holdsPixels ? static_cast<size_t>(width_) * static_cast<size_t>(height_) : 0) {
}

std::shared_ptr<Texture> Texture::SizeOnly(std::string name, int width, int height) {
    return std::shared_ptr<Texture>(new Texture(std::move(name), width, height, false));
}

Color32 Texture::GetPixel(int x, int y) const {
    if (!holdsPixels_ || x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    // In a picture 4 pixels wide, x = 1 and y = 2 is element 2 * 4 + 1 = 9.
    return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

bool Texture::SetPixel(int x, int y, Color32 pixel) {
    if (!holdsPixels_ || x < 0 || y < 0 || x >= width_ || y >= height_) return false;
    pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = pixel;
    ++version_;
    return true;
}

bool Texture::SetPixels(std::span<const Color32> pixels) {
    if (!holdsPixels_ || pixels.size() != pixels_.size()) return false;
    std::copy(pixels.begin(), pixels.end(), pixels_.begin());
    ++version_;
    return true;
}

bool Texture::CopyPixelsFrom(const Texture& source) {
    if (source.width_ != width_ || source.height_ != height_) return false;
    // Two size-only pictures count as copied without a new version; a mix of the two sorts is
    // refused.
    if (!holdsPixels_ || !source.holdsPixels_) return holdsPixels_ == source.holdsPixels_;
    return SetPixels(source.pixels_);
}

} // namespace brixelo::rt
