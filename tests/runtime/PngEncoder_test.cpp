// Pictures written as PNG read back with the game's decoder unchanged, the bottom row still first.
#include "runtime/PngDecoder.h"
#include "runtime/PngEncoder.h"

#include <gtest/gtest.h>

namespace brixelo::rt {
namespace {

TEST(PngEncoderTest, APictureReadsBackAsItWasWritten) {
    Texture texture("picture", 3, 2);
    texture.SetPixel(0, 0, {255, 0, 0, 255});
    texture.SetPixel(2, 1, {0, 0, 255, 128});
    texture.SetPixel(1, 1, {10, 20, 30, 0});
    const auto bytes = PngEncoder::Encode(texture);
    ASSERT_TRUE(bytes.has_value());
    const auto read = PngDecoder::Decode(*bytes, "read");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Width(), 3);
    EXPECT_EQ(read->Height(), 2);
    EXPECT_EQ(read->Pixels(), texture.Pixels());
}

} // namespace
} // namespace brixelo::rt
