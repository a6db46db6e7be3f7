#include "platform/sdl/ScaledPieces.h"

namespace brixelo::platform {

ScaledPieces::Scaled ScaledPieces::Get(const std::shared_ptr<rt::Texture>& texture, rt::RectInt source,
                                       int width, int height) {
    if (!texture || !Suits(width, height) || source.width <= 0 || source.height <= 0) return {};
    const Key key{texture.get(), source.x, source.y, source.width, source.height, width, height};
    auto found = pieces_.find(key);
    if (found != pieces_.end() && found->second.version == texture->Version() &&
        !found->second.texture.owner_before(texture) && !texture.owner_before(found->second.texture))
        return {found->second.scaled.get(), found->second.opaque};
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (found == pieces_.end() && (pieces_.size() >= kMaxPieces || pixelCount_ + pixels > kMaxPixels)) {
        pieces_.clear();
        pixelCount_ = 0;
    }
    if (found == pieces_.end()) pixelCount_ += pixels;
    Piece& piece = pieces_[key];
    piece = {texture, texture->Version(), nullptr};
    Scale(*texture, source, width, height, piece);
    return {piece.scaled.get(), piece.opaque};
}

void ScaledPieces::Scale(const rt::Texture& texture, rt::RectInt source, int width, int height,
                         Piece& piece) {
    pixels_.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    piece.opaque = true;
    for (int y = 0; y < height; ++y) {
        // The centre of each target pixel picks its texel; the model's rows run bottom-up.
        const int fromTop = source.y + (2 * y + 1) * source.height / (2 * height);
        const int modelRow = texture.Height() - 1 - fromTop;
        for (int x = 0; x < width; ++x) {
            const rt::Color32 c =
                texture.GetPixel(source.x + (2 * x + 1) * source.width / (2 * width), modelRow);
            pixels_[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                uint32_t{c.a} << 24 | uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | uint32_t{c.b};
            piece.opaque = piece.opaque && c.a == 255;
        }
    }
    piece.scaled.reset(
        SDL_CreateTexture(&renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height));
    if (piece.scaled)
        SDL_UpdateTexture(piece.scaled.get(), nullptr, pixels_.data(),
                          width * static_cast<int>(sizeof(uint32_t)));
}

} // namespace brixelo::platform
