// An RGBA picture stored top row first (the order PNG files use), with the few operations pixel art
// needs: nearest-neighbour scaling, copying into a larger sheet, an outline around the drawn shape and
// writing the result as a PNG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace brixelo::art {

struct Rgba {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;
    constexpr bool operator==(const Rgba&) const = default;
    constexpr bool Opaque() const { return a != 0; }
};

// 0xRRGGBB, opaque.
constexpr Rgba Hex(uint32_t rgb) {
    return {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb), 255};
}
constexpr Rgba kClear{};

class Image {
public:
    Image(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Transparent outside the picture.
    Rgba At(int x, int y) const;
    void Set(int x, int y, Rgba pixel);
    // Source-over blending; outside the picture nothing happens.
    void Blend(int x, int y, Rgba pixel);

    // Every pixel repeated `factor` times in both directions.
    Image Scaled(int factor) const;
    void CopyInto(Image& target, int x, int y) const;
    // Transparent pixels that touch a drawn pixel on a side become `color`.
    void Outline(Rgba color);
    bool WritePng(const std::string& path) const;

private:
    int width_;
    int height_;
    std::vector<Rgba> pixels_;
};

} // namespace brixelo::art
