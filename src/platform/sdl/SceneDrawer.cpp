#include "platform/sdl/SceneDrawer.h"

#include "platform/sdl/CanvasBlend.h"
#include "runtime/Camera.h"
#include "runtime/GameObject.h"
#include "runtime/Runtime.h"
#include "runtime/SpriteRenderer.h"
#include "runtime/TextLabel.h"

#include <algorithm>
#include <cmath>

namespace brixelo::platform {

namespace {

// Tints the texture; false when the colour is fully transparent and nothing needs drawing.
bool Tint(SDL_Texture* texture, rt::Color color) {
    const rt::Color32 tint = rt::ToColor32(color);
    if (tint.a == 0) return false;
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    return true;
}

// Whether the few texels of `source` (from the top-left corner) are all one colour. Larger pieces are
// not searched: they are scaled ahead, where a plain one is found once.
bool Plain(const rt::Texture& texture, rt::RectInt source) {
    constexpr int kMaxTexels = 64;
    if (source.width * source.height > kMaxTexels) return false;
    const auto at = [&](int x, int y) {
        return texture.GetPixel(source.x + x, texture.Height() - 1 - source.y - y);
    };
    const rt::Color32 first = at(0, 0);
    for (int y = 0; y < source.height; ++y)
        for (int x = 0; x < source.width; ++x)
            if (at(x, y) != first) return false;
    return true;
}

ObjectPose PoseOf(const rt::GameObject& object) {
    const rt::Vec3 scale = object.LossyScale();
    return {object.Position().XY(), {scale.x, scale.y}, object.Rotation()};
}

} // namespace

SceneDrawer::SceneDrawer(SDL_Renderer& renderer, FontLibrary* fonts, bool prescale)
    : renderer_(renderer), textures_(renderer) {
    if (fonts != nullptr) labels_ = std::make_unique<LabelCache>(renderer, *fonts, prescale);
    if (prescale) scaled_ = std::make_unique<ScaledPieces>(renderer);
}

void SceneDrawer::Draw(rt::Runtime& runtime) {
    drawnPieces_ = 0;
    rt::Graphics& graphics = runtime.GetGraphics();
    const rt::Camera* camera = graphics.MainCamera();
    const rt::Color32 background =
        rt::ToColor32(camera != nullptr ? camera->BackgroundColor() : rt::Color::Black());
    SDL_SetRenderDrawColor(&renderer_, background.r, background.g, background.b, 255);
    if (CanvasBlends()) {
        // SDL clears with stores that bypass the cache, and the tiles and overlays then drawn over the
        // picture have to fetch it back from memory.
        SDL_RenderFlush(&renderer_);
        CanvasBlend::Fill(*canvas_,
                          SDL_MapRGBA(canvas_->format, background.r, background.g, background.b, 255));
    } else {
        SDL_RenderClear(&renderer_);
    }
    if (camera != nullptr) {
        const ViewMapping view = ViewMapping::Of(*camera);
        for (rt::Renderer* renderer : graphics.DrawList()) {
            if (const auto* sprite = dynamic_cast<const rt::SpriteRenderer*>(renderer))
                DrawSprite(*sprite, view);
            else if (const auto* label = dynamic_cast<const rt::TextLabel*>(renderer))
                DrawLabel(*label, view);
        }
    }
    textures_.Sweep();
    if (labels_) labels_->EndFrame();
}

void SceneDrawer::DrawSprite(const rt::SpriteRenderer& sprite, const ViewMapping& view) {
    if (!sprite.GetSprite()) return;
    const auto& texture = sprite.GetSprite()->GetTexture();
    SDL_Texture* uploaded = textures_.Get(texture);
    if (uploaded == nullptr || !Tint(uploaded, sprite.GetColor())) return;
    pieces_.clear();
    SpriteGeometry::Pieces(sprite, pieces_);
    const ObjectPose pose = PoseOf(sprite.Owner());
    for (const SpritePiece& piece : pieces_)
        DrawPiece(texture, uploaded, sprite.GetColor(),
                  SpriteGeometry::Place(piece, pose, view, texture->Height()), view.screenSize);
}

void SceneDrawer::DrawPiece(const std::shared_ptr<rt::Texture>& texture, SDL_Texture* uploaded,
                            rt::Color tint, const ScreenPiece& piece, rt::Vec2 screen) {
    if (piece.angle != 0) {
        if (!scaled_ || piece.rect.width * piece.rect.height <= kMaxTurnedPixels)
            Blit(uploaded, piece, screen);
        return;
    }
    clipped_.clear();
    const bool inside = piece.rect.x >= 0 && piece.rect.y >= 0 &&
                        piece.rect.x + piece.rect.width <= screen.x &&
                        piece.rect.y + piece.rect.height <= screen.y;
    if (inside)
        clipped_.push_back(piece);
    else
        SpriteGeometry::ClipToScreen(piece, screen, clipped_);
    for (ScreenPiece& part : clipped_) {
        ScaledPieces::Scaled scaled;
        const int width = static_cast<int>(part.rect.width);
        const int height = static_cast<int>(part.rect.height);
        const bool stretched = width != part.source.width || height != part.source.height;
        if (stretched && CanvasBlends() && Plain(*texture, part.source)) {
            // A plain colour block (a dimmed backdrop, the bands of a sliced one): SDL would blend it pixel
            // by pixel through its slowest path.
            StretchTexel(*texture, part, rt::ToColor32(tint));
            continue;
        }
        if (scaled_ && (stretched || CanvasBlends()))
            scaled = scaled_->Get(texture, part.source, width, height, screen, CanvasBlends());
        if (scaled.texture == nullptr && scaled.picture == nullptr) {
            Blit(uploaded, part, screen);
            continue;
        }
        if (scaled.texture != nullptr) {
            // Opaque pixels under an opaque tint are plain copies, which the software renderer does fastest.
            Tint(scaled.texture, tint);
            SDL_SetTextureBlendMode(scaled.texture,
                                    scaled.opaque && tint.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        }
        part.source = {0, 0, width, height};
        DrawAround(scaled, part, rt::ToColor32(tint), screen);
    }
}

void SceneDrawer::StretchTexel(const rt::Texture& texture, const ScreenPiece& piece, rt::Color32 tint) {
    if (piece.rect.width < 1 || piece.rect.height < 1) return;
    ++drawnPieces_;
    // What SDL has queued lands first.
    SDL_RenderFlush(&renderer_);
    const rt::Color32 c = texture.GetPixel(piece.source.x, texture.Height() - 1 - piece.source.y);
    const uint32_t pixel = uint32_t{c.a} << 24 | uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | uint32_t{c.b};
    // Placed and sized as SDL places a copy: each of corner and size cut towards zero.
    CanvasBlend::Stretch(*canvas_, pixel,
                         {static_cast<int>(piece.rect.x), static_cast<int>(piece.rect.y),
                          static_cast<int>(piece.rect.width), static_cast<int>(piece.rect.height)},
                         tint);
}

void SceneDrawer::DrawAround(const ScaledPieces::Scaled& scaled, const ScreenPiece& piece, rt::Color32 tint,
                             rt::Vec2 screen) {
    const bool onCanvas = scaled.picture != nullptr && CanvasBlends();
    // What SDL has queued lands first.
    if (onCanvas) SDL_RenderFlush(&renderer_);
    const auto draw = [&](const ScreenPiece& part) {
        if (!onCanvas) {
            Blit(scaled.texture, part, screen);
            return;
        }
        if (part.rect.width <= 0 || part.rect.height <= 0 || !part.Touches(screen)) return;
        ++drawnPieces_;
        // Placed as SDL places a copy: the corner's position cut towards zero.
        const rt::RectInt at{static_cast<int>(part.rect.x), static_cast<int>(part.rect.y), part.source.width,
                             part.source.height};
        // A tinted plain colour block (the menu's darkened cover) is the same blend at every pixel.
        if (scaled.uniform && tint != rt::Color32{255, 255, 255, 255}) {
            CanvasBlend::Stretch(*canvas_, scaled.pixel, at, tint);
            return;
        }
        CanvasBlend::Blend(*canvas_, *scaled.picture, part.source, at.x, at.y, tint);
    };
    const rt::RectInt clear = scaled.clear;
    if (clear.width <= 0 || clear.height <= 0) {
        draw(piece);
        return;
    }
    // The bands above and below the clear middle, then its left and right sides; the copy is drawn at its
    // own size, so each band lands exactly where the whole would have put it.
    const int width = piece.source.width;
    const int height = piece.source.height;
    const rt::RectInt bands[] = {
        {0, 0, width, clear.y},
        {0, clear.y + clear.height, width, height - clear.y - clear.height},
        {0, clear.y, clear.x, clear.height},
        {clear.x + clear.width, clear.y, width - clear.x - clear.width, clear.height}};
    for (const rt::RectInt& band : bands) {
        if (band.width <= 0 || band.height <= 0) continue;
        ScreenPiece part = piece;
        part.source = band;
        part.rect = {piece.rect.x + static_cast<float>(band.x), piece.rect.y + static_cast<float>(band.y),
                     static_cast<float>(band.width), static_cast<float>(band.height)};
        draw(part);
    }
}

void SceneDrawer::DrawLabel(const rt::TextLabel& label, const ViewMapping& view) {
    if (!labels_) return;
    const ObjectPose pose = PoseOf(label.Owner());
    const float linePixels = label.FontSize() * std::abs(pose.scale.y) * view.pixelsPerUnit;
    if (linePixels < 1) return;
    // Floored, so that a wrapped picture is never wider than its box.
    const auto wrapPixels = static_cast<int>(label.WrapWidth() * std::abs(pose.scale.x) * view.pixelsPerUnit);
    const LabelCache::Picture picture =
        labels_->Get(label, static_cast<int>(std::lround(linePixels)), std::max(wrapPixels, 0));
    if (picture.texture == nullptr || !Tint(picture.texture, label.GetColor())) return;
    // The picture is already at screen size: place it in pixels around the object's origin.
    const float width = static_cast<float>(picture.width);
    const float height = static_cast<float>(picture.height);
    float left = -width / 2;
    if (label.Alignment() == rt::TextAlignment::Left) left = 0;
    if (label.Alignment() == rt::TextAlignment::Right) left = -width;
    const rt::Vec2 origin = view.ToScreen(pose.position);
    ScreenPiece piece;
    piece.rect = {std::round(origin.x + left), std::round(origin.y - height / 2), width, height};
    piece.source = {0, 0, picture.width, picture.height};
    piece.angle = -pose.rotation;
    piece.pivot = {origin.x - piece.rect.x, origin.y - piece.rect.y};
    if (piece.angle == 0 && picture.pixels != nullptr && CanvasBlends()) {
        BlendLabel(*picture.pixels, piece, rt::ToColor32(label.GetColor()), view.screenSize);
        return;
    }
    Blit(picture.texture, piece, view.screenSize);
}

void SceneDrawer::BlendLabel(const CanvasPicture& pixels, const ScreenPiece& piece, rt::Color32 tint,
                             rt::Vec2 screen) {
    if (!piece.Touches(screen)) return;
    ++drawnPieces_;
    // What SDL has queued lands first; SDL's blit onto a window's picture goes pixel by pixel.
    SDL_RenderFlush(&renderer_);
    CanvasBlend::Blend(*canvas_, pixels, piece.source, static_cast<int>(piece.rect.x),
                       static_cast<int>(piece.rect.y), tint);
}

void SceneDrawer::Blit(SDL_Texture* texture, const ScreenPiece& piece, rt::Vec2 screen) {
    if (piece.rect.width <= 0 || piece.rect.height <= 0 || !piece.Touches(screen)) return;
    ++drawnPieces_;
    const SDL_Rect source{piece.source.x, piece.source.y, piece.source.width, piece.source.height};
    const SDL_FRect target{piece.rect.x, piece.rect.y, piece.rect.width, piece.rect.height};
    if (piece.angle == 0 && !piece.flipX && !piece.flipY) {
        SDL_RenderCopyF(&renderer_, texture, &source, &target);
        return;
    }
    const SDL_FPoint pivot{piece.pivot.x, piece.pivot.y};
    const int flip = (piece.flipX ? SDL_FLIP_HORIZONTAL : 0) | (piece.flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(&renderer_, texture, &source, &target, piece.angle, &pivot,
                      static_cast<SDL_RendererFlip>(flip));
}

} // namespace brixelo::platform
