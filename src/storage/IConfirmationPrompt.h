// The yes/no question the storage code may put to the player; the dialog window implements it.
#pragma once

#include <functional>
#include <string>

namespace brixelo {

class IConfirmationPrompt {
public:
    virtual ~IConfirmationPrompt() = default;
    // Shows `message` with a yes and a no answer; exactly one of the callbacks runs, on the main
    // thread, when the player answers.
    virtual void Ask(const std::string& message, std::function<void()> yes, std::function<void()> no) = 0;
};

} // namespace brixelo
