// Where the desktop game keeps its data: option, environment, XDG folder, home.
#include "storage/StorageRoot.h"

#include <array>
#include <cstdlib>
#include <gtest/gtest.h>

namespace brixelo {
namespace {

// The tests change environment variables, which belong to the whole process. The constructor saves
// the three values and the destructor puts them back, so later tests see the environment they
// expect.
class StorageRootTest : public ::testing::Test {
protected:
    StorageRootTest() {
        for (size_t i = 0; i < kNames.size(); ++i) {
            const char* value = std::getenv(kNames[i]);
            // An unset variable is kept apart from one set to an empty string, so that Set can
            // restore either state.
            saved_[i] = value != nullptr ? std::optional<std::string>(value) : std::nullopt;
        }
    }
    ~StorageRootTest() override {
        for (size_t i = 0; i < kNames.size(); ++i)
            Set(kNames[i], saved_[i]);
    }
    static void Set(const char* name, const std::optional<std::string>& value) {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }

    // saved_ uses the same indexes, so a name added here needs a larger saved_ array too.
    static constexpr std::array kNames{"BRIXELO_DATA_DIR", "XDG_DATA_HOME", "HOME"};

private:
    std::array<std::optional<std::string>, 3> saved_;
};

TEST_F(StorageRootTest, FirstGivenSourceWins) {
    struct Case {
        std::optional<std::string> option;
        std::optional<std::string> dataDir;
        std::optional<std::string> xdg;
        std::string expected;
    };
    // The option comes first, then BRIXELO_DATA_DIR, XDG_DATA_HOME and HOME. An empty value counts
    // as not given, and so does a relative XDG path. The first two are used as they are, less a
    // trailing slash, while the others get a game folder appended: "/xdg" becomes "/xdg/Brixelo".
    const Case cases[] = {
        {"/opt/saves/", "/env", "/xdg", "/opt/saves"},
        {std::nullopt, "/env/", "/xdg", "/env"},
        {"", "/env", "/xdg", "/env"},
        {std::nullopt, "", "/xdg", "/xdg/Brixelo"},
        {std::nullopt, std::nullopt, "relative/xdg", "/home/player/.local/share/Brixelo"},
        {std::nullopt, std::nullopt, std::nullopt, "/home/player/.local/share/Brixelo"},
    };
    Set("HOME", "/home/player");
    for (const auto& c : cases) {
        Set("BRIXELO_DATA_DIR", c.dataDir);
        Set("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(ResolveStorageRoot(c.option), c.expected);
    }
}

TEST_F(StorageRootTest, DataDirOptionIsFoundInEitherSpelling) {
    const std::array<const char*, 3> separate{"--windowed", "--data-dir", "/a b"};
    // The joined form comes first and wins, and the bare option at the end has no value to offer.
    const std::array<const char*, 2> joined{"--data-dir=/c", "--data-dir"};
    // The first argument merely begins with the same letters and must not match. The second is the
    // last argument, so no value follows it.
    const std::array<const char*, 2> missing{"--data-directory=/d", "--data-dir"};
    EXPECT_EQ(FindDataDirOption(separate), "/a b");
    EXPECT_EQ(FindDataDirOption(joined), "/c");
    EXPECT_EQ(FindDataDirOption(missing), std::nullopt);
}

} // namespace
} // namespace brixelo
