/*
 * Checks that two ways of asking the player end in the same ConfirmationWindow: the port that
 * DialogPorts fills in, and the prompt interface that DialogPorts itself implements. Button
 * presses stand in for the player, and the answers are logged in order.
 */
#include "flow/DialogPorts.h"
#include "platform/headless/HeadlessDriver.h"
#include "runtime/Runtime.h"
#include "support/TempDir.h"
#include "ui/ConfirmationWindow.h"
#include "ui/SpriteButton.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace brixelo {
namespace {

TEST(DialogPortsTest, TheLoadersMessageAndTheStorageQuestionShowInTheConfirmationWindow) {
    test::TempDir dir;
    platform::HeadlessDriver driver(dir.Path());
    DialogPorts dialogs(driver.Runtime());
    const FlowPorts ports = dialogs.With({});
    std::vector<std::string> log;

    ports.confirmationWindow->Display("Level missing.", true,
                                      [&](bool ok) { log.push_back(ok ? "ok" : "no"); });
    ConfirmationWindow& window = *ConfirmationWindow::Instance();
    // The message was shown with true as its second argument and offers only the confirm button.
    EXPECT_FALSE(window.buttonCancel->Owner().ActiveSelf());
    window.buttonConfirm->Press();

    // The same window serves the question, so the cancel button hidden by the message has to come
    // back.
    IConfirmationPrompt& prompt = dialogs;
    prompt.Ask(
        "Are you sure?", [&] { log.emplace_back("yes"); }, [&] { log.emplace_back("no answer"); });
    EXPECT_TRUE(window.buttonCancel->Owner().ActiveSelf());
    window.buttonCancel->Press();
    EXPECT_EQ(log, (std::vector<std::string>{"ok", "no answer"}));
}

} // namespace
} // namespace brixelo
