// Draws a sprite at its object's transform, tinted, flipped and, for sliced and tiled drawing, at a
// given size.
#pragma once

#include "runtime/Math.h"
#include "runtime/Renderer.h"
#include "runtime/Sprite.h"

#include <cstdint>
#include <memory>

namespace brixelo::rt {

enum class DrawMode : uint8_t {
    Simple, // the sprite at its own size
    Sliced, // stretched to the drawn size, borders kept
    Tiled,  // repeated over the drawn size
};

class SpriteRenderer final : public Renderer {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(std::shared_ptr<const Sprite> sprite) : sprite_(std::move(sprite)) {}

    const std::shared_ptr<const Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    bool FlipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    bool FlipY() const { return flipY_; }
    void SetFlipY(bool flip) { flipY_ = flip; }
    DrawMode GetDrawMode() const { return drawMode_; }
    void SetDrawMode(DrawMode mode) { drawMode_ = mode; }
    // The size in world units used by sliced and tiled drawing.
    Vec2 Size() const { return size_; }
    void SetSize(Vec2 size) { size_ = size; }
    // The size in world units before the transform's scale: the sprite's own for simple drawing
    // ((0, 0) without a sprite), Size() otherwise.
    Vec2 DrawnSize() const;

private:
    std::shared_ptr<const Sprite> sprite_;
    Color color_ = Color::White();
    bool flipX_ = false;
    bool flipY_ = false;
    DrawMode drawMode_ = DrawMode::Simple;
    Vec2 size_{1, 1};
};

} // namespace brixelo::rt
