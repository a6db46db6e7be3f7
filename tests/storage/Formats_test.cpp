// The building blocks of every game file: gzip members and the shortest float text.
#include "storage/Gzip.h"
#include "storage/JsonFields.h"

#include <gtest/gtest.h>
#include <string>

namespace brixelo {
namespace {

// Checks the two layers that a stored record passes through: JSON text, then one gzip member
// around it. The gzip tests compress text to bytes and expect Decompress to return either exactly
// that text or an empty optional, while the JSON tests do the same for number formatting, parsing
// and invalid UTF-8. BytesOf lends its argument's memory without copying, so the text has to
// outlive the returned span.
std::span<const uint8_t> BytesOf(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

TEST(GzipTest, RoundTripsAnyBytes) {
    std::string raw;
    // The largest product, 199999 * 7919 = 1583792081, still fits an int. The values run through 0
    // to 250 and repeat every 251 bytes, so the data holds zero bytes and bytes above 127.
    for (int i = 0; i < 200000; ++i)
        raw.push_back(static_cast<char>((i * 7919) % 251));
    for (const std::string& text : {std::string(), std::string("a"), raw}) {
        const auto compressed = Gzip::Compress(BytesOf(text));
        ASSERT_GE(compressed.size(), 18U) << "a gzip member has a 10-byte header and an 8-byte trailer";
        EXPECT_EQ(compressed[0], 0x1f);
        EXPECT_EQ(compressed[1], 0x8b);
        const auto back = Gzip::Decompress(compressed);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(std::string(back->begin(), back->end()), text);
    }
}

TEST(GzipTest, RefusesAnythingButOneIntactMember) {
    const auto good = Gzip::Compress(BytesOf("level text"));
    ASSERT_GE(good.size(), 18U);
    const std::vector<uint8_t> truncated(good.begin(), good.end() - 1);
    auto damaged = good;
    // The trailer is four CRC bytes followed by four length bytes, so size - 6 is the third CRC
    // byte.
    damaged.at(damaged.size() - 6) ^= 0xff; // the CRC of the content
    auto trailing = good;
    trailing.push_back(0);
    EXPECT_FALSE(Gzip::Decompress(std::vector<uint8_t>{}).has_value());
    EXPECT_FALSE(Gzip::Decompress(truncated).has_value());
    EXPECT_FALSE(Gzip::Decompress(damaged).has_value());
    EXPECT_FALSE(Gzip::Decompress(trailing).has_value());
    // 0x78 0x9c is a usual zlib header: the same compression in another wrapper is refused too.
    EXPECT_FALSE(Gzip::Decompress(BytesOf("\x78\x9c plain zlib")).has_value());
}

TEST(JsonFieldsTest, FloatsAreWrittenInTheirShortestSinglePrecisionForm) {
    const std::pair<float, const char*> cases[] = {
        {0.8F, "0.8"}, {0.1F, "0.1"}, {1.0F / 3.0F, "0.33333334"},
        {1.0F, "1.0"}, {0.0F, "0.0"}, {-2.5F, "-2.5"},
    };
    for (const auto& [value, text] : cases) {
        // Plain widening to double would print 0.8F as 0.800000011920929.
        const nlohmann::ordered_json number = json::ShortestFloat(value);
        EXPECT_EQ(json::Dump(number), text);
        EXPECT_EQ(static_cast<float>(nlohmann::json::parse(json::Dump(number)).get<double>()), value);
    }
}

TEST(JsonFieldsTest, TextThatIsNotAnObjectDoesNotParse) {
    // Scalars and "[]" are valid JSON but no objects; the others are empty, cut off or followed by
    // a second value.
    for (const char* text : {"", "3", "\"a\"", "[]", "{", "{} {}", "nul"})
        EXPECT_FALSE(json::ParseObject(text).has_value()) << text;
    EXPECT_TRUE(json::ParseObject("\xEF\xBB\xBF{}").has_value()) << "a stray byte-order mark is tolerated";
}

TEST(JsonFieldsTest, InvalidUtf8IsReplacedInsteadOfFailingTheWrite) {
    nlohmann::ordered_json record;
    // The byte 0xff never occurs in UTF-8, and nlohmann's default dump throws on it; the expected
    // text has U+FFFD in its place.
    record["name"] = std::string("a\xff");
    EXPECT_EQ(json::Dump(record), "{\"name\":\"a\xEF\xBF\xBD\"}");
}

} // namespace
} // namespace brixelo
