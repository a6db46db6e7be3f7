/*
 * Chooses between a sprite's own size and the size set explicitly.
 */
#include "runtime/SpriteRenderer.h"

namespace brixelo::rt {

Vec2 SpriteRenderer::DrawnSize() const {
    if (drawMode_ != DrawMode::Simple) return size_;
    return sprite_ ? sprite_->WorldSize() : Vec2{};
}

} // namespace brixelo::rt
