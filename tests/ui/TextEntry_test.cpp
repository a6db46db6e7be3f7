/*
 * Checks text entry at two levels: the keyboard that edits a text at a caret, and the input button
 * that opens such a keyboard and shows its text. Keys and typed text go in through the driver and
 * are handled when the world steps. While a keyboard is open it holds the input, so editing keys
 * do not reach other buttons; Enter or Escape ends it and gives the input back. The button learns
 * of this through UpdateInput, which reports the final text once the keyboard has closed.
 */
#include "ui/ButtonInputEvent.h"
#include "ui/SpriteButtonInput.h"
#include "ui/TextEntryKeyboard.h"
#include "ui/UiWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace brixelo {
namespace {

// One step of typing: text, or a key tapped (with Ctrl held for a paste).
struct Stroke {
    std::string typed;
    // Unknown stands for no key, so a stroke can consist of text alone.
    rt::KeyCode key = rt::KeyCode::Unknown;
    bool control = false;
};

// Spends one step on each stroke. Text and key of one stroke arrive in the same step, so {"er",
// Enter} still types before it accepts. Ctrl goes down before the key and both stay down during
// the step, which is what makes V a paste.
void Play(test::UiWorld& world, const std::vector<Stroke>& strokes) {
    for (const Stroke& stroke : strokes) {
        if (!stroke.typed.empty()) world.driver.TypeText(stroke.typed);
        if (stroke.control) world.driver.PressKey(rt::KeyCode::LeftControl);
        if (stroke.key != rt::KeyCode::Unknown) world.driver.PressKey(stroke.key);
        world.Step();
        if (stroke.key != rt::KeyCode::Unknown) world.driver.ReleaseKey(stroke.key);
        if (stroke.control) world.driver.ReleaseKey(rt::KeyCode::LeftControl);
    }
}

TEST(TextEntryKeyboardTest, TypingAndEditingKeysWorkAtTheCaret) {
    using K = rt::KeyCode;
    struct Case {
        const char* name;
        std::string initial;
        // 0 means no limit.
        int limit;
        std::vector<Stroke> strokes;
        std::string text;
        // Counted in code points like the limit: three accented letters put the caret at 3,
        // although they take six bytes.
        size_t caret;
    };
    const std::vector<Case> cases = {
        {"typing appends", "ab", 0, {{"cd"}}, "abcd", 4},
        {"backspace before the caret", "abc", 0, {{"", K::LeftArrow}, {"", K::Backspace}}, "ac", 1},
        {"delete after the caret", "abc", 0, {{"", K::Home}, {"", K::Delete}}, "bc", 0},
        {"typing at home", "bc", 0, {{"", K::Home}, {"a"}}, "abc", 1},
        {"end after moves", "abc", 0, {{"", K::Home}, {"", K::RightArrow}, {"", K::End}, {"d"}}, "abcd", 4},
        {"backspace at the start does nothing", "ab", 0, {{"", K::Home}, {"", K::Backspace}}, "ab", 0},
        {"right stops at the end", "ab", 0, {{"", K::RightArrow}}, "ab", 2},
        {"the limit cuts typing", "abc", 5, {{"defgh"}}, "abcde", 5},
        {"the limit counts code points",
         "",
         3,
         {{"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"}},
         "\xC3\xA9\xC3\xA9\xC3\xA9",
         3},
        {"backspace removes a whole code point", "a\xC3\xA9", 0, {{"", K::Backspace}}, "a", 1},
        {"line breaks are dropped", "", 0, {{"a\nb\tc"}}, "abc", 3},
        {"paste inserts the clipboard", "<>", 10, {{"", K::LeftArrow}, {"", K::V, true}}, "<clip>", 5},
        {"paste respects the limit", "", 3, {{"", K::V, true}}, "cli", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, so no key state or open keyboard carries over from the one
        // before.
        test::UiWorld world;
        // Pasting into "<>" with the caret at 1 inserts these four characters and leaves the caret
        // at 5. With a limit of 3 only "cli" fits.
        world.driver.Services().SetClipboard("clip");
        auto keyboard = TextEntryKeyboard::Open(world.Runtime(), c.initial, KeyboardType::Default, c.limit);
        Play(world, c.strokes);
        EXPECT_EQ(keyboard->Text(), c.text);
        EXPECT_EQ(keyboard->Caret(), c.caret);
        EXPECT_TRUE(keyboard->Visible());
    }
}

TEST(TextEntryKeyboardTest, AHeldEditingKeyRepeatsAfterADelay) {
    test::UiWorld world;
    auto keyboard = TextEntryKeyboard::Open(world.Runtime(), "abcdefghij", KeyboardType::Default, 0);
    // Pressed directly because Play releases the key after one step, and this test needs it held.
    world.driver.PressKey(rt::KeyCode::Backspace);
    world.Step();
    EXPECT_EQ(keyboard->Text(), "abcdefghi");
    world.Step(20); // 0.4 s: still inside the delay
    EXPECT_EQ(keyboard->Text(), "abcdefghi");
    world.Step(10); // 0.6 s held: repeats at 0.45, 0.49, 0.53 and 0.57 s
    EXPECT_EQ(keyboard->Text(), "abcde");
    world.driver.ReleaseKey(rt::KeyCode::Backspace);
    // Long enough for several more repeats, so the unchanged text shows that the release stopped
    // them.
    world.Step(10);
    EXPECT_EQ(keyboard->Text(), "abcde");
}

TEST(TextEntryKeyboardTest, EnterAcceptsEscapeCancelsAndTheInputModelKnows) {
    test::UiWorld world;
    rt::Input& input = world.Runtime().GetInput();
    auto accepted = TextEntryKeyboard::Open(world.Runtime(), "old", KeyboardType::Default, 0);
    EXPECT_TRUE(input.TextEntryActive());
    Play(world, {{"er", rt::KeyCode::Enter}});
    EXPECT_EQ(accepted->GetStatus(), TextEntryKeyboard::Status::Done);
    EXPECT_EQ(accepted->Text(), "older");
    EXPECT_FALSE(input.TextEntryActive());

    auto cancelled = TextEntryKeyboard::Open(world.Runtime(), "old", KeyboardType::Default, 0);
    // The typing takes a step of its own before Escape, so the text has already changed when the
    // cancel brings back "old".
    Play(world, {{"er"}, {"", rt::KeyCode::Escape}});
    EXPECT_EQ(cancelled->GetStatus(), TextEntryKeyboard::Status::Canceled);
    EXPECT_EQ(cancelled->Text(), "old");
    EXPECT_FALSE(input.TextEntryActive());
}

TEST(TextEntryKeyboardTest, ANumberPadTakesDigitsOnlyAndTheCaretShowsWhereTypingGoes) {
    test::UiWorld world;
    auto keyboard = TextEntryKeyboard::Open(world.Runtime(), "", KeyboardType::NumberPad, 0);
    // The letter and the dash are dropped one by one and the digits around them kept. One step to
    // the left then puts the caret between 2 and 3.
    Play(world, {{"1a2-3"}, {"", rt::KeyCode::LeftArrow}});
    EXPECT_EQ(keyboard->Text(), "123");
    // The bar belongs to the displayed form only; Text() does not contain it.
    EXPECT_EQ(keyboard->TextWithCaret(), "12|3");
}

TEST(TextEntryKeyboardTest, KeysThatEditTextDoNotPressTheBackButton) {
    test::UiWorld world;
    auto& back = world.MakeButton("Back", {0, -3});
    // Switched off while the input event is added, so its button is set before it becomes active.
    back.Owner().SetActive(false);
    back.Owner().AddComponent<ButtonInputEvent>().spriteButton = &back;
    back.Owner().SetActive(true);
    int presses = 0;
    auto listener = back.OnPressed.Add([&] { ++presses; });
    auto keyboard = TextEntryKeyboard::Open(world.Runtime(), "abc", KeyboardType::Default, 0);
    // Backspace edits the text and Escape closes the keyboard. The step that closes it must not
    // pass the same Escape on to the back button.
    Play(world, {{"", rt::KeyCode::Backspace}, {"", rt::KeyCode::Escape}});
    EXPECT_EQ(presses, 0);
    // With the keyboard closed, the next Escape does reach the button.
    Play(world, {{"", rt::KeyCode::Escape}});
    EXPECT_EQ(presses, 1);
}

SpriteButtonInput& MakeInput(test::UiWorld& world, const std::string& shown) {
    rt::GameObject& object = world.Runtime().CreateObject("Name");
    object.SetActive(false);
    auto& input = object.AddComponent<SpriteButtonInput>();
    input.spriteRenderer = &object.AddComponent<rt::SpriteRenderer>(test::UiWorld::Picture("Field"));
    // Until SetInput is called, the text of this label serves as the current input.
    input.inputIndicator = &object.CreateChild("Value").AddComponent<rt::TextLabel>(shown);
    object.SetActive(true);
    return input;
}

TEST(SpriteButtonInputTest, APressOpensTheKeyboardOnTheCurrentValueOrEmptyWhenClearing) {
    struct Case {
        bool clearOnPress;
        std::string opened;
    };
    for (const Case& c : {Case{false, "Level 1"}, Case{true, ""}}) {
        test::UiWorld world;
        auto& input = MakeInput(world, "shown");
        EXPECT_EQ(input.CurrentInput(), "shown");
        // "Level 1" replaces "shown" as the current value, so the opened text shows which of the
        // two the press uses.
        input.SetInput("Level 1", 3, 12);
        input.clearOnPress = c.clearOnPress;
        input.Press();
        ASSERT_NE(input.touchKeyBoard, nullptr);
        EXPECT_EQ(input.touchKeyBoard->Text(), c.opened);
        // While the keyboard is open the current input is the keyboard's text, so clearing makes
        // it empty at once.
        EXPECT_EQ(input.CurrentInput(), c.opened);
    }
}

TEST(SpriteButtonInputTest, UpdateInputReportsTheOpenKeyboardAndHandsOverTheTextWhenItCloses) {
    test::UiWorld world;
    world.MakeButton("Other", {0, 3});
    auto& input = MakeInput(world, "");
    input.SetInput("Level", 0, 8);
    std::vector<std::string> changes;
    auto listener = input.OnInputChanged.Add([&](const std::string& text) { changes.push_back(text); });
    input.Press();
    // "Level" has five characters and the limit is 8, so only the space, 1 and 2 are taken.
    Play(world, {{" 12345"}});
    // True means that the keyboard is still open. The call also puts the text with its caret bar
    // into the indicator.
    EXPECT_TRUE(input.UpdateInput());
    EXPECT_EQ(input.CurrentInput(), "Level 12");
    EXPECT_EQ(input.inputIndicator->Text(), "Level 12|");
    EXPECT_TRUE(world.manager->Paused());
    EXPECT_FALSE(input.IsDefaultInput());

    Play(world, {{"", rt::KeyCode::Enter}});
    // This call notices that the keyboard has closed: it removes the bar and reports the text.
    EXPECT_FALSE(input.UpdateInput());
    EXPECT_EQ(input.inputIndicator->Text(), "Level 12");
    // One entry, so the earlier update during typing did not count as a change.
    EXPECT_EQ(changes, std::vector<std::string>{"Level 12"});
}

} // namespace
} // namespace brixelo
