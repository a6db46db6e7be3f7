/*
 * Blends 32-bit pixels into SDL surfaces in software, with integer arithmetic that the scalar and
 * vector rows share, so a pixel's result does not depend on which loop handled it.
 * CanvasPicture::Of or Opaque prepares a picture once; Blend then clips its rectangle and sends
 * each row to the tinted, copying or untinted path. Stretch blends one colour over a rectangle and
 * Fill overwrites the whole canvas. These methods assume the pixel layout that Suits tests for, so
 * a canvas has to pass it first.
 */
#include "platform/sdl/CanvasBlend.h"

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace brixelo::platform {

namespace {

// x / 255 rounded down, for x up to 255 * 255.
uint32_t Div255(uint32_t x) {
    // The added terms make up for shifting by 8 instead of dividing: 255 gives (255 + 1 + 0) >> 8
    // = 1, where 255 >> 8 alone would give 0.
    return (x + 1 + (x >> 8)) >> 8;
}

// SDL's untinted arithmetic: each channel is the source's alpha / 256 plus the target's (255 - alpha) /
// 256, each rounded down, the alpha channel counting the source's alpha as 255; a transparent pixel
// leaves the target as it is and an opaque one replaces it. `own` holds the source's part.
uint32_t Own(uint32_t source) {
    const uint32_t alpha = source >> 24;
    // The loop below would lose a step on opaque pixels, as 255 * 255 >> 8 is 254.
    if (alpha == 0xFFU) return source;
    if (alpha == 0) return 0;
    uint32_t own = 0;
    // For half-transparent red, 0x80FF0000, red becomes 255 * 128 >> 8 = 127 and alpha 128 * 255
    // >> 8 = 127, giving 0x7F7F0000.
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t share = shift == 24 ? 0xFFU : alpha;
        own |= ((source >> shift & 0xFFU) * share >> 8) << shift;
    }
    return own;
}

uint32_t Over(uint32_t own, uint32_t kept, uint32_t target) {
    // A kept share of 255 means a transparent source. Multiplying would still darken the target,
    // 255 * 255 >> 8 being 254.
    if (kept == 0xFFU) return target;
    uint32_t blended = own;
    // Both parts of a channel add up to at most 255, so no sum carries into the next channel. With
    // own 0x7F7F0000 and kept 127, opaque black becomes 0xFD7F0000.
    for (int shift = 0; shift < 32; shift += 8)
        blended += ((target >> shift & 0xFFU) * kept >> 8) << shift;
    return blended;
}

// SDL's general arithmetic: the tint multiplies, the colour is weighted by its alpha, and the target
// keeps (255 - alpha) / 255 of its own, each step rounded down.
uint32_t TintedOver(uint32_t source, uint32_t target, rt::Color32 tint) {
    // White with a tint of white at alpha 128 gives alpha 128 and rest 127; over opaque black each
    // colour is 128 and the alpha 128 + 127 = 255.
    const uint32_t alpha = Div255((source >> 24) * tint.a);
    const uint32_t rest = 255 - alpha;
    // In the order of the pixel's bytes from the lowest up, to match the shifts below.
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

// TintedOver with a source that does not change along the row: `own` is its part (what it leaves on a
// black target) and `rest` how much of the target each channel keeps.
uint32_t RestOver(uint32_t own, uint32_t rest, uint32_t target) {
    // The source's part is at most its alpha and the target's at most 255 minus it, so the packed
    // addition cannot carry.
    uint32_t blended = own;
    for (int shift = 0; shift < 32; shift += 8)
        blended += Div255(rest * (target >> shift & 0xFFU)) << shift;
    return blended;
}

#if defined(__SSE2__)
// Rows may start at any pixel, so 16-byte alignment cannot be assumed.
__m128i Load(const uint32_t* pixels) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels));
}

// Eight pixels at a time where the processor can, with the arithmetic of Over; answers how many it did.
__attribute__((target("avx2"))) int UntintedEights(const uint32_t* own, const uint8_t* kept, uint32_t* to,
                                                   int count) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i all = _mm256_set1_epi32(-1);
    int column = 0;
    for (; column + 8 <= count; column += 8) {
        const __m256i target = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(to + column));
        const __m128i eight = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(kept + column));
        const __m128i pairs = _mm_unpacklo_epi8(eight, eight);
        // Doubling the bytes and then the pairs turns each kept byte k into k k k k, one for each
        // channel of its pixel.
        const __m256i spread =
            _mm256_set_m128i(_mm_unpackhi_epi16(pairs, pairs), _mm_unpacklo_epi16(pairs, pairs));
        // Unpacking and packing both work within each 128-bit half, so the pixels come back in
        // order without a permute.
        const __m256i low = _mm256_srli_epi16(
            _mm256_mullo_epi16(_mm256_unpacklo_epi8(target, zero), _mm256_unpacklo_epi8(spread, zero)), 8);
        const __m256i high = _mm256_srli_epi16(
            _mm256_mullo_epi16(_mm256_unpackhi_epi8(target, zero), _mm256_unpackhi_epi8(spread, zero)), 8);
        const __m256i blended =
            _mm256_add_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(own + column)),
                            _mm256_packus_epi16(low, high));
        // Where the kept share is 255 the target is taken unchanged, as in Over.
        const __m256i result = _mm256_blendv_epi8(blended, target, _mm256_cmpeq_epi32(spread, all));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + column), result);
    }
    return column;
}

void UntintedRow(const uint32_t* own, const uint8_t* kept, uint32_t* to, int count) {
    // UntintedEights uses AVX2 instructions and must not run where this test fails. It is asked
    // once, at the first call. On a processor that has them, a row of 15 pixels splits into 8,
    // then 4, then 3 single ones.
    static const bool eights = __builtin_cpu_supports("avx2");
    const __m128i zero = _mm_setzero_si128();
    const __m128i all = _mm_set1_epi32(-1);
    int column = eights ? UntintedEights(own, kept, to, count) : 0;
    for (; column + 4 <= count; column += 4) {
        const __m128i target = Load(to + column);
        int32_t keptFour = 0;
        // Copies exactly four bytes, so the last group does not read beyond the row's kept shares.
        std::memcpy(&keptFour, kept + column, sizeof(keptFour));
        // Each pixel's kept share in all four of its bytes.
        const __m128i pairs = _mm_unpacklo_epi8(_mm_cvtsi32_si128(keptFour), _mm_cvtsi32_si128(keptFour));
        const __m128i spread = _mm_unpacklo_epi16(pairs, pairs);
        const __m128i low = _mm_srli_epi16(
            _mm_mullo_epi16(_mm_unpacklo_epi8(target, zero), _mm_unpacklo_epi8(spread, zero)), 8);
        const __m128i high = _mm_srli_epi16(
            _mm_mullo_epi16(_mm_unpackhi_epi8(target, zero), _mm_unpackhi_epi8(spread, zero)), 8);
        const __m128i blended = _mm_add_epi8(Load(own + column), _mm_packus_epi16(low, high));
        // SSE2 has no byte blend, so the mask picks between target and blended with and, andnot
        // and or.
        const __m128i clear = _mm_cmpeq_epi32(spread, all);
        const __m128i result = _mm_or_si128(_mm_and_si128(clear, target), _mm_andnot_si128(clear, blended));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + column), result);
    }
    for (; column < count; ++column)
        to[column] = Over(own[column], kept[column], to[column]);
}

// Eight 16-bit lanes, each x / 255 rounded down (x up to 255 * 255).
__m128i Div255(__m128i x) {
    // The largest sum is 65025 + 1 + 254 = 65280, which still fits an unsigned 16-bit lane; the
    // shifts are logical, so the top bit is not taken for a sign.
    const __m128i one = _mm_set1_epi16(1);
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
}

// Two pixels in 16-bit lanes (blue, green, red, alpha each) with the arithmetic of TintedOver.
__m128i TintedPair(__m128i source, __m128i target, __m128i mods) {
    // Marks lanes 3 and 7, the alpha lane of each of the two pixels.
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
    // The arguments run from the highest lane down, so from the lowest up the lanes read blue,
    // green, red, alpha, twice.
    const __m128i mods = _mm_set_epi16(tint.a, tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b);
    int column = 0;
    for (; column + 4 <= count; column += 4) {
        const __m128i source = Load(from + column);
        const __m128i target = Load(to + column);
        const __m128i low =
            TintedPair(_mm_unpacklo_epi8(source, zero), _mm_unpacklo_epi8(target, zero), mods);
        const __m128i high =
            TintedPair(_mm_unpackhi_epi8(source, zero), _mm_unpackhi_epi8(target, zero), mods);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + column), _mm_packus_epi16(low, high));
    }
    for (; column < count; ++column)
        to[column] = TintedOver(from[column], to[column], tint);
}
void RestRow(uint32_t own, uint32_t rest, uint32_t* to, int count) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i owns = _mm_set1_epi32(static_cast<int>(own));
    // Every channel keeps the same share, at most 255, so one constant serves all lanes.
    const __m128i rests = _mm_set1_epi16(static_cast<int16_t>(rest));
    int column = 0;
    for (; column + 4 <= count; column += 4) {
        const __m128i target = Load(to + column);
        const __m128i low = Div255(_mm_mullo_epi16(_mm_unpacklo_epi8(target, zero), rests));
        const __m128i high = Div255(_mm_mullo_epi16(_mm_unpackhi_epi8(target, zero), rests));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + column),
                         _mm_add_epi8(owns, _mm_packus_epi16(low, high)));
    }
    for (; column < count; ++column)
        to[column] = RestOver(own, rest, to[column]);
}
#else
// Without SSE2 the same arithmetic runs pixel by pixel and gives the same results.
void RestRow(uint32_t own, uint32_t rest, uint32_t* to, int count) {
    for (int column = 0; column < count; ++column)
        to[column] = RestOver(own, rest, to[column]);
}

void UntintedRow(const uint32_t* own, const uint8_t* kept, uint32_t* to, int count) {
    for (int column = 0; column < count; ++column)
        to[column] = Over(own[column], kept[column], to[column]);
}

void TintedRow(const uint32_t* from, uint32_t* to, int count, rt::Color32 tint) {
    for (int column = 0; column < count; ++column)
        to[column] = TintedOver(from[column], to[column], tint);
}
#endif

} // namespace

// Works out each pixel's part and kept share ahead, so untinted blending need not weigh the source
// again. The pixels are stored as well because a tint changes the alpha and has to start from
// them.
CanvasPicture CanvasPicture::Of(std::vector<uint32_t> pixels, int width) {
    CanvasPicture picture;
    picture.width = width;
    picture.own.resize(pixels.size());
    picture.kept.resize(pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i) {
        picture.own[i] = Own(pixels[i]);
        // An alpha of 128 leaves the target a share of 127.
        picture.kept[i] = static_cast<uint8_t>(0xFFU - (pixels[i] >> 24));
    }
    picture.pixels = std::move(pixels);
    return picture;
}

// Leaves own and kept empty, which Blend takes as leave to copy untinted rows without looking at
// alpha; the pixels should therefore be opaque.
CanvasPicture CanvasPicture::Opaque(std::vector<uint32_t> pixels, int width) {
    CanvasPicture picture;
    picture.width = width;
    picture.pixels = std::move(pixels);
    return picture;
}

bool CanvasBlend::Suits(const SDL_Surface& canvas) {
    // The alpha mask is not tested, so a format with an unused top byte passes too.
    const SDL_PixelFormat& format = *canvas.format;
    return format.BytesPerPixel == 4 && format.Rmask == 0x00FF0000U && format.Gmask == 0x0000FF00U &&
           format.Bmask == 0x000000FFU;
}

void CanvasBlend::Fill(SDL_Surface& canvas, uint32_t pixel) {
    // A surface that needs locking has valid pixels only while locked. If the lock fails, the
    // canvas is left as it was.
    if (SDL_MUSTLOCK(&canvas) && SDL_LockSurface(&canvas) != 0) return;
    // The pitch is in bytes and can exceed four times the width, so each row's start is computed
    // in bytes.
    for (int row = 0; row < canvas.h; ++row)
        std::fill_n(reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(canvas.pixels) +
                                                static_cast<ptrdiff_t>(row) * canvas.pitch),
                    canvas.w, pixel);
    if (SDL_MUSTLOCK(&canvas)) SDL_UnlockSurface(&canvas);
}

void CanvasBlend::Stretch(SDL_Surface& canvas, uint32_t pixel, rt::RectInt rect, rt::Color32 tint) {
    // Clips to the canvas: on one 10 wide, x = -5 with width 20 covers columns 0 up to 10. Nothing
    // left means no lock and no drawing.
    const int left = std::max(rect.x, 0);
    const int top = std::max(rect.y, 0);
    const int right = std::min(rect.x + rect.width, canvas.w);
    const int bottom = std::min(rect.y + rect.height, canvas.h);
    if (left >= right || top >= bottom) return;
    if (SDL_MUSTLOCK(&canvas) && SDL_LockSurface(&canvas) != 0) return;
    // The source's part is the same everywhere: what it leaves on black, plus the target's kept share.
    const uint32_t own = TintedOver(pixel, 0, tint);
    // Has to follow the alpha step in TintedOver, or the two parts would no longer add up to at
    // most 255.
    const uint32_t rest = 255 - Div255((pixel >> 24) * tint.a);
    for (int y = top; y < bottom; ++y)
        RestRow(own, rest,
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(canvas.pixels) +
                                            static_cast<ptrdiff_t>(y) * canvas.pitch) +
                    left,
                right - left);
    if (SDL_MUSTLOCK(&canvas)) SDL_UnlockSurface(&canvas);
}

void CanvasBlend::Blend(SDL_Surface& canvas, const CanvasPicture& picture, rt::RectInt source, int x, int y,
                        rt::Color32 tint) {
    // A tint of all 255 counts as none and takes the untinted arithmetic, which divides by 256 and
    // can differ slightly from the tinted one.
    const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    const int right = std::min(x + source.width, canvas.w);
    const int bottom = std::min(y + source.height, canvas.h);
    if (left >= right || top >= bottom) return;
    if (SDL_MUSTLOCK(&canvas) && SDL_LockSurface(&canvas) != 0) return;
    for (int row = top; row < bottom; ++row) {
        // Skips the clipped part of the source: with x = -3 and source.x = 10, drawing starts at
        // picture column 13. Only the canvas limits the rectangle, so source must lie inside the
        // picture.
        const ptrdiff_t at =
            static_cast<ptrdiff_t>(source.y + row - y) * picture.width + (source.x + left - x);
        auto* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(canvas.pixels) +
                                               static_cast<ptrdiff_t>(row) * canvas.pitch) +
                   left;
        // The tint is tested first because an opaque picture with a tint cannot simply be copied.
        if (tinted)
            TintedRow(picture.pixels.data() + at, to, right - left, tint);
        else if (picture.own.empty())
            std::memcpy(to, picture.pixels.data() + at, static_cast<size_t>(right - left) * sizeof(uint32_t));
        else
            UntintedRow(picture.own.data() + at, picture.kept.data() + at, to, right - left);
    }
    if (SDL_MUSTLOCK(&canvas)) SDL_UnlockSurface(&canvas);
}

} // namespace brixelo::platform
