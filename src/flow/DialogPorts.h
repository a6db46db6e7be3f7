// Serves the loader's message port and the storage move's yes/no question with the game's confirmation
// window.
#pragma once

#include "flow/FlowPorts.h"
#include "storage/IConfirmationPrompt.h"

#include <functional>
#include <string>

namespace brixelo {

namespace rt {
class Runtime;
}

class DialogPorts final : public IConfirmationWindow, public IConfirmationPrompt {
public:
    // Keep it for as long as the loader and the storage move may use it.
    explicit DialogPorts(rt::Runtime& runtime) : runtime_(runtime) {}
    DialogPorts(const DialogPorts&) = delete;
    DialogPorts& operator=(const DialogPorts&) = delete;

    // `ports` with its confirmation window served by this object.
    FlowPorts With(FlowPorts ports);

    void Display(const std::string& text, bool confirmOnly, std::function<void(bool)> answered) override;
    void Ask(const std::string& message, std::function<void()> yes, std::function<void()> no) override;

private:
    rt::Runtime& runtime_;
};

} // namespace brixelo
