/*
 * Edits a text value through an on-screen label and a keyboard object. A press opens the keyboard
 * on the current value; UpdateInput then copies the typed text back and redraws the label, with
 * stars if the input is hidden. When the keyboard is no longer visible, its text becomes the value
 * and listeners hear of it.
 */
#include "ui/SpriteButtonInput.h"

#include "runtime/Runtime.h"
#include "runtime/Text.h"
#include "runtime/TextLabel.h"
#include "ui/ButtonInputManager.h"

#include <cmath>

namespace brixelo {

void SpriteButtonInput::OnInitialize() {
    hasInputIndicator = inputIndicator != nullptr;
    if (hasInputIndicator) currentInput = inputIndicator->Text();
}

void SpriteButtonInput::SetInput(const std::string& value, int minimum, int maximum) {
    // An open keyboard is not told of the new value, and its own text replaces this one at the
    // next UpdateInput.
    currentInput = value;
    SetIndicatorText(value);
    defaultInput = value;
    minChars = minimum;
    maxChars = maximum;
}

void SpriteButtonInput::Pressed() {
    if (clearOnPress) {
        // Cleared before the keyboard opens, so a cancelled entry comes back as empty text and not
        // as the hint.
        currentInput.clear();
        SetIndicatorText("");
    }
    if (inputIndicator != nullptr) inputIndicator->SetColor(rt::Color::White());
    touchKeyBoard.reset(); // closes an earlier keyboard before the new one takes the keyboard
    touchKeyBoard = TextEntryKeyboard::Open(GetRuntime(), currentInput, keyBoardType, maxChars);
}

bool SpriteButtonInput::UpdateInput() {
    Blink();
    if (!touchKeyBoard) return false;
    if (touchKeyBoard->Visible()) {
        currentInput = touchKeyBoard->Text();
        if (inputIndicator != nullptr) inputIndicator->SetText(ShownWhileTyping());
        ButtonInputManager::Pause();
        return true;
    }
    // A cancelled entry brings back the text the keyboard opened with.
    currentInput = touchKeyBoard->Text();
    SetIndicatorText(currentInput);
    if (!rt::IsBlank(currentInput)) OnInputChanged.Notify(currentInput);
    // The closed keyboard object stays in place, so another call would notify the listeners again;
    // the owner stops at the first false.
    return false;
}

void SpriteButtonInput::Blink() {
    if (inputIndicator == nullptr) return;
    const double seconds = GetRuntime().Time().UnscaledTime();
    // The cosine changes sign about every 0.21 seconds (pi / 15), so a full blink takes about 0.42
    // seconds.
    const bool bright = std::cos(seconds * kBlinkSpeed) > 0;
    inputIndicator->SetColor(rt::Color::White().WithAlpha(bright ? 1 : kBlinkAlpha));
}

void SpriteButtonInput::SetIndicatorText(const std::string& value) {
    if (inputIndicator == nullptr) return;
    inputIndicator->SetText(hideInput ? std::string(TextEntryKeyboard::CharacterCount(value), '*') : value);
}

std::string SpriteButtonInput::ShownWhileTyping() const {
    if (!hideInput) return touchKeyBoard->TextWithCaret();
    const size_t caret = touchKeyBoard->Caret();
    const size_t count = TextEntryKeyboard::CharacterCount(touchKeyBoard->Text());
    // With five characters and the caret at 2, this gives two stars, the caret and three stars.
    // The caret counts characters here, in the same unit as the total.
    return std::string(caret, '*') + TextEntryKeyboard::kCaret + std::string(count - caret, '*');
}

} // namespace brixelo
