/*
 * Checks the SDL desktop services against a fresh temporary directory: the GUIDs they make, the
 * preferences they store and the settings they hold with no window open. A helper judges the shape
 * of each GUID, and a set in the test judges that they differ. The preferences test writes through
 * one object and reads through a second on the same directory, so the value has to pass through
 * storage.
 */
#include "platform/sdl/DesktopServices.h"
#include "support/TempDir.h"

#include <cctype>
#include <gtest/gtest.h>
#include <set>

namespace brixelo::platform {
namespace {

// xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx with lower-case hex digits and y one of 8, 9, a, b.
bool IsVersionFourGuid(const std::string& text) {
    // The size is tested first, so a shorter text is refused before positions 14 and 19 are looked
    // up.
    if (text.size() != 36 || text[14] != '4' || std::string("89ab").find(text[19]) == std::string::npos)
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        const char c = text[i];
        // Fails both ways: a dash in a digit's place and a digit in a dash's place.
        if (dash != (c == '-')) return false;
        // The character functions take no negative values, so a char that may be signed is cast
        // first.
        if (!dash && !std::isxdigit(static_cast<unsigned char>(c))) return false;
        if (!dash && std::isupper(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

TEST(DesktopServicesTest, GuidsAreRandomVersionFourTexts) {
    test::TempDir dir;
    DesktopServices services({dir.Path(), ""});
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        const std::string guid = services.NewGuid();
        EXPECT_TRUE(IsVersionFourGuid(guid)) << guid;
        seen.insert(guid);
    }
    // The set drops duplicates, so 100 entries mean that no GUID came twice.
    EXPECT_EQ(seen.size(), 100U);
}

TEST(DesktopServicesTest, PreferencesLiveInAFileUnderTheStorageRoot) {
    test::TempDir dir;
    {
        // The block ends this object's life before the second one opens the same directory.
        DesktopServices services({dir.Path(), ""});
        services.Preferences().SetString("EditorNotification", "seen");
        services.Preferences().Save();
    }
    DesktopServices again({dir.Path(), ""});
    EXPECT_EQ(again.Preferences().GetString("EditorNotification"), "seen");
    EXPECT_EQ(again.StorageRoot(), dir.Path());
}

TEST(DesktopServicesTest, SettingsAreKeptWithoutAWindowSystem) {
    test::TempDir dir;
    DesktopServices services({dir.Path(), ""});
    services.SetTargetFrameRate(30);
    services.SetScreenSleep(false);
    EXPECT_EQ(services.TargetFrameRate(), 30);
    EXPECT_FALSE(services.ScreenSleep());
    services.SetClipboard("code");
    EXPECT_EQ(services.Clipboard(), "");
    EXPECT_FALSE(services.QuitRequested());
    services.Quit();
    EXPECT_TRUE(services.QuitRequested());
}

} // namespace
} // namespace brixelo::platform
