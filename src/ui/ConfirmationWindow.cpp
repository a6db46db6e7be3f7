/*
 * Shows messages in one shared window and hands the player's answer to the caller's callback.
 * Display gets the window from Ensure, and Show activates it, fills in text and buttons and moves
 * the focus. A button press ends in Answer, which runs the callback and then hides the window
 * unless the callback displayed another message. While enabled, the window holds a navigation
 * scope, so the stick stays among its own buttons.
 */
#include "ui/ConfirmationWindow.h"

#include "runtime/GameObject.h"
#include "runtime/Runtime.h"
#include "runtime/TextLabel.h"
#include "ui/ButtonInputEvent.h"
#include "ui/ButtonInputManager.h"
#include "ui/DialogTemplates.h"
#include "ui/SpriteButton.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace brixelo {

namespace {

// The fonts are not known here, so glyphs are taken as wider than both fonts' average: the guess errs
// towards more lines and a message rather shrinks than runs over the buttons.
constexpr float kGlyphWidthPerLine = 0.6F;
constexpr float kFontStep = 0.9F;
// Shrinking stops after at most eight steps: 0.9 to the eighth is about 0.43, and a ninth would
// fall to 0.39, below this share.
constexpr float kSmallestFontShare = 0.4F;

// Counts UTF-8 characters by leaving out continuation bytes, which have the form 10xxxxxx; a
// two-byte "é" counts as one.
int CodePoints(std::string_view text) {
    int count = 0;
    for (const char byte : text)
        if ((static_cast<unsigned char>(byte) & 0xC0U) != 0x80U) ++count;
    return count;
}

int EstimatedLines(std::string_view text, float fontSize, float wrapWidth) {
    int lines = 0;
    // With <= an empty text still counts as one line, and a trailing line break adds one: "a\n"
    // gives 2.
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const float width =
            static_cast<float>(CodePoints(text.substr(start, end - start))) * fontSize * kGlyphWidthPerLine;
        // 40 characters at size 2 are 40 * 2 * 0.6 = 48 wide, which at a wrap width of 20 makes 3
        // lines. A wrap width of 0 or less means no wrapping.
        lines += wrapWidth > 0 ? std::max(1, static_cast<int>(std::ceil(width / wrapWidth))) : 1;
        start = end + 1;
    }
    return lines;
}

float FittingFontSize(std::string_view text, float fontSize, float wrapWidth, float space) {
    const float smallest = fontSize * kSmallestFontShare;
    float size = fontSize;
    // Lines are estimated anew at each size, since smaller text also wraps less. Those 40
    // characters in a space of 5 need 3 * 2 = 6, then 3 * 1.8 = 5.4, then 2 * 1.62 = 3.24, which
    // fits. If no size fits, the last one tried is returned.
    while (size * kFontStep >= smallest &&
           static_cast<float>(EstimatedLines(text, size, wrapWidth)) * size > space)
        size *= kFontStep;
    return size;
}

} // namespace

void ConfirmationWindow::Display(rt::Runtime& runtime, const std::string& text, bool confirmOnly,
                                 std::function<void(bool)> action, bool hideConfirm) {
    Ensure(runtime).Show(text, confirmOnly, std::move(action), hideConfirm);
}

void ConfirmationWindow::Hide() {
    if (instance != nullptr) instance->OnHide();
}

bool ConfirmationWindow::IsDisplaying() {
    return instance != nullptr && instance->Owner().ActiveSelf();
}

ConfirmationWindow& ConfirmationWindow::Ensure(rt::Runtime& runtime) {
    if (instance != nullptr) return *instance;
    // Has to precede Instantiate, which asks for the template by name.
    DialogTemplates::EnsureRegistered(runtime.GetTemplates());
    rt::GameObject* object = runtime.Instantiate(kTemplate);
    runtime.KeepAcrossLoads(*object);
    return *object->GetComponent<ConfirmationWindow>();
}

void ConfirmationWindow::OnEnable() {
    instance.Claim(*this);
    // OnEnable runs again after each hide; the flag keeps the starting position and font size from
    // being read once Show has changed them.
    if (!initialized) Initialize();
    ButtonInputManager::PushScope(Owner());
}

void ConfirmationWindow::Initialize() {
    initialized = true;
    if (buttonConfirm != nullptr) {
        initialConfirmPosition = buttonConfirm->Owner().LocalPosition().x;
        confirmPressed = buttonConfirm->OnPressed.Add([this] { OnConfirm(); });
    }
    if (textIndication != nullptr) initialFontSize = textIndication->FontSize();
    if (buttonCancel != nullptr) cancelPressed = buttonCancel->OnPressed.Add([this] { OnCancel(); });
}

void ConfirmationWindow::OnDisable() {
    // Hiding gets here through SetActive(false) and gives navigation back to the scope below.
    ButtonInputManager::PopScope(Owner());
}

void ConfirmationWindow::OnDestroy() {
    instance.Release(*this);
}

void ConfirmationWindow::Show(const std::string& text, bool confirmOnly, std::function<void(bool)> action,
                              bool hideConfirm) {
    // Comes first because OnEnable runs Initialize, whose stored position and font size are used
    // below.
    Owner().SetActive(true);
    if (textIndication != nullptr) {
        textIndication->SetText(text);
        // Fitting starts from the initial size, not the current one, so a short message after a
        // long one is large again.
        if (messageSpace > 0)
            textIndication->SetFontSize(
                FittingFontSize(text, initialFontSize, textIndication->WrapWidth(), messageSpace));
        const rt::Vec3 at = textIndication->Owner().LocalPosition();
        textIndication->Owner().SetLocalPosition({at.x, hideConfirm ? 0.0F : 1.0F, at.z});
    }
    if (buttonConfirm != nullptr) {
        const rt::Vec3 at = buttonConfirm->Owner().LocalPosition();
        // OK alone stands at x = 0; the stored position puts it back when the next message has two
        // buttons.
        buttonConfirm->Owner().SetLocalPosition({confirmOnly ? 0 : initialConfirmPosition, at.y, at.z});
        buttonConfirm->Owner().SetActive(!hideConfirm);
    }
    if (buttonCancel != nullptr) buttonCancel->Owner().SetActive(!confirmOnly);
    if (returnEvent != nullptr) returnEvent->spriteButton = confirmOnly ? buttonConfirm : buttonCancel;
    ++displayCount;
    onSelectionMade = std::move(action);
    FocusFirstButton(confirmOnly, hideConfirm);
}

void ConfirmationWindow::FocusFirstButton(bool confirmOnly, bool hideConfirm) {
    // Confirm is preferred when both buttons show. With neither showing, the focus stays where it
    // was.
    if (!hideConfirm && buttonConfirm != nullptr) {
        ButtonInputManager::Focus(*buttonConfirm);
        return;
    }
    if (!confirmOnly && buttonCancel != nullptr) ButtonInputManager::Focus(*buttonCancel);
}

void ConfirmationWindow::OnConfirm() {
    Answer(true);
}

void ConfirmationWindow::OnCancel() {
    Answer(false);
}

void ConfirmationWindow::Answer(bool confirmed) {
    // Show raises the count, so a callback that displays another message turns, say, 4 into 5 and
    // the window stays open.
    const uint64_t answered = displayCount;
    // Called through a copy, because a new display or Hide inside the callback replaces
    // onSelectionMade and would destroy the function while it runs.
    if (auto answer = onSelectionMade) answer(confirmed);
    // An answer that showed the next message keeps the window open for it.
    if (displayCount == answered) OnHide();
}

void ConfirmationWindow::OnHide() {
    // Dropped without being called, so closing a message through Hide gives its caller no answer.
    onSelectionMade = nullptr;
    Owner().SetActive(false);
}

} // namespace brixelo
