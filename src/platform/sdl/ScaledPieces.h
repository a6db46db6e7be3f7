// Pieces of textures scaled ahead to the size they are drawn at, for the software renderer: its
// scaled, blended copies go pixel by pixel through a slow general path. When the drawer blends onto the
// canvas itself, the pieces keep their pixels for it instead of a texture. A tiled level view uses a few
// dozen atlas cells at one or two sizes, so the cache stays small; it is rebuilt when a texture's pixels
// change. Pictures laid over the screen (the vignette, the fader's cover) are scaled ahead too, and a clear
// middle is left out of their drawing.
#pragma once

#include "platform/sdl/CanvasBlend.h"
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
    // Pieces drawn at most this many pixels across are scaled ahead (tiles), and so are overlays: pieces
    // spanning at least half the screen each way, up to a quarter of the cache (cut to the screen
    // first, an overlay stretched over the whole world is no larger than the screen).
    static constexpr int kMaxSide = 256;
    static constexpr size_t kMaxOverlayPixels = kMaxPixels / 4;

    static bool Suits(int width, int height, rt::Vec2 screen) {
        if (width <= 0 || height <= 0) return false;
        if (width <= kMaxSide && height <= kMaxSide) return true;
        const bool overlay =
            static_cast<float>(width) * 2 >= screen.x && static_cast<float>(height) * 2 >= screen.y;
        return overlay && static_cast<size_t>(width) * static_cast<size_t>(height) <= kMaxOverlayPixels;
    }

    explicit ScaledPieces(SDL_Renderer& renderer) : renderer_(renderer) {}

    struct Scaled {
        // None when the piece is drawn onto the canvas (from its picture).
        SDL_Texture* texture = nullptr;
        bool opaque = false;  // every pixel fully opaque: it may be copied without blending
        rt::RectInt clear;    // a fully transparent middle (from the top-left corner), or empty
        bool uniform = false; // every pixel is `pixel` (ARGB): a plain colour block
        uint32_t pixel = 0;
        // The piece's pixels (ARGB, top-down) for drawing it onto the canvas without SDL (see CanvasBlend).
        const CanvasPicture* picture = nullptr;
    };
    // `source` (from the texture's top-left corner) scaled to `width` x `height` pixels for a screen of
    // `screen` pixels; nothing when the size does not suit or the texture cannot be made. With
    // `canvasBlends` the piece gets its picture alone: a texture that is never copied would only take
    // memory.
    Scaled Get(const std::shared_ptr<rt::Texture>& texture, rt::RectInt source, int width, int height,
               rt::Vec2 screen, bool canvasBlends);
    // The largest fully transparent rectangle found growing row by row from the middle of `alpha`
    // (`width` x `height`, rows top-down); empty when the middle pixel is not transparent. Worth
    // leaving out only when it is large.
    static rt::RectInt ClearMiddle(const std::vector<uint8_t>& alpha, int width, int height);

private:
    using Key = std::tuple<const rt::Texture*, int, int, int, int, int, int>;
    struct Piece {
        std::weak_ptr<rt::Texture> texture;
        uint64_t version = 0;
        TexturePtr scaled;
        bool opaque = false;
        rt::RectInt clear;
        bool uniform = false;
        uint32_t pixel = 0;
        std::unique_ptr<CanvasPicture> picture; // when drawn onto the canvas
    };
    static Scaled Answer(const Piece& piece);
    void Scale(const rt::Texture& texture, rt::RectInt source, int width, int height, Piece& piece,
               bool canvasBlends);
    void Upload(Piece& piece, const std::vector<uint32_t>& pixels, int width, int height);

    SDL_Renderer& renderer_;
    std::map<Key, Piece> pieces_;
    size_t pixelCount_ = 0;
};

} // namespace brixelo::platform
