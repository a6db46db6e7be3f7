/*
 * Drives the name window in a headless world, from the accept rule alone up to whole sessions of
 * display, press, type and close. Each window test displays the window first and then takes its
 * single instance, whose widgets it presses and reads directly. Input goes through the driver and
 * takes effect when the world steps, so checks follow a step. Accepting hands the text to one
 * callback and leaving calls the other.
 */
#include "ui/SetNameWindow.h"
#include "ui/SpriteButton.h"
#include "ui/SpriteButtonInput.h"
#include "ui/UiWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace brixelo {
namespace {

// The last two values are the minimum length, 3, and the character limit, 10. The expected results
// below depend on both.
SetNameWindow::Configuration Rename(const std::string& initial, bool allowExit = true) {
    return {"Level name", initial, allowExit, 3, 10};
}

TEST(SetNameWindowTest, TheAcceptRuleNeedsTheMinimumLengthAndAChange) {
    struct Case {
        std::string text;
        bool acceptable;
    };
    // "Cave" is long enough and fails only because nothing changed, while "cave" passes, so the
    // comparison respects case. The accented pair shows that characters are counted: its four
    // bytes would pass a minimum of 3, its two characters do not.
    const Case cases[] = {
        {"ab", false},
        {"abc", true},
        {"Cave", false},             // the initial text
        {"\xC3\xA9\xC3\xA9", false}, // two characters in four bytes
        {"cave", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SetNameWindow::Acceptable(c.text, Rename("Cave")), c.acceptable);
    }
}

void Type(test::UiWorld& world, const std::string& text) {
    world.driver.TypeText(text);
    world.Step();
}

TEST(SetNameWindowTest, TypingOpensTheAcceptButtonOnlyForAnAcceptableNameAndAcceptHandsItOver) {
    test::UiWorld world;
    std::vector<std::string> accepted;
    SetNameWindow::Display(world.Runtime(), Rename("Cave"), nullptr,
                           [&](const std::string& name) { accepted.push_back(name); });
    SetNameWindow& window = *SetNameWindow::Instance();
    EXPECT_EQ(window.titleText->Text(), "Level name");
    EXPECT_FALSE(window.acceptButton->Interactable());

    window.setItemName->Press();
    EXPECT_TRUE(window.Updating());
    world.Step();
    // "Caves" has five characters and differs from the initial name, so the button opens without
    // waiting for Enter.
    Type(world, "s");
    EXPECT_TRUE(window.acceptButton->Interactable());
    world.Key(rt::KeyCode::Backspace);
    world.Step();
    EXPECT_FALSE(window.acceptButton->Interactable()); // the initial text again
    // Home puts the caret before the C, so the next text is inserted in front and gives "Deep
    // Cave", nine characters and within the limit of 10.
    world.Key(rt::KeyCode::Home);
    world.Step();
    Type(world, "Deep ");
    world.Key(rt::KeyCode::Enter);
    world.Step();
    EXPECT_FALSE(window.Updating());
    EXPECT_FALSE(world.manager->Paused());
    ASSERT_TRUE(window.acceptButton->Interactable());

    window.acceptButton->Press();
    EXPECT_EQ(accepted, std::vector<std::string>{"Deep Cave"});
    EXPECT_FALSE(SetNameWindow::IsDisplaying());
}

TEST(SetNameWindowTest, AHintGoesAtTheFirstPressAndIsNeverHandedOver) {
    test::UiWorld world;
    std::vector<std::string> accepted;
    SetNameWindow::Configuration ask{"Enter code", "Level code...", true, 0, 100};
    ask.itemNameIsHint = true;
    SetNameWindow::Display(world.Runtime(), ask, nullptr,
                           [&](const std::string& text) { accepted.push_back(text); });
    SetNameWindow& window = *SetNameWindow::Instance();
    // The press replaces the hint with an empty text. If it stayed, the result would be "Level
    // code...abc".
    window.setItemName->Press();
    world.Step();
    Type(world, "abc");
    world.Key(rt::KeyCode::Enter);
    world.Step();
    window.acceptButton->Press();
    EXPECT_EQ(accepted, std::vector<std::string>{"abc"});
}

TEST(SetNameWindowTest, TheCharacterLimitHoldsWhileTyping) {
    test::UiWorld world;
    SetNameWindow::Display(world.Runtime(), Rename(""), nullptr, nullptr);
    SetNameWindow& window = *SetNameWindow::Instance();
    window.setItemName->Press();
    world.Step();
    // The text is read before Enter, so the cut to ten characters must happen during typing and
    // not on accepting.
    Type(world, "a very long level name");
    EXPECT_EQ(window.setItemName->CurrentInput(), "a very lon");
}

TEST(SetNameWindowTest, CloseCallsTheExitCallbackAndANewDisplayReplacesTheCallbacks) {
    test::UiWorld world;
    std::vector<std::string> log;
    SetNameWindow::Display(
        world.Runtime(), Rename("Cave"), [&] { log.emplace_back("first exit"); }, nullptr);
    // Displayed again while the first is still open. The log later holds only "second exit", so
    // replacing the callbacks does not count as leaving the first window.
    SetNameWindow::Display(
        world.Runtime(), Rename("Cave"), [&] { log.emplace_back("second exit"); }, nullptr);
    SetNameWindow& window = *SetNameWindow::Instance();
    EXPECT_TRUE(window.closeButton->Owner().ActiveSelf());
    world.Step();
    world.Key(rt::KeyCode::Escape);
    EXPECT_EQ(log, std::vector<std::string>{"second exit"});
    EXPECT_FALSE(SetNameWindow::IsDisplaying());

    // `window` was taken before the close and is read again here, so the window object has to
    // survive closing and be reused by the next display.
    SetNameWindow::Display(world.Runtime(), Rename("Cave", false), nullptr, nullptr);
    EXPECT_FALSE(window.closeButton->Owner().ActiveSelf());
    world.Step();
    world.Key(rt::KeyCode::Escape);
    EXPECT_TRUE(SetNameWindow::IsDisplaying());
}

TEST(SetNameWindowTest, HidingTheWindowWhileTypingLetsGoOfTheKeyboardAndResumesNavigation) {
    test::UiWorld world;
    SetNameWindow::Display(world.Runtime(), Rename("Cave"), nullptr, nullptr);
    SetNameWindow& window = *SetNameWindow::Instance();
    window.setItemName->Press();
    world.Step(2);
    // An assertion, because the last check proves that navigation resumed only if it was really
    // paused before.
    ASSERT_TRUE(world.manager->Paused());
    window.closeButton->Press();
    EXPECT_FALSE(world.Runtime().GetInput().TextEntryActive());
    EXPECT_FALSE(world.manager->Paused());
}

} // namespace
} // namespace brixelo
