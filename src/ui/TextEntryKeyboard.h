// The desktop's on-screen keyboard: a text-entry mode over the physical keyboard. Text arrives through
// the input model's typed text (so every layout and input method works); Backspace, Delete, Left, Right,
// Home and End edit at a caret; Ctrl+V pastes from the clipboard; Enter accepts and Escape cancels,
// bringing the text back to what it was when the keyboard opened. The character limit counts code points.
// While it is open the input model is told a text field has the keyboard.
#pragma once

#include "runtime/InputCodes.h"
#include "runtime/Subscription.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace brixelo {

namespace rt {
class Runtime;
}

enum class KeyboardType : int32_t {
    Default = 0,
    NumberPad = 1, // digits only
};

class TextEntryKeyboard {
public:
    enum class Status : int32_t { Visible, Done, Canceled };

    static constexpr const char* kCaret = "|";
    // A held editing key repeats after this delay, at this interval.
    static constexpr float kRepeatDelay = 0.45F;
    static constexpr float kRepeatInterval = 0.04F;

    // Opens at once; `characterLimit` 0 or less means no limit.
    static std::unique_ptr<TextEntryKeyboard> Open(rt::Runtime& runtime, std::string text, KeyboardType type,
                                                   int characterLimit);
    TextEntryKeyboard(const TextEntryKeyboard&) = delete;
    TextEntryKeyboard& operator=(const TextEntryKeyboard&) = delete;
    ~TextEntryKeyboard();

    const std::string& Text() const { return text; }
    // The caret's place, in code points from the start.
    size_t Caret() const { return caret; }
    // The text with the caret drawn in, for a field that shows the entry as it is typed.
    std::string TextWithCaret() const;
    Status GetStatus() const { return status; }
    bool Visible() const { return status == Status::Visible; }
    // Closes as accepted.
    void Close();

    // Code points in a UTF-8 text.
    static size_t CharacterCount(std::string_view utf8);

private:
    TextEntryKeyboard(rt::Runtime& runtime, std::string initial, KeyboardType type, int characterLimit);
    void Update();
    void Edit(rt::KeyCode key);
    // Presses this frame of an editing key: its press, and the repeats while it is held.
    int Strokes(rt::KeyCode key, float deltaTime);
    void Insert(std::string_view utf8);
    void Erase(size_t at);
    void Finish(Status result);
    size_t ByteOffset(size_t codePoint) const;

    rt::Runtime& runtime;
    std::string initialText;
    std::string text;
    size_t caret = 0;
    KeyboardType keyboardType;
    int limit;
    Status status = Status::Visible;
    rt::KeyCode heldKey = rt::KeyCode::Unknown;
    float heldFor = 0;
    rt::Subscription everyFrame;
};

} // namespace brixelo
