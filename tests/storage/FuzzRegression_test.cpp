// Inputs the fuzzers found that broke a reader, kept so the fault stays fixed.
#include "storage/Config.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace brixelo {
namespace {

// A settings file whose volume lies beyond single precision read as infinity, which then wrote back as
// a file that no longer read: the next start would have lost every setting. Such a volume now keeps its
// default, and what is read writes back as a file that reads the same.
TEST(FuzzRegression, SettingsOutsideSinglePrecisionKeepTheirDefaultNotInfinity) {
    const std::vector<std::string> beyond{
        R"({"Vo2=lume":0.7,"sfxVolume":12222222222888888888888888888888888888888888888888888888888888888888888888})",
        R"({"musicVolume":1e39})", R"({"musicVolume":-3.5e38})"};
    for (const auto& text : beyond) {
        const auto read = Config::Data::FromJson(text);
        ASSERT_TRUE(read.has_value()) << text;
        EXPECT_EQ(read->musicVolume, Config::Data{}.musicVolume) << text;
        EXPECT_EQ(read->sfxVolume, Config::Data{}.sfxVolume) << text;
        const auto reread = Config::Data::FromJson(read->ToJson());
        ASSERT_TRUE(reread.has_value());
        EXPECT_EQ(reread->ToJson(), read->ToJson());
    }

    // Beyond double precision the text is no JSON the parser takes at all.
    EXPECT_FALSE(Config::Data::FromJson(R"({"sfxVolume":1e999})").has_value());

    const auto largest = Config::Data::FromJson(R"({"musicVolume":3.4028234663852886e38})");
    ASSERT_TRUE(largest.has_value());
    const auto reread = Config::Data::FromJson(largest->ToJson());
    ASSERT_TRUE(reread.has_value());
    EXPECT_EQ(reread->musicVolume, largest->musicVolume);
}

} // namespace
} // namespace brixelo
