/*
 * Checks how pictures and label fonts follow the chosen graphics quality. A SpriteQualityManager
 * holds one sheet per resolution and finds a picture's twin by name; a SpriteResolutionSwitcher
 * uses such twins to replace the picture on a child object when it is enabled. HDTextSwitch does
 * the like for text, reading the font through callbacks and listening for changes. The manager
 * must exist before a twin is looked up, and the font callbacks must be set before a switch is
 * added.
 */
#include "presentation/HDTextSwitch.h"
#include "presentation/PresentationWorld.h"
#include "presentation/SpriteQualityManager.h"
#include "presentation/SpriteResolutionSwitcher.h"
#include "runtime/SpriteRenderer.h"
#include "runtime/TextLabel.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace brixelo {
namespace {

using test::PresentationWorld;
using SpritePtr = std::shared_ptr<const rt::Sprite>;

// Each call makes a new object, and shared pointers compare by address, so two pictures named
// "play" are unequal and a test can tell the SD one from the HD one.
SpritePtr Picture(const std::string& name) {
    return std::make_shared<const rt::Sprite>(name, nullptr, rt::RectInt{0, 0, 1, 1});
}

class SpriteQualityTest : public ::testing::Test {
protected:
    // Member initialisers run before this body, so the world and the four pictures already exist.
    // Both sheets list their pictures in the order of the names.
    SpriteQualityTest() {
        world.Object("Quality").AddComponent<SpriteQualityManager>(
            std::vector<SpriteQualityManager::SheetData>{{"SD", {sdPlay, sdBack}}, {"HD", {hdPlay, hdBack}}},
            std::vector<std::string>{"play", "back"});
    }

    PresentationWorld world;
    SpritePtr sdPlay = Picture("play");
    SpritePtr sdBack = Picture("back");
    SpritePtr hdPlay = Picture("play");
    SpritePtr hdBack = Picture("back");
};

TEST_F(SpriteQualityTest, PicturesFindTheirTwinsByName) {
    struct Case {
        SpritePtr sprite;
        int res;
        SpritePtr expected;
    };
    // Index 0 is the SD sheet and 1 the HD one, and lookup works in both directions. An unknown
    // name, a null picture and an index outside 0 to 1 all give null.
    const Case cases[] = {
        {sdPlay, 1, hdPlay},   {sdBack, 1, hdBack},  {hdBack, 0, sdBack},  {Picture("other"), 1, nullptr},
        {nullptr, 1, nullptr}, {sdPlay, 2, nullptr}, {sdPlay, -1, nullptr}};
    for (const Case& c : cases)
        EXPECT_EQ(SpriteQualityManager::GetSprite(c.sprite, c.res), c.expected)
            << (c.sprite ? c.sprite->Name() : "none") << " in sheet " << c.res;
}

TEST_F(SpriteQualityTest, ASwitcherTakesTheHighResolutionPictureOfItsChildWhenEnabled) {
    rt::GameObject& button = world.Object("Button");
    // The child and its renderer come first, because the switcher replaces the picture as soon as
    // it is added, with no step in between.
    auto& renderer = button.CreateChild("Picture").AddComponent<rt::SpriteRenderer>(sdBack);
    auto& switcher = button.AddComponent<SpriteResolutionSwitcher>();
    EXPECT_EQ(renderer.GetSprite(), hdBack);
    switcher.SetEnabled(false);
    // Changed while the switcher is off, so enabling it must look at the current picture, sdPlay,
    // and not reuse the hdBack it found before.
    renderer.SetSprite(sdPlay);
    switcher.SetEnabled(true);
    EXPECT_EQ(renderer.GetSprite(), hdPlay);
}

TEST(HDTextSwitchTest, TheLabelTakesTheTilesetFontWhenEnabledAndOnEveryChange) {
    PresentationWorld world;
    std::string font = "SD Font";
    rt::CallbackList<> changed;
    // Both callbacks are set before the switch is added, since it reads the font and subscribes at
    // that point.
    HDTextSwitch::tilesetFont = {
        .current = [&] { return font; },
        .onChange = [&](std::function<void()> f) { return changed.Add(std::move(f)); }};
    rt::GameObject& object = world.Object("Title");
    auto& label = object.AddComponent<rt::TextLabel>("Brixelo");
    auto& text = object.AddComponent<HDTextSwitch>();
    EXPECT_EQ(label.FontName(), "SD Font");
    font = "HD Font";
    changed.Notify();
    EXPECT_EQ(label.FontName(), "HD Font");
    // No step follows, so the subscription has to end with the Destroy call itself; the label then
    // keeps "HD Font" while the source already says "Other".
    text.Destroy();
    font = "Other";
    changed.Notify();
    EXPECT_EQ(label.FontName(), "HD Font") << "a destroyed switch stops listening";
}

} // namespace
} // namespace brixelo
