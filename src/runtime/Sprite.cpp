/*
 * Stores a sprite's data and converts its pixel size to world units.
 */
#include "runtime/Sprite.h"

namespace brixelo::rt {

Sprite::Sprite(std::string name, std::shared_ptr<Texture> texture, RectInt rect, Vec2 pivot,
               float pixelsPerUnit, SpriteBorder border)
    : name_(std::move(name)), texture_(std::move(texture)), rect_(rect), pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : 1), border_(border) {
}

// The constructor keeps the divisor above zero; 200 by 100 pixels at 100 per unit give (2, 1).
Vec2 Sprite::WorldSize() const {
    return {static_cast<float>(rect_.width) / pixelsPerUnit_,
            static_cast<float>(rect_.height) / pixelsPerUnit_};
}

} // namespace brixelo::rt
