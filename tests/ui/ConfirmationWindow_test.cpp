/*
 * Checks the shared yes or no message window through its static Display, Hide and Instance calls.
 * Display fills one window that is used again and again, so most tests show several messages in a
 * row and look for state left over from the one before: callbacks, button positions and text size.
 * The answer reaches the caller as a bool, given by a button press, a tap or a key. Other tests
 * cover what lies behind the window, which must get neither touches nor the controller highlight
 * while a message is up.
 */
#include "ui/ConfirmationWindow.h"
#include "ui/DialogTemplates.h"
#include "ui/ItemSelectWindow.h"
#include "ui/SpriteButton.h"
#include "ui/TextButton.h"
#include "ui/UiWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace brixelo {
namespace {

TEST(ConfirmationWindowTest, ASecondDisplayReplacesTheFirstCallback) {
    test::UiWorld world;
    std::vector<std::string> answers;
    ConfirmationWindow::Display(world.Runtime(), "First?", false,
                                [&](bool) { answers.emplace_back("first"); });
    // The first message has not been answered when this one replaces it. Its callback is dropped
    // without being called, so \"first\" must never appear among the answers.
    ConfirmationWindow::Display(world.Runtime(), "Second?", false,
                                [&](bool yes) { answers.push_back(yes ? "second yes" : "second no"); });
    ConfirmationWindow* window = ConfirmationWindow::Instance();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->textIndication->Text(), "Second?");

    window->buttonCancel->Press();
    EXPECT_EQ(answers, std::vector<std::string>{"second no"});
    EXPECT_FALSE(ConfirmationWindow::IsDisplaying());
    // The callback was used up by the cancel press. Pressing a button of the closed window must
    // not answer a second time.
    window->buttonConfirm->Press();
    EXPECT_EQ(answers.size(), 1U);
}

TEST(ConfirmationWindowTest, TheThreeFormsPlaceTheirButtonsAndText) {
    test::UiWorld world;
    ConfirmationWindow::Display(world.Runtime(), "Sure?", false, nullptr);
    ConfirmationWindow& window = *ConfirmationWindow::Instance();
    // With two buttons, yes stands off centre to leave room for cancel. The position is remembered
    // to check at the end that it comes back.
    const float yesX = window.buttonConfirm->Owner().LocalPosition().x;
    EXPECT_NE(yesX, 0);
    EXPECT_TRUE(window.buttonCancel->Owner().ActiveSelf());
    EXPECT_FLOAT_EQ(window.textIndication->Owner().LocalPosition().y, 1);

    // Passing true here gives the form with a single button: cancel is hidden and yes moves to the
    // middle.
    ConfirmationWindow::Display(world.Runtime(), "Saved.", true, nullptr);
    EXPECT_FLOAT_EQ(window.buttonConfirm->Owner().LocalPosition().x, 0);
    EXPECT_TRUE(window.buttonConfirm->Owner().ActiveSelf());
    EXPECT_FALSE(window.buttonCancel->Owner().ActiveSelf());

    // The last argument removes both buttons, for a message the user cannot answer. The text drops
    // to the centre, and the caller has to close the window with Hide.
    ConfirmationWindow::Display(world.Runtime(), "Uploading...", true, nullptr, true);
    EXPECT_FALSE(window.buttonConfirm->Owner().ActiveSelf());
    EXPECT_FALSE(window.buttonCancel->Owner().ActiveSelf());
    EXPECT_FLOAT_EQ(window.textIndication->Owner().LocalPosition().y, 0);
    ConfirmationWindow::Hide();
    EXPECT_FALSE(ConfirmationWindow::IsDisplaying());

    // The earlier forms moved yes and hid it, so the form with two buttons must put it back
    // instead of keeping x at 0.
    ConfirmationWindow::Display(world.Runtime(), "Sure?", false, nullptr);
    EXPECT_FLOAT_EQ(window.buttonConfirm->Owner().LocalPosition().x, yesX);
}

TEST(ConfirmationWindowTest, TheWindowCanBePressedInTheNextInputAndTakesTouchesFromBelow) {
    test::UiWorld world;
    auto& behind = world.MakeButton("Behind", {0, -3});
    int behindPresses = 0;
    auto listener = behind.OnPressed.Add([&] { ++behindPresses; });
    bool answer = false;
    ConfirmationWindow::Display(world.Runtime(), "Sure?", true, [&](bool yes) { answer = yes; });
    // No frame is stepped between Display and this tap, so the backdrop has to block touches from
    // the very first input after the window appears.
    world.Tap({0, -3}); // on the backdrop, over the button behind
    EXPECT_EQ(behindPresses, 0);
    EXPECT_TRUE(ConfirmationWindow::IsDisplaying());

    const rt::Vec3 ok = ConfirmationWindow::Instance()->buttonConfirm->Owner().Position();
    world.Tap(ok.XY());
    EXPECT_TRUE(answer);
    EXPECT_FALSE(ConfirmationWindow::IsDisplaying());
}

TEST(ConfirmationWindowTest, AMessageOverTheListWindowTakesTheTouchesMeantForTheList) {
    test::UiWorld world;
    std::vector<std::string> chosen;
    ItemSelectWindow::Display(
        world.Runtime(), "Levels", {}, {"a", "b"}, false, true, nullptr,
        [&](const ItemSelectWindow::SelectionInfo& info) { chosen.push_back(info.Result); }, nullptr);
    ConfirmationWindow::Display(world.Runtime(), "Remove?", false, nullptr);
    // The tap aims at the second entry of the list, but the message lies above it and takes the
    // touch, so no entry becomes active.
    world.Tap(ItemSelectWindow::Instance()->Selections()[1]->Owner().Position().XY());
    EXPECT_EQ(ItemSelectWindow::Instance()->ActiveItem(), "");
    ConfirmationWindow::Hide();
    // The same tap works once the message is gone, which shows that the position was right and
    // only the message stood in the way.
    world.Tap(ItemSelectWindow::Instance()->Selections()[1]->Owner().Position().XY());
    EXPECT_EQ(ItemSelectWindow::Instance()->ActiveItem(), "b");
}

TEST(ConfirmationWindowTest, TheControllerAnswersAndReturnCancels) {
    test::UiWorld world;
    world.MakeButton("Menu", {0, -4});
    std::vector<bool> answers;
    ConfirmationWindow::Display(world.Runtime(), "Quit?", false, [&](bool yes) { answers.push_back(yes); });
    world.Step();
    // Escape acts as the return action and gives the same answer as cancel, which is false.
    world.Key(rt::KeyCode::Escape);
    EXPECT_EQ(answers, std::vector<bool>{false});

    ConfirmationWindow::Display(world.Runtime(), "Quit?", false, [&](bool yes) { answers.push_back(yes); });
    world.Step();
    world.Stick({-1, 0}); // the highlight starts on yes and stays inside the window
    world.Stick({0, 0});
    // This push points towards the Menu button at (0, -4) behind the window. If the highlight
    // could leave the window, Enter would press Menu and no second answer would arrive.
    world.Stick({0, -1});
    world.Key(rt::KeyCode::Enter);
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
}

TEST(ConfirmationWindowTest, AnAnswerThatShowsTheNextMessageKeepsItOpen) {
    test::UiWorld world;
    bool second = false;
    ConfirmationWindow::Display(world.Runtime(), "Remove?", false, [&](bool) {
        // The next message is shown from inside the callback of the first. If the window closed
        // itself after running the callback, it would close this new message too.
        ConfirmationWindow::Display(world.Runtime(), "Removed.", true, [&](bool) { second = true; });
    });
    ConfirmationWindow::Instance()->buttonConfirm->Press();
    ASSERT_TRUE(ConfirmationWindow::IsDisplaying());
    EXPECT_EQ(ConfirmationWindow::Instance()->textIndication->Text(), "Removed.");
    ConfirmationWindow::Instance()->buttonConfirm->Press();
    EXPECT_TRUE(second);
}

TEST(ConfirmationWindowTest, TheMessageWrapsInsideTheFrameInLandscapeAndPortrait) {
    // A new world is built for each screen shape, so no layout carries over from landscape to
    // portrait.
    for (const rt::Vec2Int screen : {rt::Vec2Int{1280, 720}, rt::Vec2Int{720, 1280}}) {
        test::UiWorld world;
        world.Runtime().GetGraphics().SetScreenSize(screen);
        ConfirmationWindow::Display(world.Runtime(),
                                    "Failed to load level \"Lost Level\". The level could not be found.",
                                    true, nullptr);
        world.Step();
        const ConfirmationWindow& window = *ConfirmationWindow::Instance();
        const rt::GameObject* panel = window.Owner().FindChild("Panel");
        ASSERT_NE(panel, nullptr);
        const auto* frame = panel->GetComponent<rt::SpriteRenderer>();
        // The margin is taken off both sides of the frame. The result is multiplied by the panel's
        // world scale, and the wrap width below by the label's, so that the two can be compared in
        // the same units.
        const float inner = (frame->Size().x - 2 * DialogParts::kTextMargin) * panel->LossyScale().x;
        const rt::TextLabel& message = *window.textIndication;
        const float wrap = message.WrapWidth() * message.Owner().LossyScale().x;
        EXPECT_GT(wrap, 0) << screen.x << "x" << screen.y;
        EXPECT_LE(wrap, inner + 1e-4F) << screen.x << "x" << screen.y;
        // The half size is doubled to get the full width of the view, which the frame may not
        // exceed.
        EXPECT_LE(frame->Size().x * panel->LossyScale().x, 2 * world.camera->HalfViewSize().x)
            << screen.x << "x" << screen.y;
    }
}

TEST(ConfirmationWindowTest, AMessageOfManyLinesShrinksToStayClearOfTheButtons) {
    test::UiWorld world;
    ConfirmationWindow::Display(world.Runtime(), "Saved.", true, nullptr);
    ConfirmationWindow& window = *ConfirmationWindow::Instance();
    // Taken from a one-line message, this is the normal text size that the cases below are
    // compared with.
    const float captionSize = window.textIndication->FontSize();
    const struct {
        const char* text;
        int lines;
        bool shrinks;
    } cases[] = {
        {"Score requirements\n2 diamonds: 15000\n3 diamonds: 25000", 3, false},
        {"1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12", 12, true},
        {"Saved.", 1, false},
    };
    // The cases share one window and their order matters. \"Saved.\" follows the twelve lines to
    // show that text shrunk for one message returns to full size for the next.
    for (const auto& [text, lines, shrinks] : cases) {
        ConfirmationWindow::Display(world.Runtime(), text, true, nullptr);
        const rt::TextLabel& message = *window.textIndication;
        // Each line is counted as one font size high, so twelve lines at size s need 12 * s and
        // must fit in messageSpace.
        const float height = message.FontSize() * static_cast<float>(lines);
        EXPECT_LE(height, window.messageSpace) << text;
        EXPECT_EQ(message.FontSize() < captionSize, shrinks) << text;
        // The label is centred on its position, so half the height below it is the lower edge of
        // the text. That edge must stay above the top of the button, 0.6 over the button's centre.
        const float bottom = message.Owner().LocalPosition().y - height / 2;
        const rt::Vec3 ok = window.buttonConfirm->Owner().LocalPosition();
        EXPECT_GT(bottom, ok.y + 0.6F) << text; // the button is 1.2 high
    }
}

TEST(ConfirmationWindowTest, TheWindowIsKeptAcrossSceneLoads) {
    test::UiWorld world;
    world.Runtime().Scenes().Register("Next", [](rt::Scene&) {});
    ConfirmationWindow::Display(world.Runtime(), "Hello", true, nullptr);
    ConfirmationWindow* window = ConfirmationWindow::Instance();
    // The load must leave the window object alive. The same pointer is expected both right after
    // the load and after another Display, so no second window is made.
    ASSERT_TRUE(world.driver.LoadScene("Next"));
    EXPECT_EQ(ConfirmationWindow::Instance(), window);
    ConfirmationWindow::Display(world.Runtime(), "Again", true, nullptr);
    EXPECT_EQ(ConfirmationWindow::Instance(), window);
}

} // namespace
} // namespace brixelo
