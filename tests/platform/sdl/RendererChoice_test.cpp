/*
 * Checks how a renderer is chosen from a wish and the name that GL reports. ResolveRenderer gets
 * that name through a callback, which it calls for an automatic choice and leaves alone for a
 * forced one. ParseRendererChoice turns the option's text into the wish.
 */
#include "platform/sdl/RendererChoice.h"

#include <gtest/gtest.h>
#include <string>

namespace brixelo::platform {
namespace {

TEST(RendererChoiceTest, AutomaticTakesTheGpuOnlyWhenGlRunsOnOne) {
    struct Case {
        const char* gl;
        RendererChoice expected;
    };
    // Single words mislead here: "LLVM" also appears in the name of a real Radeon, and "Mesa" in
    // both a software rasterizer and an Intel GPU.
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", RendererChoice::Software},
        {"softpipe", RendererChoice::Software},
        {"Mesa X11 Software Rasterizer", RendererChoice::Software},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", RendererChoice::Gpu},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", RendererChoice::Gpu},
        {"", RendererChoice::Gpu}, // no GL: SDL's own accelerated renderer, if any, else software
    };
    for (const Case& c : cases) {
        const ResolvedRenderer resolved =
            ResolveRenderer(RendererChoice::Automatic, [&] { return std::string(c.gl); });
        EXPECT_EQ(resolved.choice, c.expected) << c.gl;
        EXPECT_FALSE(resolved.reason.empty());
    }
}

TEST(RendererChoiceTest, AForcedChoiceIsKeptWithoutLooking) {
    for (RendererChoice forced : {RendererChoice::Software, RendererChoice::Gpu}) {
        bool probed = false;
        const ResolvedRenderer resolved = ResolveRenderer(forced, [&] {
            probed = true;
            // This name would speak for software, so a forced Gpu must also not be swayed by it.
            return std::string("llvmpipe");
        });
        EXPECT_EQ(resolved.choice, forced);
        EXPECT_FALSE(probed);
    }
}

TEST(RendererChoiceTest, ReadsTheThreeNamesOnly) {
    EXPECT_EQ(ParseRendererChoice("auto"), RendererChoice::Automatic);
    EXPECT_EQ(ParseRendererChoice("software"), RendererChoice::Software);
    EXPECT_EQ(ParseRendererChoice("gpu"), RendererChoice::Gpu);
    // Names match by exact case, and an unknown one gives no value instead of falling back to
    // automatic.
    EXPECT_FALSE(ParseRendererChoice("GPU").has_value());
    EXPECT_FALSE(ParseRendererChoice("").has_value());
}

} // namespace
} // namespace brixelo::platform
