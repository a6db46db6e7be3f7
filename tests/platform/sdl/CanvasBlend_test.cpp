/*
 * Checks the hand-written blending against SDL's own blits, pixel by pixel. Each case fills two
 * identical canvases from the same seed, lets SDL draw on one and CanvasBlend on the other, then
 * reads both back into tightly packed arrays and compares them. The cases cover a whole picture, a
 * single stretched texel, several tints and canvases with and without alpha. A last test checks
 * which canvas layouts are refused.
 */
#include "platform/sdl/CanvasBlend.h"
#include "platform/sdl/SdlHandles.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace brixelo::platform {
namespace {

constexpr int kWidth = 37; // not a multiple of four: the tail of each row too
// Gives 37 * 9 = 333 pixels, more than the 256 that Pixels needs to reach every alpha value.
constexpr int kHeight = 9;

// Every alpha, with random colours under and over it.
std::vector<uint32_t> Pixels(uint32_t seed) {
    // The generator's sequence is fixed by the standard, so a seed gives the same pixels on each
    // run and a reported pixel index can be reproduced.
    std::mt19937 random(seed);
    std::vector<uint32_t> pixels(kWidth * kHeight);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = (static_cast<uint32_t>(i % 256) << 24) | (random() & 0xFFFFFFU);
    return pixels;
}

// Copies row by row because pitch is the surface's row length in bytes and may exceed the 37 * 4 =
// 148 bytes of pixels. The format must have 32 bits per pixel.
SurfacePtr Surface(uint32_t format, const std::vector<uint32_t>& pixels) {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, format));
    for (int y = 0; y < kHeight; ++y)
        std::copy_n(pixels.data() + y * kWidth, kWidth,
                    reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch));
    return surface;
}

std::vector<uint32_t> Read(const SDL_Surface& surface) {
    std::vector<uint32_t> pixels(kWidth * kHeight);
    for (int y = 0; y < kHeight; ++y)
        std::copy_n(reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface.pixels) +
                                                      y * surface.pitch),
                    kWidth, pixels.data() + y * kWidth);
    return pixels;
}

TEST(CanvasBlendTest, BlendsExactlyAsSdlsBlitOnEveryCanvasItSuitsTintedOrNot) {
    const std::vector<uint32_t> picture = Pixels(1);
    // Both arrays have the same alpha at the same index; only the colours differ by seed. The
    // offset used below moves picture pixel i onto canvas pixel i + 71, so differing alphas meet.
    const std::vector<uint32_t> under = Pixels(2);
    // In turn: no change, an opaque grey that only darkens, a colour with partial alpha, and an
    // alpha of zero that makes the picture invisible.
    const rt::Color32 tints[] = {
        {255, 255, 255, 255}, {217, 217, 217, 255}, {255, 128, 0, 90}, {255, 255, 255, 0}};
    for (const rt::Color32 tint : tints)
        for (const uint32_t format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
            // Placed off the corner, so that both cut the picture to the canvas.
            const int x = -3;
            const int y = 2;
            SurfacePtr bySdl = Surface(format, under);
            SurfacePtr source = Surface(SDL_PIXELFORMAT_ARGB8888, picture);
            SDL_SetSurfaceBlendMode(source.get(), SDL_BLENDMODE_BLEND);
            SDL_SetSurfaceColorMod(source.get(), tint.r, tint.g, tint.b);
            SDL_SetSurfaceAlphaMod(source.get(), tint.a);
            // Not const, because SDL_BlitSurface writes the clipped rectangle back into it. At x =
            // -3 and y = 2, 34 columns and 7 rows of the picture remain visible.
            SDL_Rect target{x, y, kWidth, kHeight};
            ASSERT_EQ(SDL_BlitSurface(source.get(), nullptr, bySdl.get(), &target), 0);

            SurfacePtr ours = Surface(format, under);
            // Asserted before blending, since Blend is only compared on layouts that Suits
            // accepts.
            ASSERT_TRUE(CanvasBlend::Suits(*ours));
            CanvasBlend::Blend(*ours, CanvasPicture::Of(picture, kWidth), {0, 0, kWidth, kHeight}, x, y,
                               tint);
            const std::vector<uint32_t> expected = Read(*bySdl);
            const std::vector<uint32_t> actual = Read(*ours);
            // A canvas without alpha keeps whatever lands in its unused byte; only colours count there.
            const uint32_t mask = format == SDL_PIXELFORMAT_RGB888 ? 0xFFFFFFU : 0xFFFFFFFFU;
            // The whole canvas is compared, so pixels the picture does not cover must also be
            // unchanged. Stopping at the first mismatch avoids up to 333 messages for one fault.
            for (size_t i = 0; i < expected.size(); ++i)
                ASSERT_EQ(expected[i] & mask, actual[i] & mask)
                    << SDL_GetPixelFormatName(format) << " tint " << int{tint.r} << "," << int{tint.g} << ","
                    << int{tint.b} << "," << int{tint.a} << " pixel " << i;
        }
}

TEST(CanvasBlendTest, StretchesOneTexelExactlyAsSdlsScaledBlit) {
    const std::vector<uint32_t> under = Pixels(3);
    const rt::Color32 tints[] = {{255, 255, 255, 255}, {0, 0, 0, 51}, {255, 128, 0, 90}};
    // Opaque black, white at alpha 128, a mixed colour at alpha 51, and white that is fully
    // transparent.
    const uint32_t texels[] = {0xFF000000U, 0x80FFFFFFU, 0x33406080U, 0x00FFFFFFU};
    for (const rt::Color32 tint : tints)
        for (const uint32_t texel : texels)
            for (const uint32_t format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
                // Covers 32 by 6 pixels and leaves a border on all four sides, so a fill that runs
                // past its rectangle shows up in the comparison.
                const SDL_Rect target{2, 1, kWidth - 5, kHeight - 3};
                SurfacePtr bySdl = Surface(format, under);
                // With a source of one pixel, scaling has no neighbours to choose from, so each
                // target pixel gets this texel and only the blending is compared.
                SurfacePtr source(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888));
                *static_cast<uint32_t*>(source->pixels) = texel;
                SDL_SetSurfaceBlendMode(source.get(), SDL_BLENDMODE_BLEND);
                SDL_SetSurfaceColorMod(source.get(), tint.r, tint.g, tint.b);
                SDL_SetSurfaceAlphaMod(source.get(), tint.a);
                // SDL_BlitScaled may change the rectangle it is given, so it gets a copy and
                // target stays intact for Stretch.
                SDL_Rect placed = target;
                ASSERT_EQ(SDL_BlitScaled(source.get(), nullptr, bySdl.get(), &placed), 0);

                SurfacePtr ours = Surface(format, under);
                CanvasBlend::Stretch(*ours, texel, {target.x, target.y, target.w, target.h}, tint);
                const std::vector<uint32_t> expected = Read(*bySdl);
                const std::vector<uint32_t> actual = Read(*ours);
                const uint32_t mask = format == SDL_PIXELFORMAT_RGB888 ? 0xFFFFFFU : 0xFFFFFFFFU;
                for (size_t i = 0; i < expected.size(); ++i)
                    ASSERT_EQ(expected[i] & mask, actual[i] & mask)
                        << SDL_GetPixelFormatName(format) << " texel " << std::hex << texel << std::dec
                        << " tint alpha " << int{tint.a} << " pixel " << i;
            }
}

TEST(CanvasBlendTest, RefusesCanvasesOfAnotherLayout) {
    // The first has the right pixel size but red and blue swapped; the second has 16-bit pixels.
    // Together they show that neither the depth alone nor the channel order can be ignored.
    SurfacePtr swapped(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ABGR8888));
    SurfacePtr narrow(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 16, SDL_PIXELFORMAT_RGB565));
    EXPECT_FALSE(CanvasBlend::Suits(*swapped));
    EXPECT_FALSE(CanvasBlend::Suits(*narrow));
}

} // namespace
} // namespace brixelo::platform
