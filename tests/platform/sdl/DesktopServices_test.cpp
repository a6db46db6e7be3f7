#include "platform/sdl/DesktopServices.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <regex>
#include <set>

namespace brixelo::platform {
namespace {

TEST(DesktopServicesTest, GuidsAreRandomVersionFourTexts) {
    test::TempDir dir;
    DesktopServices services({dir.Path(), ""});
    const std::regex shape("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        const std::string guid = services.NewGuid();
        EXPECT_TRUE(std::regex_match(guid, shape)) << guid;
        seen.insert(guid);
    }
    EXPECT_EQ(seen.size(), 100U);
}

TEST(DesktopServicesTest, PreferencesLiveInAFileUnderTheStorageRoot) {
    test::TempDir dir;
    {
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
