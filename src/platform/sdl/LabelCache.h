// Rendered pictures of the text labels, one per label: a label is rendered again only when its text,
// font, line height, alignment or wrap width changes. Pictures are white; the drawer tints them with the
// label's colour, so a colour fade costs no rendering.
#pragma once

#include "platform/sdl/CanvasBlend.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/SdlHandles.h"
#include "runtime/TextLabel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace brixelo::platform {

class LabelCache {
public:
    // Labels not drawn for this many frames lose their picture.
    static constexpr int64_t kKeepFrames = 120;

    // With `keepPixels` every picture's pixels are kept too, for blending it without SDL.
    LabelCache(SDL_Renderer& renderer, FontLibrary& fonts, bool keepPixels = false)
        : renderer_(renderer), fonts_(fonts), keepPixels_(keepPixels) {}

    struct Picture {
        SDL_Texture* texture = nullptr; // null for empty text or a failed rendering
        int width = 0;
        int height = 0;
        const CanvasPicture* pixels = nullptr; // with `keepPixels`
    };
    // The label's picture with lines `linePixels` tall, wrapped at `wrapPixels` (0: only at "\n").
    Picture Get(const rt::TextLabel& label, int linePixels, int wrapPixels = 0);
    // Ends a drawn frame: forgets the pictures of labels that have not been drawn for a while.
    void EndFrame();
    uint64_t RenderCount() const { return renders_; }

private:
    struct Entry {
        std::string text;
        FontQuality quality = FontQuality::Chunky;
        int linePixels = 0;
        int wrapPixels = 0;
        rt::TextAlignment alignment = rt::TextAlignment::Center;
        TexturePtr texture;
        std::unique_ptr<CanvasPicture> pixels;
        int width = 0;
        int height = 0;
        int64_t lastUsed = 0;
    };
    void Render(const rt::TextLabel& label, Entry& entry);
    void KeepPixels(SDL_Surface& surface, Entry& entry);

    SDL_Renderer& renderer_;
    FontLibrary& fonts_;
    bool keepPixels_ = false;
    std::unordered_map<const rt::TextLabel*, Entry> entries_;
    int64_t frame_ = 0;
    uint64_t renders_ = 0;
};

} // namespace brixelo::platform
