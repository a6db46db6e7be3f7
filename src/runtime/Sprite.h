// A picture cut from a texture: a pixel rectangle, a pivot and a scale in pixels per world unit.
// Sprites are immutable and shared (std::shared_ptr<const Sprite>); each keeps its texture alive, so a
// texture whose pixels are replaced changes every sprite cut from it.
#pragma once

#include "runtime/Math.h"
#include "runtime/Texture.h"

#include <memory>
#include <string>

namespace brixelo::rt {

// Widths in pixels of the edges that a sliced drawing keeps unstretched.
struct SpriteBorder {
    int left = 0;
    int bottom = 0;
    int right = 0;
    int top = 0;
    constexpr bool operator==(const SpriteBorder&) const = default;
};

class Sprite {
public:
    // `rect` in pixels from the texture's lower-left corner; `pivot` as a fraction of the rectangle
    // ((0.5, 0.5) is its centre). Pixels per unit of 0 or less count as 1.
    Sprite(std::string name, std::shared_ptr<Texture> texture, RectInt rect, Vec2 pivot = {0.5F, 0.5F},
           float pixelsPerUnit = 100, SpriteBorder border = {});

    const std::string& Name() const { return name_; }
    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    RectInt PixelRect() const { return rect_; }
    Vec2 Pivot() const { return pivot_; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    SpriteBorder Border() const { return border_; }
    // The rectangle's size in world units.
    Vec2 WorldSize() const;

private:
    std::string name_;
    std::shared_ptr<Texture> texture_;
    RectInt rect_;
    Vec2 pivot_;
    float pixelsPerUnit_;
    SpriteBorder border_;
};

} // namespace brixelo::rt
