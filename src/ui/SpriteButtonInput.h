// A button that edits a text value: a press opens the keyboard on the current value, and the owner
// calls UpdateInput every frame from then on, until it reports the keyboard closed.
#pragma once

#include "runtime/Subscription.h"
#include "ui/SpriteButton.h"
#include "ui/TextEntryKeyboard.h"

#include <memory>
#include <string>

namespace brixelo {

class SpriteButtonInput : public SpriteButton {
public:
    static constexpr float kBlinkSpeed = 15;
    static constexpr float kBlinkAlpha = 0.8F;

    // Receives the edited text once the keyboard closes with a text that is not blank.
    rt::CallbackList<const std::string&> OnInputChanged;
    rt::TextLabel* inputIndicator = nullptr;
    KeyboardType keyBoardType = KeyboardType::Default;
    bool clearOnPress = false;
    // Shows a star for each character, for a password.
    bool hideInput = false;
    std::unique_ptr<TextEntryKeyboard> touchKeyBoard;

    const std::string& CurrentInput() const { return currentInput; }
    int MaxChars() const { return maxChars; }
    int MinChars() const { return minChars; }
    void SetInput(const std::string& value, int minimum, int maximum);
    bool IsDefaultInput() const { return currentInput == defaultInput; }
    // True while the keyboard is open. Pauses focus navigation while it is; resuming is the owner's part.
    bool UpdateInput();

protected:
    // A field that goes away lets go of the keyboard.
    void OnDisable() override { touchKeyBoard.reset(); }
    void OnInitialize() override;
    void Pressed() override;

private:
    void Blink();
    void SetIndicatorText(const std::string& value);
    // The entry as the field shows it while the keyboard is open, caret included.
    std::string ShownWhileTyping() const;

    bool hasInputIndicator = false;
    std::string currentInput;
    int maxChars = 0;
    int minChars = 0;
    std::string defaultInput;
};

} // namespace brixelo
