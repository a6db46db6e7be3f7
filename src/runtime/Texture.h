// A picture in memory: width, height and RGBA pixels that the game may replace, with a version that
// grows on every change so that a drawing backend knows when to upload it again.
#pragma once

#include "runtime/Math.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace brixelo::rt {

// One pixel, 8 bits per channel.
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;
    constexpr bool operator==(const Color32&) const = default;
};

Color ToColor(Color32 pixel);
// Channels clamped to [0, 1] and rounded to the nearest step.
Color32 ToColor32(Color color);

class Texture {
public:
    // A transparent black picture; negative sizes count as 0.
    Texture(std::string name, int width, int height);
    // A picture of a size alone, for players that never draw: it holds no pixels, reads as transparent
    // black everywhere and takes no writes, except a copy from another such picture of its size.
    static std::shared_ptr<Texture> SizeOnly(std::string name, int width, int height);

    const std::string& Name() const { return name_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool HoldsPixels() const { return holdsPixels_; }
    // Row by row, starting with the bottom row (y grows upwards, like the world); empty when the
    // picture holds no pixels.
    const std::vector<Color32>& Pixels() const { return pixels_; }
    // Grows with every change of the pixels.
    uint64_t Version() const { return version_; }

    // Transparent black outside the picture.
    Color32 GetPixel(int x, int y) const;
    // False (and nothing changes) outside the picture.
    bool SetPixel(int x, int y, Color32 pixel);
    // Replaces every pixel; false (and nothing changes) when the count is not width × height.
    bool SetPixels(std::span<const Color32> pixels);
    // Copies all pixels of `source`; false (and nothing changes) when the sizes differ.
    bool CopyPixelsFrom(const Texture& source);

private:
    Texture(std::string name, int width, int height, bool holdsPixels);

    std::string name_;
    int width_;
    int height_;
    bool holdsPixels_;
    std::vector<Color32> pixels_;
    uint64_t version_ = 1;
};

} // namespace brixelo::rt
