// Blends a picture onto the software renderer's canvas exactly as SDL's own blit of a blended ARGB
// texture does, four or eight pixels at a time. SDL's blit goes pixel by pixel, and a picture laid over the
// whole screen every frame (the vignette) made it most of the software renderer's frame; a tinted one (a
// pulsing diamond) takes SDL's general path, slower still.
#pragma once

#include "runtime/Math.h"
#include "runtime/Texture.h"

#include <SDL.h>
#include <cstdint>
#include <vector>

namespace brixelo::platform {

// A picture made ready for blending: its pixels, and for an untinted blend each pixel's own part of the
// result and the share of the target it keeps, which never change between frames.
// An opaque picture keeps its pixels alone: untinted, it is copied.
struct CanvasPicture {
    int width = 0;
    std::vector<uint32_t> pixels; // ARGB, rows top-down
    std::vector<uint32_t> own;    // empty when opaque
    std::vector<uint8_t> kept;    // 255 - alpha; empty when opaque

    static CanvasPicture Of(std::vector<uint32_t> pixels, int width);
    static CanvasPicture Opaque(std::vector<uint32_t> pixels, int width);
};

class CanvasBlend {
public:
    // 32 bits a pixel with red, green and blue where ARGB has them (the window's surface, the offscreen
    // picture).
    static bool Suits(const SDL_Surface& canvas);
    // `source` of `picture` blended onto the canvas with its top-left corner at (`x`, `y`), cut to the
    // canvas. `tint` multiplies the picture's colour and alpha as SDL's colour and alpha modulation do.
    static void Blend(SDL_Surface& canvas, const CanvasPicture& picture, rt::RectInt source, int x, int y,
                      rt::Color32 tint = {255, 255, 255, 255});
    // `pixel` (ARGB) stretched over `rect` (cut to the canvas) as SDL's scaled blit stretches a single
    // texel: every pixel gets its blend, tinted or not, with SDL's general arithmetic.
    static void Stretch(SDL_Surface& canvas, uint32_t pixel, rt::RectInt rect, rt::Color32 tint);
    // Every pixel of the canvas set to `pixel` (in the canvas's format), through the cache.
    static void Fill(SDL_Surface& canvas, uint32_t pixel);
};

} // namespace brixelo::platform
