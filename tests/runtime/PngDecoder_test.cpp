// PNG decoding: row order, the size read alone, and refusal of bytes that are not a picture.
#include "runtime/PngDecoder.h"

#include <cstring>
#include <gtest/gtest.h>
#include <png.h>
#include <vector>

namespace brixelo::rt {
namespace {

// A 2 × 2 picture whose top row is red and bottom row blue, the right column half transparent.
std::vector<uint8_t> TwoRowPng() {
    const uint8_t pixels[] = {255, 0, 0, 255, 255, 0, 0, 128, 0, 0, 255, 255, 0, 0, 255, 128};
    png_image image;
    // libpng expects a zeroed image with the version set before its first call.
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = 2;
    image.height = 2;
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With no buffer, this call only reports the size needed. The zero stride means tightly packed
    // rows, top row first.
    png_image_write_to_memory(&image, nullptr, &size, 0, pixels, 0, nullptr);
    std::vector<uint8_t> bytes(size);
    png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels, 0, nullptr);
    // The second call sets size to the bytes really written, so the vector is cut to that.
    bytes.resize(size);
    return bytes;
}

TEST(PngDecoderTest, BottomRowComesFirstLikeTheWorld) {
    auto texture = PngDecoder::Decode(TwoRowPng(), "probe");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Name(), "probe");
    EXPECT_EQ(texture->Width(), 2);
    // Row 0 is the bottom one, so (0, 0) is the opaque blue pixel written third, and (1, 1) is the
    // half transparent red one written second.
    EXPECT_EQ(texture->GetPixel(0, 0), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(texture->GetPixel(1, 1), (Color32{255, 0, 0, 128}));
}

TEST(PngDecoderTest, RefusesWhatIsNotAPicture) {
    auto png = TwoRowPng();
    // Half of the file still begins with a valid PNG signature, so refusing it takes more than a
    // look at the first bytes.
    const std::vector<uint8_t> truncated(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    for (const auto& bytes : {std::vector<uint8_t>{}, std::vector<uint8_t>{'n', 'o', 'p', 'e'}, truncated})
        EXPECT_EQ(PngDecoder::Decode(bytes, "bad"), nullptr) << bytes.size() << " bytes";
}

TEST(PngDecoderTest, TheSizeAloneComesFromTheHeaderWithoutPixels) {
    const auto texture = PngDecoder::DecodeSize(TwoRowPng(), "probe");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Name(), "probe");
    EXPECT_EQ(texture->Width(), 2);
    EXPECT_EQ(texture->Height(), 2);
    EXPECT_FALSE(texture->HoldsPixels());
    // Without pixels, a read gives the default colour instead of reaching into an empty buffer.
    EXPECT_EQ(texture->GetPixel(0, 0), Color32{});
    for (const auto& bytes : {std::vector<uint8_t>{}, std::vector<uint8_t>{'n', 'o', 'p', 'e'}})
        EXPECT_EQ(PngDecoder::DecodeSize(bytes, "bad"), nullptr) << bytes.size() << " bytes";
}

} // namespace
} // namespace brixelo::rt
