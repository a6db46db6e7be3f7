/*
 * Checks text buttons used as tabs, where selecting one highlights it and takes the highlight from
 * the one selected before. That last selection is shared by the buttons, as is the source of their
 * text colour, which the fixture installs before each test and removes afterwards. Selecting,
 * confirming and moving the focus are checked as separate events.
 */
#include "ui/TextButton.h"
#include "ui/UiStyle.h"
#include "ui/UiWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace brixelo {
namespace {

TextButton& MakeTab(test::UiWorld& world, const std::string& label, rt::Vec2 at) {
    rt::GameObject& object = world.Runtime().CreateObject(label);
    object.SetActive(false);
    object.SetLocalPosition(at);
    object.AddComponent<rt::TextLabel>(label);
    auto& button = object.AddComponent<TextButton>();
    button.pressSound = world.click;
    object.SetActive(true);
    return button;
}

class TextButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        UiStyle::SetTextColorSource([] { return rt::Color{0.2F, 0.4F, 0.6F, 1}; });
    }
    // The source is static and would otherwise carry over into tests that run later in the same
    // process.
    void TearDown() override { UiStyle::SetTextColorSource(nullptr); }
};

TEST_F(TextButtonTest, SelectingASecondButtonUnHighlightsTheFirst) {
    test::UiWorld world;
    auto& main = MakeTab(world, "Main", {-2, 0});
    auto& editor = MakeTab(world, "Editor", {2, 3});
    main.Select(false);
    EXPECT_EQ(main.text->GetColor(), (rt::Color{0.2F, 0.4F, 0.6F, 1}));
    editor.Select(false);
    EXPECT_EQ(TextButton::LastSelection(), &editor);
    // Losing the selection lowers the alpha to 0.8, while the selected button has the full 1.
    EXPECT_FLOAT_EQ(main.text->GetColor().a, 0.8F);
    EXPECT_FLOAT_EQ(editor.text->GetColor().a, 1);
}

TEST_F(TextButtonTest, SelectionReportsTheTextAndOnlyAConfirmReportsTheConfirm) {
    test::UiWorld world;
    auto& tab = MakeTab(world, "Online", {0, 0});
    std::vector<std::string> log;
    auto pressed = tab.OnPressed.Add([&](const std::string& text) { log.push_back(text); });
    auto confirmed = tab.OnInputConfirm.Add([&] { log.emplace_back("confirm"); });

    world.Tap({0, 0});
    EXPECT_EQ(log, std::vector<std::string>{"Online"});
    // A confirm also selects, so the label is reported a second time and the confirm comes after
    // it.
    tab.OnConfirm();
    EXPECT_EQ(log, (std::vector<std::string>{"Online", "Online", "confirm"}));
    ASSERT_FALSE(world.driver.AudioLog().Started().empty());
    EXPECT_EQ(world.driver.AudioLog().Started()[0].group, "FX");
}

TEST_F(TextButtonTest, AnEmptyEntryIgnoresSelectionAndIsSkippedByNavigation) {
    test::UiWorld world;
    auto& start = world.MakeButton("Start", {0, 0});
    auto& empty = MakeTab(world, "Empty", {1, 0});
    auto& filled = MakeTab(world, "Filled", {3, 0});
    empty.Configure("  ");
    int presses = 0;
    auto pressed = empty.OnPressed.Add([&](const std::string&) { ++presses; });
    // Blank and empty labels are both set, but the selection is tried with the empty one.
    empty.Configure("");
    empty.Select(false);
    EXPECT_EQ(presses, 0);

    ButtonInputManager::Select(start);
    world.Step();
    // "Empty" at x = 1 lies between "Start" at 0 and "Filled" at 3, so it would take the focus if
    // navigation did not skip it.
    world.Stick({1, 0});
    EXPECT_EQ(world.manager->Selection(), &filled);
    EXPECT_FLOAT_EQ(filled.Owner().LocalScale().x, 1.2F);
}

TEST_F(TextButtonTest, DontScaleKeepsTheSizeOnFocus) {
    test::UiWorld world;
    auto& tab = MakeTab(world, "Main", {0, 0});
    tab.dontScale = true;
    tab.OnSelect();
    EXPECT_EQ(tab.Owner().LocalScale(), rt::Vec3::One());
    // Only the growth is switched off; focus still brings the text to full alpha.
    EXPECT_FLOAT_EQ(tab.text->GetColor().a, 1);
}

} // namespace
} // namespace brixelo
