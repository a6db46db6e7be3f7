// Draws the drawing model of a runtime with an SDL renderer: clears to the main camera's background,
// then draws every sprite renderer and text label of the draw list, in order, through the main camera.
#pragma once

#include "platform/sdl/CanvasBlend.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/LabelCache.h"
#include "platform/sdl/ScaledPieces.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SpriteGeometry.h"
#include "platform/sdl/TextureCache.h"

#include <memory>
#include <vector>

namespace brixelo::rt {
class Runtime;
class SpriteRenderer;
class TextLabel;
} // namespace brixelo::rt

namespace brixelo::platform {

class SceneDrawer {
public:
    // The software renderer turns a piece through a scratch copy of its whole size; larger turned pieces
    // are left out rather than allocated.
    static constexpr float kMaxTurnedPixels = 4096.0F * 4096.0F;

    // Without fonts, text labels are not drawn. `prescale` suits the software renderer: unturned
    // pieces are drawn from copies scaled ahead (see ScaledPieces).
    SceneDrawer(SDL_Renderer& renderer, FontLibrary* fonts, bool prescale = false);

    // The software renderer's picture, which overlays are blended onto directly (see CanvasBlend); null
    // for none. It may change with the window's size, so it is given again before every frame.
    void SetCanvas(SDL_Surface* canvas) { canvas_ = canvas; }

    void Draw(rt::Runtime& runtime);

    const TextureCache& Textures() const { return textures_; }
    const LabelCache* Labels() const { return labels_.get(); }
    // Pieces drawn by the last Draw, after culling.
    int DrawnPieces() const { return drawnPieces_; }

private:
    void DrawSprite(const rt::SpriteRenderer& sprite, const ViewMapping& view);
    void DrawLabel(const rt::TextLabel& label, const ViewMapping& view);
    void DrawPiece(const std::shared_ptr<rt::Texture>& texture, SDL_Texture* uploaded, rt::Color tint,
                   const ScreenPiece& piece, rt::Vec2 screen);
    void Blit(SDL_Texture* texture, const ScreenPiece& piece, rt::Vec2 screen);
    // An unturned label's picture blended onto the canvas without SDL.
    void BlendLabel(const CanvasPicture& pixels, const ScreenPiece& piece, rt::Color32 tint, rt::Vec2 screen);
    // Whether pieces may be blended onto the canvas without SDL.
    bool CanvasBlends() const { return canvas_ != nullptr && CanvasBlend::Suits(*canvas_); }
    // A piece of one colour stretched over its place, blended onto the canvas.
    void StretchTexel(const rt::Texture& texture, const ScreenPiece& piece, rt::Color32 tint);
    // A scaled-ahead piece drawn at its own size, leaving out its transparent middle; drawn onto the
    // canvas without SDL when it has its picture.
    void DrawAround(const ScaledPieces::Scaled& scaled, const ScreenPiece& piece, rt::Color32 tint,
                    rt::Vec2 screen);

    SDL_Renderer& renderer_;
    TextureCache textures_;
    std::unique_ptr<LabelCache> labels_;
    std::unique_ptr<ScaledPieces> scaled_;
    SDL_Surface* canvas_ = nullptr;
    std::vector<SpritePiece> pieces_;
    std::vector<ScreenPiece> clipped_;
    int drawnPieces_ = 0;
};

} // namespace brixelo::platform
