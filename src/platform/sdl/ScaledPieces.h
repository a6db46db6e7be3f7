// Pieces of textures scaled ahead to the size they are drawn at, for the software renderer: its
// scaled, blended copies go pixel by pixel through a slow general path, while copies at the same size
// take its fast one. A tiled level view uses a few dozen atlas cells at one or two sizes, so the cache
// stays small; it is rebuilt when a texture's pixels change.
#pragma once

#include "platform/sdl/SdlHandles.h"
#include "runtime/Math.h"
#include "runtime/Texture.h"

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace brixelo::platform {

class ScaledPieces {
public:
    // Past this many pieces or pixels (a zoom sweeping through sizes) the cache starts again.
    static constexpr size_t kMaxPieces = 4096;
    static constexpr size_t kMaxPixels = size_t{8} << 20;
    // Only pieces drawn at most this many pixels across are scaled ahead: tiles, not an overlay
    // stretched over the whole world, whose copy would not fit in memory.
    static constexpr int kMaxSide = 256;

    static bool Suits(int width, int height) {
        return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide;
    }

    explicit ScaledPieces(SDL_Renderer& renderer) : renderer_(renderer) {}

    struct Scaled {
        SDL_Texture* texture = nullptr;
        bool opaque = false; // every pixel fully opaque: it may be copied without blending
    };
    // `source` (from the texture's top-left corner) scaled to `width` x `height` pixels; no texture when
    // the size does not suit or the texture cannot be made.
    Scaled Get(const std::shared_ptr<rt::Texture>& texture, rt::RectInt source, int width, int height);

private:
    using Key = std::tuple<const rt::Texture*, int, int, int, int, int, int>;
    struct Piece {
        std::weak_ptr<rt::Texture> texture;
        uint64_t version = 0;
        TexturePtr scaled;
        bool opaque = false;
    };
    void Scale(const rt::Texture& texture, rt::RectInt source, int width, int height, Piece& piece);

    SDL_Renderer& renderer_;
    std::map<Key, Piece> pieces_;
    std::vector<uint32_t> pixels_;
    size_t pixelCount_ = 0;
};

} // namespace brixelo::platform
