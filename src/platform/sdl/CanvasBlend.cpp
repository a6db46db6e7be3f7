#include "platform/sdl/CanvasBlend.h"

#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace brixelo::platform {

bool CanvasBlend::Suits(const SDL_Surface& canvas) {
    const SDL_PixelFormat& format = *canvas.format;
    return format.BytesPerPixel == 4 && format.Rmask == 0x00FF0000U && format.Gmask == 0x0000FF00U &&
           format.Bmask == 0x000000FFU;
}

// SDL's arithmetic: each channel is the source's share alpha / 256 plus the target's (255 - alpha) / 256,
// each rounded down, the alpha channel counting the source's alpha as 255; a transparent pixel leaves
// the target as it is and an opaque one replaces it.
uint32_t CanvasBlend::Over(uint32_t source, uint32_t target) {
    const uint32_t alpha = source >> 24;
    const uint32_t rest = alpha ^ 0xFFU;
    uint32_t blended = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t from = source >> shift & 0xFFU;
        const uint32_t to = target >> shift & 0xFFU;
        const uint32_t share = shift == 24 ? 0xFFU : alpha;
        blended |= ((from * share >> 8) + (to * rest >> 8)) << shift;
    }
    const uint32_t kept = alpha == 0 ? target : blended;
    return alpha == 0xFFU ? source : kept;
}

namespace {

// x / 255 rounded down, for x up to 255 * 255.
uint32_t Div255(uint32_t x) {
    return (x + 1 + (x >> 8)) >> 8;
}

} // namespace

// SDL's general arithmetic: the tint multiplies, the colour is weighted by its alpha, and the target
// keeps (255 - alpha) / 255 of its own, each step rounded down.
uint32_t CanvasBlend::TintedOver(uint32_t source, uint32_t target, rt::Color32 tint) {
    const uint32_t alpha = Div255((source >> 24) * tint.a);
    const uint32_t rest = 255 - alpha;
    const uint32_t mods[3] = {tint.b, tint.g, tint.r};
    uint32_t blended = (alpha + Div255(rest * (target >> 24))) << 24;
    for (int channel = 0; channel < 3; ++channel) {
        const int shift = channel * 8;
        uint32_t from = Div255((source >> shift & 0xFFU) * mods[channel]);
        if (alpha < 255) from = Div255(from * alpha);
        blended |= (from + Div255(rest * (target >> shift & 0xFFU))) << shift;
    }
    return blended;
}

namespace {

#if defined(__SSE2__)
// Four pixels at a time with the arithmetic of Over.
void BlendRow(const uint32_t* from, uint32_t* to, int count) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i opaque = _mm_set1_epi32(0xFF);
    const __m128i alphaChannel = _mm_set1_epi32(static_cast<int>(0xFF000000U));
    int column = 0;
    for (; column + 4 <= count; column += 4) {
        const __m128i source = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + column));
        const __m128i target = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + column));
        const __m128i alpha = _mm_srli_epi32(source, 24);
        const __m128i spread =
            _mm_or_si128(_mm_or_si128(alpha, _mm_slli_epi32(alpha, 8)), _mm_slli_epi32(alpha, 16));
        const __m128i share = _mm_or_si128(spread, alphaChannel);
        const __m128i rest =
            _mm_xor_si128(_mm_or_si128(spread, _mm_slli_epi32(alpha, 24)), _mm_set1_epi32(-1));
        const auto half = [&](__m128i (*unpack)(__m128i, __m128i)) {
            const __m128i fromPart =
                _mm_srli_epi16(_mm_mullo_epi16(unpack(source, zero), unpack(share, zero)), 8);
            const __m128i toPart =
                _mm_srli_epi16(_mm_mullo_epi16(unpack(target, zero), unpack(rest, zero)), 8);
            return _mm_add_epi16(fromPart, toPart);
        };
        const __m128i blended = _mm_packus_epi16(half(_mm_unpacklo_epi8), half(_mm_unpackhi_epi8));
        const __m128i clear = _mm_cmpeq_epi32(alpha, zero);
        const __m128i full = _mm_cmpeq_epi32(alpha, opaque);
        const __m128i kept = _mm_or_si128(_mm_and_si128(clear, target), _mm_andnot_si128(clear, blended));
        const __m128i result = _mm_or_si128(_mm_and_si128(full, source), _mm_andnot_si128(full, kept));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + column), result);
    }
    for (; column < count; ++column)
        to[column] = CanvasBlend::Over(from[column], to[column]);
}

// Eight 16-bit lanes, each x / 255 rounded down (x up to 255 * 255).
__m128i Div255(__m128i x) {
    const __m128i one = _mm_set1_epi16(1);
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
}

// Two pixels in 16-bit lanes (blue, green, red, alpha each) with the arithmetic of TintedOver.
__m128i TintedPair(__m128i source, __m128i target, __m128i mods) {
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i full = _mm_set1_epi16(255);
    const __m128i tinted = Div255(_mm_mullo_epi16(source, mods));
    // Each pixel's tinted alpha in all four of its lanes.
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(tinted, 0xFF), 0xFF);
    // The colour weighted by alpha; the alpha lane times 255 / 255 stays the alpha.
    const __m128i weights =
        _mm_or_si128(_mm_andnot_si128(alphaLanes, alpha), _mm_and_si128(alphaLanes, full));
    const __m128i from = Div255(_mm_mullo_epi16(tinted, weights));
    const __m128i to = Div255(_mm_mullo_epi16(target, _mm_sub_epi16(full, alpha)));
    return _mm_add_epi16(from, to);
}

void TintedRow(const uint32_t* from, uint32_t* to, int count, rt::Color32 tint) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i mods = _mm_set_epi16(tint.a, tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b);
    int column = 0;
    for (; column + 4 <= count; column += 4) {
        const __m128i source = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + column));
        const __m128i target = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + column));
        const __m128i low =
            TintedPair(_mm_unpacklo_epi8(source, zero), _mm_unpacklo_epi8(target, zero), mods);
        const __m128i high =
            TintedPair(_mm_unpackhi_epi8(source, zero), _mm_unpackhi_epi8(target, zero), mods);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + column), _mm_packus_epi16(low, high));
    }
    for (; column < count; ++column)
        to[column] = CanvasBlend::TintedOver(from[column], to[column], tint);
}
#else
void TintedRow(const uint32_t* from, uint32_t* to, int count, rt::Color32 tint) {
    for (int column = 0; column < count; ++column)
        to[column] = CanvasBlend::TintedOver(from[column], to[column], tint);
}

void BlendRow(const uint32_t* from, uint32_t* to, int count) {
    for (int column = 0; column < count; ++column)
        to[column] = CanvasBlend::Over(from[column], to[column]);
}
#endif

} // namespace

void CanvasBlend::Blend(SDL_Surface& canvas, const uint32_t* pixels, int pitch, rt::RectInt source, int x,
                        int y, rt::Color32 tint) {
    const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    const int right = std::min(x + source.width, canvas.w);
    const int bottom = std::min(y + source.height, canvas.h);
    if (left >= right || top >= bottom) return;
    if (SDL_MUSTLOCK(&canvas) && SDL_LockSurface(&canvas) != 0) return;
    for (int row = top; row < bottom; ++row) {
        const uint32_t* from =
            pixels + static_cast<ptrdiff_t>(source.y + row - y) * pitch + (source.x + left - x);
        auto* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(canvas.pixels) +
                                               static_cast<ptrdiff_t>(row) * canvas.pitch) +
                   left;
        if (tinted)
            TintedRow(from, to, right - left, tint);
        else
            BlendRow(from, to, right - left);
    }
    if (SDL_MUSTLOCK(&canvas)) SDL_UnlockSurface(&canvas);
}

} // namespace brixelo::platform
