// Blends a picture onto the software renderer's canvas exactly as SDL's own blit of a blended ARGB
// texture does, untinted four pixels at a time. SDL's blit goes pixel by pixel, and a picture laid over
// the whole screen every frame (the vignette) made it most of the software renderer's frame; a tinted
// one (a pulsing diamond) takes SDL's general path, slower still.
#pragma once

#include "runtime/Math.h"
#include "runtime/Texture.h"

#include <SDL.h>
#include <cstdint>

namespace brixelo::platform {

class CanvasBlend {
public:
    // 32 bits a pixel with red, green and blue where ARGB has them (the window's surface, the offscreen
    // picture).
    static bool Suits(const SDL_Surface& canvas);
    // `source` of the ARGB picture `pixels` (rows `pitch` pixels apart, top-down) blended onto the canvas
    // with its top-left corner at (`x`, `y`), cut to the canvas.
    // `tint` multiplies the picture's colour and alpha as SDL's colour and alpha modulation do.
    static void Blend(SDL_Surface& canvas, const uint32_t* pixels, int pitch, rt::RectInt source, int x,
                      int y, rt::Color32 tint = {255, 255, 255, 255});
    // One pixel: the colour `source` blended over `target`, untinted and tinted.
    static uint32_t Over(uint32_t source, uint32_t target);
    static uint32_t TintedOver(uint32_t source, uint32_t target, rt::Color32 tint);
};

} // namespace brixelo::platform
