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
#else
void BlendRow(const uint32_t* from, uint32_t* to, int count) {
    for (int column = 0; column < count; ++column)
        to[column] = CanvasBlend::Over(from[column], to[column]);
}
#endif

} // namespace

void CanvasBlend::Blend(SDL_Surface& canvas, const uint32_t* pixels, int pitch, rt::RectInt source, int x,
                        int y) {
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
        BlendRow(from, to, right - left);
    }
    if (SDL_MUSTLOCK(&canvas)) SDL_UnlockSurface(&canvas);
}

} // namespace brixelo::platform
