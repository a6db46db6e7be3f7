/*
 * Parses command lines given as lists of arguments and checks the options or the error that comes
 * back. One test covers the accepted spellings and how values are split, one the defaults, and one
 * the refusals. Optional fields stay empty when their option is absent, which lets the caller tell
 * "not given" from a given value.
 */
#include "platform/sdl/LaunchOptions.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace brixelo::platform {
namespace {

// Lets a test write its arguments as a braced list. The program's own name is not among them; the
// first entry is already an option.
Result<LaunchOptions> Parse(std::vector<const char*> arguments) {
    return LaunchOptions::Parse(arguments);
}

TEST(LaunchOptionsTest, ReadsEveryOptionInBothSpellings) {
    // A value may follow as the next argument or after an equals sign in the same one. Both forms
    // are mixed here, so a parser that consumed one argument too many or too few would misread the
    // options after it.
    auto parsed = Parse({"--data-dir",      "/tmp/saves",   "--screenshot=shot.png",
                         "--frames",        "12",           "--size=640x360",
                         "--level-name",    "Boulder Run",  "--collection",
                         "Main/Main Quest", "--fullscreen", "--mute",
                         "--tileset",       "Lava Works",   "--hd",
                         "--inputs",        "win.inputs",   "--renderer=software",
                         "--camera",        "follow",       "--online-window",
                         "share-code"});
    ASSERT_TRUE(parsed) << parsed.Error();
    const LaunchOptions& options = parsed.Value();
    EXPECT_EQ(options.dataDir, "/tmp/saves");
    EXPECT_EQ(options.screenshot, "shot.png");
    EXPECT_EQ(options.frames, 12);
    EXPECT_EQ(options.width, 640);
    EXPECT_EQ(options.height, 360);
    EXPECT_EQ(options.levelName, "Boulder Run");
    // "Main/Main Quest" is split at the slash into the category "Main" and the collection "Main
    // Quest".
    EXPECT_EQ(options.category, "Main");
    EXPECT_EQ(options.collection, "Main Quest");
    EXPECT_TRUE(options.fullscreen);
    EXPECT_TRUE(options.mute);
    EXPECT_FALSE(options.headless);
    EXPECT_EQ(options.tileset, "Lava Works");
    EXPECT_TRUE(options.hd);
    EXPECT_EQ(options.inputs, "win.inputs");
    EXPECT_EQ(options.renderer, RendererChoice::Software);
    // An empty optional does not equal false, so this also proves that "follow" was stored and not
    // merely left unset.
    EXPECT_EQ(options.keepLevelInView, false);
    EXPECT_EQ(options.onlineWindow, "share-code");
    EXPECT_EQ(Parse({"--camera=keep"}).Value().keepLevelInView, true);
    // The editor opens on a level, on a collection or on nothing further, and a collection named
    // with it is in the "Editor" category here.
    const auto editing = Parse({"--editor", "--collection", "Editor/Mine", "--level-name", "One"});
    ASSERT_TRUE(editing) << editing.Error();
    EXPECT_TRUE(editing.Value().editor);
    for (const auto& lists : {Parse({"--editor"}), Parse({"--editor", "--collection", "Editor/Mine"})}) {
        ASSERT_TRUE(lists) << lists.Error();
        EXPECT_TRUE(lists.Value().editor);
    }
}

TEST(LaunchOptionsTest, DefaultsToAWindowAndTheLaterOfTwoWindowChoicesWins) {
    auto none = Parse({});
    ASSERT_TRUE(none);
    EXPECT_FALSE(none.Value().dataDir.has_value());
    EXPECT_TRUE(none.Value().screenshot.empty());
    EXPECT_FALSE(none.Value().frames.has_value()) << "a window runs until it is closed";
    EXPECT_FALSE(none.Value().fullscreen);
    EXPECT_FALSE(none.Value().renderer.has_value()) << "the setting decides";
    EXPECT_FALSE(none.Value().keepLevelInView.has_value()) << "the saved camera setting stays";
    auto both = Parse({"--fullscreen", "--windowed"});
    ASSERT_TRUE(both);
    EXPECT_FALSE(both.Value().fullscreen);
}

TEST(LaunchOptionsTest, RefusesWhatItCannotUse) {
    // Each row breaks one rule: a missing or empty value, a number that is zero or not a number, a
    // size without both sides, a collection without both parts, or an unknown word. The last three
    // are editor combinations: a collection outside "Editor", with and without a level, and a
    // level without its collection.
    const std::vector<std::vector<const char*>> bad = {
        {"--frames"},
        {"--frames", "0"},
        {"--frames", "ten"},
        {"--size", "640"},
        {"--size", "0x10"},
        {"--collection", "Main"},
        {"--collection", "/X"},
        {"--collection", "Main/"},
        {"--data-dir="},
        {"--level-name"},
        {"--bogus"},
        {"--renderer", "opengl"},
        {"--camera", "centre"},
        {"level"},
        {"--editor", "--collection", "Main/Main Quest", "--level-name", "Boulder Run"},
        {"--editor", "--collection", "Main/Main Quest"},
        {"--editor", "--level-name", "One"},
    };
    for (const auto& arguments : bad) {
        auto parsed = Parse(arguments);
        // The message shows the second argument only if there is one; a row must hold at least one
        // argument for front() to be valid.
        EXPECT_FALSE(parsed) << arguments.front()
                             << (arguments.size() > 1 ? std::string(" ") + arguments[1] : "");
        EXPECT_FALSE(parsed.Error().empty());
    }
}

} // namespace
} // namespace brixelo::platform
