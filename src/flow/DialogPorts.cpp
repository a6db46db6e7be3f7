/*
 * Passes messages and yes/no questions on to ConfirmationWindow::Display; for Ask, the window's
 * one bool answer is turned into a call of the yes or the no callback.
 */
#include "flow/DialogPorts.h"

#include "ui/ConfirmationWindow.h"

namespace brixelo {

FlowPorts DialogPorts::With(FlowPorts ports) {
    // Changes only the copy taken by value.
    ports.confirmationWindow = this;
    return ports;
}

void DialogPorts::Display(const std::string& text, bool confirmOnly, std::function<void(bool)> answered) {
    ConfirmationWindow::Display(runtime_, text, confirmOnly, std::move(answered));
}

void DialogPorts::Ask(const std::string& message, std::function<void()> yes, std::function<void()> no) {
    ConfirmationWindow::Display(runtime_, message, false,
                                [yes = std::move(yes), no = std::move(no)](bool confirmed) {
                                    const auto& answer = confirmed ? yes : no;
                                    // Either callback may be empty.
                                    if (answer) answer();
                                });
}

} // namespace brixelo
