// The login, transfer and share-code windows, driven as a player would: typing into the fields,
// pressing the buttons, the return key.
#include "runtime/Scene.h"
#include "runtime/TextLabel.h"
#include "sharing/DownloadWindow.h"
#include "sharing/LoginWindow.h"
#include "sharing/UploadCompleteWindow.h"
#include "ui/SpriteButtonInput.h"
#include "ui/SpriteSlider.h"
#include "ui/TextButton.h"
#include "ui/UiWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace brixelo {
namespace {

// gtest builds a new fixture for each test, so `world` and `answers` start fresh. The login
// callback appends to `answers` instead of overwriting one value, which lets a test tell a window
// still waiting (no entry) from a declined one (an entry without a value).
class OnlineWindowsTest : public testing::Test {
protected:
    // Opens the field's keyboard, types `text` and closes it with Enter.
    void Fill(SpriteButtonInput& field, const std::string& text) {
        // A step runs after each input, so the press, the text and Enter are handled in separate
        // frames and in this order.
        field.Press();
        world.Step();
        world.driver.TypeText(text);
        world.Step();
        world.Key(rt::KeyCode::Enter);
        world.Step();
    }
    LoginWindow& ShowLogin() {
        // The callback captures the fixture, so it must not be called after the test has ended.
        LoginWindow::Display(world.Runtime(), [this](LoginWindow::Credentials credentials) {
            answers.push_back(std::move(credentials));
        });
        world.Step();
        return *LoginWindow::Instance();
    }

    test::UiWorld world;
    // One entry per call of the callback; an entry without a value stands for a declined login.
    std::vector<LoginWindow::Credentials> answers;
};

TEST_F(OnlineWindowsTest, LoginConfirmOpensOnlyWithBothFieldsAndHandsThePairOver) {
    LoginWindow& window = ShowLogin();
    EXPECT_FALSE(window.confirmButton->Interactable());
    Fill(*window.accountField, "ann@example.com");
    EXPECT_FALSE(window.confirmButton->Interactable()) << "no password yet";
    // Typed by hand instead of through Fill, because the checks below need the keyboard still
    // open.
    window.passwordField->Press();
    world.Step();
    world.driver.TypeText("pa");
    world.Step();
    EXPECT_TRUE(window.confirmButton->Interactable()) << "follows each typed character";
    // Two masked characters and the bar of the open field; after Enter the bar is gone and four
    // asterisks remain.
    EXPECT_EQ(window.passwordField->inputIndicator->Text(), "**|");
    world.driver.TypeText("ss");
    world.Step();
    world.Key(rt::KeyCode::Enter);
    world.Step();
    EXPECT_EQ(window.passwordField->inputIndicator->Text(), "****");
    EXPECT_EQ(window.accountField->inputIndicator->Text(), "ann@example.com");

    window.confirmButton->Press();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], std::pair(std::string("ann@example.com"), std::string("pass")));
    EXPECT_FALSE(LoginWindow::IsDisplaying());
    // `window` is still read after the confirm, so closing hides the object and does not destroy
    // it.
    EXPECT_EQ(window.password, "") << "the password goes with the window";

    // The old reference is used again below: the second display reuses the same window and must
    // clear both fields.
    ShowLogin();
    EXPECT_EQ(window.accountField->inputIndicator->Text(), "");
    EXPECT_EQ(window.passwordField->CurrentInput(), "");
    EXPECT_FALSE(window.confirmButton->Interactable());
}

TEST_F(OnlineWindowsTest, EmptyingAFieldClosesConfirmAgain) {
    LoginWindow& window = ShowLogin();
    // One character per field, so the single Backspace below is enough to empty the account.
    Fill(*window.accountField, "a");
    Fill(*window.passwordField, "b");
    ASSERT_TRUE(window.confirmButton->Interactable());
    window.accountField->Press();
    world.Step();
    world.Key(rt::KeyCode::Backspace);
    world.Step();
    EXPECT_FALSE(window.confirmButton->Interactable());
}

TEST_F(OnlineWindowsTest, ANewDisplayReplacesAnUnansweredOneAndDeclineAnswersNothing) {
    std::vector<std::string> first;
    // This callback writes to its own list; ShowLogin then takes the window over, and the replaced
    // callback must stay silent.
    LoginWindow::Display(world.Runtime(), [&](LoginWindow::Credentials) { first.push_back("called"); });
    LoginWindow& window = ShowLogin();
    // With one field filled, the decline must still answer without a value and not with half a
    // pair.
    Fill(*window.accountField, "a");
    world.Key(rt::KeyCode::Escape); // the return action declines
    world.Step();
    EXPECT_TRUE(first.empty());
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].has_value());
    EXPECT_FALSE(LoginWindow::IsDisplaying());
}

TEST_F(OnlineWindowsTest, TheWindowsAreKeptAcrossLoadsAndTheLinkOpensTheRegistrationPage) {
    LoginWindow& window = ShowLogin();
    DownloadWindow::Display(world.Runtime(), "Downloading...");
    UploadCompleteWindow::Display(world.Runtime(), "folder/abc#def", "Done");
    // Objects in the kept scene survive scene loads, so the owner's scene is what shows that a
    // window is kept.
    for (rt::Component* shown :
         {static_cast<rt::Component*>(&window), static_cast<rt::Component*>(DownloadWindow::Instance()),
          static_cast<rt::Component*>(UploadCompleteWindow::Instance())})
        EXPECT_EQ(shown->Owner().GetScene(), &world.Runtime().Scenes().KeptScene());
    // The headless services record the opened address, so no browser is needed.
    window.textButton->Select(false);
    ASSERT_EQ(world.driver.Services().openedUrls.size(), 1u);
    EXPECT_EQ(world.driver.Services().openedUrls[0], window.accountSite);
    EXPECT_TRUE(window.accountSite.starts_with("https://")) << window.accountSite;
}

TEST_F(OnlineWindowsTest, TheDownloadWindowShowsItsCaptionAndProgress) {
    DownloadWindow::Display(world.Runtime(), "Downloading...");
    DownloadWindow& window = *DownloadWindow::Instance();
    EXPECT_EQ(window.description->Text(), "Downloading...");
    DownloadWindow::Update(0.42F);
    EXPECT_FLOAT_EQ(window.slider->LastAmount(), 0.42F);
    // Shown again without hiding first, with 0.42 still on the slider, so the zero must come from
    // Display itself.
    DownloadWindow::Display(world.Runtime(), "Uploading...");
    EXPECT_FLOAT_EQ(window.slider->LastAmount(), 0) << "each display starts empty";
    DownloadWindow::Hide();
    EXPECT_FALSE(DownloadWindow::IsDisplaying());
    DownloadWindow::Update(0.9F);
    EXPECT_FLOAT_EQ(window.slider->LastAmount(), 0) << "a late progress value of a hidden window";
}

TEST_F(OnlineWindowsTest, TheShareCodeIsOnTheClipboardAgainAfterAPressOnItAndOkHidesTheWindow) {
    // Other text goes in first, so the next check proves that Display itself copies the code.
    world.driver.Services().SetClipboard("what the player copied before");
    UploadCompleteWindow::Display(world.Runtime(), "folder/abc#def", "Upload completed!");
    EXPECT_EQ(world.driver.Services().Clipboard(), "folder/abc#def") << "as the window shows it";
    UploadCompleteWindow& window = *UploadCompleteWindow::Instance();
    EXPECT_EQ(window.inputField->text->Text(), "folder/abc#def");
    EXPECT_EQ(window.description->Text(), "Upload completed!");
    // The automatic copy leaves the note empty; it appears after a press.
    EXPECT_EQ(window.copiedNote->Text(), "");
    for (SpriteButton* copier : {window.inputField, window.copyButton}) {
        // Emptied before each press, so both buttons have to copy by themselves.
        world.driver.Services().SetClipboard("");
        copier->Press();
        EXPECT_EQ(world.driver.Services().Clipboard(), "folder/abc#def");
    }
    EXPECT_EQ(window.copiedNote->Text(), UploadCompleteWindow::kCopied);
    window.confirmButton->Press();
    EXPECT_FALSE(UploadCompleteWindow::IsDisplaying());
}

} // namespace
} // namespace brixelo
