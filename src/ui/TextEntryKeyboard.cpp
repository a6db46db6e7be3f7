/*
 * Edits a line of UTF-8 text from polled input. The constructor claims the keyboard and subscribes
 * Update to the frame stream; Update passes typed and pasted text through Insert, turns editing
 * keys into strokes for Edit, then checks Escape and Enter. The caret is held in code points, and
 * ByteOffset converts it to a byte position just before the string is changed. Finish ends the
 * entry, and once it has run further calls do nothing.
 */
#include "ui/TextEntryKeyboard.h"

#include "runtime/Runtime.h"

#include <algorithm>

namespace brixelo {

namespace {

// UTF-8 continuation bytes start with the bits 10, so the bytes that fail this test number the
// code points.
bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0U) == 0x80U;
}

// Drops line breaks and control characters (a single-line field), and everything but digits on a
// number pad.
std::string Filter(std::string_view utf8, KeyboardType type) {
    std::string kept;
    for (char c : utf8) {
        // The unsigned cast keeps bytes of 0x80 and above from comparing as negative, so
        // multi-byte characters pass the control test.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20U || byte == 0x7FU) continue;
        if (type == KeyboardType::NumberPad && (c < '0' || c > '9')) continue;
        kept += c;
    }
    return kept;
}

} // namespace

std::unique_ptr<TextEntryKeyboard> TextEntryKeyboard::Open(rt::Runtime& runtime, std::string text,
                                                           KeyboardType type, int characterLimit) {
    // std::make_unique could not reach the private constructor.
    return std::unique_ptr<TextEntryKeyboard>(
        new TextEntryKeyboard(runtime, std::move(text), type, characterLimit));
}

TextEntryKeyboard::TextEntryKeyboard(rt::Runtime& owner, std::string initial, KeyboardType type,
                                     int characterLimit)
    : runtime(owner), initialText(initial), text(std::move(initial)), keyboardType(type),
      limit(characterLimit) {
    caret = CharacterCount(text);
    runtime.GetInput().SetTextEntryActive(true);
    everyFrame = runtime.GetStreams().EveryFrame([this] { Update(); });
}

TextEntryKeyboard::~TextEntryKeyboard() {
    // After Finish the flag is already off; clearing it again could switch it off under a field
    // opened since.
    if (Visible()) runtime.GetInput().SetTextEntryActive(false);
}

size_t TextEntryKeyboard::CharacterCount(std::string_view utf8) {
    return static_cast<size_t>(std::ranges::count_if(utf8, [](char c) { return !IsContinuation(c); }));
}

// In "aéb" code point 2 starts at byte 3, as é takes bytes 1 and 2. An index at or past the end
// gives text.size().
size_t TextEntryKeyboard::ByteOffset(size_t codePoint) const {
    size_t seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsContinuation(text[i])) continue;
        if (seen == codePoint) return i;
        ++seen;
    }
    return text.size();
}

std::string TextEntryKeyboard::TextWithCaret() const {
    // Built by appending: an insert into a copy trips GCC 12's -Wrestrict at -O3.
    const size_t at = ByteOffset(caret);
    std::string shown;
    shown.reserve(text.size() + std::char_traits<char>::length(kCaret));
    shown.append(text, 0, at).append(kCaret).append(text, at);
    return shown;
}

void TextEntryKeyboard::Close() {
    Finish(Status::Done);
}

void TextEntryKeyboard::Finish(Status result) {
    if (!Visible()) return;
    status = result;
    if (result == Status::Canceled) text = initialText;
    everyFrame.Cancel();
    runtime.GetInput().SetTextEntryActive(false);
}

void TextEntryKeyboard::Insert(std::string_view utf8) {
    std::string kept = Filter(utf8, keyboardType);
    if (limit > 0) {
        // The min keeps the unsigned subtraction from wrapping when the opening text is over the
        // limit: 7 characters against a limit of 5 leave 5 - 5 = 0.
        const size_t room =
            static_cast<size_t>(limit) - std::min(CharacterCount(text), static_cast<size_t>(limit));
        size_t end = 0;
        for (size_t taken = 0; end < kept.size(); ++end) {
            if (IsContinuation(kept[end])) continue;
            // Stops on a lead byte, so the cut falls between characters: with room 1, "éa" keeps
            // both bytes of é.
            if (taken == room) break;
            ++taken;
        }
        kept.resize(end);
    }
    text.insert(ByteOffset(caret), kept);
    caret += CharacterCount(kept);
}

void TextEntryKeyboard::Erase(size_t at) {
    // For the last character, at + 1 resolves to text.size(), so the erase runs to the end.
    const size_t from = ByteOffset(at);
    text.erase(from, ByteOffset(at + 1) - from);
}

void TextEntryKeyboard::Update() {
    const rt::Input& input = runtime.GetInput();
    Insert(input.TypedText());
    const bool control =
        input.KeyActive(rt::KeyCode::LeftControl) || input.KeyActive(rt::KeyCode::RightControl);
    if (control && input.KeyPressed(rt::KeyCode::V)) Insert(runtime.Services().Clipboard());
    const float deltaTime = runtime.Time().UnscaledDeltaTime();
    for (rt::KeyCode key : {rt::KeyCode::Backspace, rt::KeyCode::Delete, rt::KeyCode::LeftArrow,
                            rt::KeyCode::RightArrow, rt::KeyCode::Home, rt::KeyCode::End})
        for (int stroke = Strokes(key, deltaTime); stroke > 0; --stroke)
            Edit(key);
    // Tested before Enter, so cancelling wins when both are pressed in one frame.
    if (input.KeyPressed(rt::KeyCode::Escape)) {
        Finish(Status::Canceled);
        return;
    }
    if (input.KeyPressed(rt::KeyCode::Enter)) Finish(Status::Done);
}

// One key repeats at a time: a new press takes over heldKey and restarts its clock.
int TextEntryKeyboard::Strokes(rt::KeyCode key, float deltaTime) {
    const rt::Input& input = runtime.GetInput();
    if (input.KeyPressed(key)) {
        heldKey = key;
        heldFor = 0;
        return 1;
    }
    if (heldKey != key) return 0;
    if (!input.KeyHeld(key)) {
        heldKey = rt::KeyCode::Unknown;
        return 0;
    }
    const float before = heldFor;
    heldFor += deltaTime;
    const auto repeats = [](float held) {
        return held < kRepeatDelay ? 0 : 1 + static_cast<int>((held - kRepeatDelay) / kRepeatInterval);
    };
    // Counts the repeats that fell due within this frame. Going from 0.44 s to 0.54 s gives 1 +
    // int(0.09 / 0.04) = 3, less 0 before.
    return repeats(heldFor) - repeats(before);
}

void TextEntryKeyboard::Edit(rt::KeyCode key) {
    const size_t length = CharacterCount(text);
    switch (key) {
    case rt::KeyCode::Backspace:
        // The caret steps back first, which makes it the index of the character to erase.
        if (caret > 0) Erase(--caret);
        break;
    case rt::KeyCode::Delete:
        if (caret < length) Erase(caret);
        break;
    case rt::KeyCode::LeftArrow:
        if (caret > 0) --caret;
        break;
    case rt::KeyCode::RightArrow:
        caret = std::min(caret + 1, length);
        break;
    case rt::KeyCode::Home:
        caret = 0;
        break;
    case rt::KeyCode::End:
        caret = length;
        break;
    default:
        break;
    }
}

} // namespace brixelo
