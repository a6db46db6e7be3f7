/*
 * Makes a label selectable by touch or controller, both ending in Select. A static handle shared
 * by all text buttons remembers the last selection, so choosing one dims the previous one.
 * Configure reuses a button for another text, which is also the value that listeners receive.
 */
#include "ui/TextButton.h"

#include "presentation/SoundManager.h"
#include "runtime/GameObject.h"
#include "runtime/Text.h"
#include "runtime/TextLabel.h"
#include "runtime/TouchArea.h"
#include "ui/IInputReference.h"
#include "ui/UiStyle.h"

namespace brixelo {

void TextButton::OnEnable() {
    if (!initialized) Initialize();
    TryInitializeColors();
}

void TextButton::Initialize() {
    initialized = true;
    if (text == nullptr) text = Owner().GetComponentInChildren<rt::TextLabel>(true);
    EnsureReference();
    if (text != nullptr) textContent = text->Text();
    auto* area = GetComponent<rt::TouchArea>();
    if (area == nullptr) {
        const float height = text != nullptr ? text->FontSize() : 1;
        // Sized from the font because the label's text may change later: a font size of 0.5 gives
        // an area 2 wide and 0.5 high.
        const float width = height * 4;
        area = &Owner().AddComponent<rt::TouchArea>(rt::Rect{-width / 2, -height / 2, width, height});
    }
    touchPress = area->OnPress([this](const rt::TouchAreaEvent&) { Select(false); });
}

void TextButton::EnsureReference() {
    if (inputReference == nullptr) inputReference = GetComponent<IInputReference>();
    if (inputReference == nullptr) inputReference = &Owner().AddComponent<IInputReference>();
    // A focus target already set on the reference is left as it is.
    if (inputReference->focus == nullptr) inputReference->SetFocusReference(*this);
}

void TextButton::TryInitializeColors() {
    // Read again at each highlight change, so values set on these two fields from outside do not
    // last.
    selectedColor = UiStyle::TextColor();
    deSelectedColor = selectedColor.WithAlpha(kDeselectedAlpha);
}

void TextButton::Configure(const std::string& value) {
    // Lets a button be configured before its object is first active; OnEnable then skips the
    // set-up.
    if (!initialized) Initialize();
    HighLightText(false);
    if (text != nullptr) text->SetText(value);
    textContent = value;
    EnsureReference();
    // An empty entry is skipped by controller navigation.
    inputReference->SetEnabled(!rt::IsBlank(value));
}

void TextButton::HighLightText(bool state) {
    TryInitializeColors();
    if (text != nullptr) text->SetColor(state ? selectedColor : deSelectedColor);
}

void TextButton::Select(bool usedInput) {
    if (textContent.empty()) return;
    // The previous button may be this one, so dimming has to come before highlighting.
    if (TextButton* previous = lastSelection.Get()) previous->HighLightText(false);
    HighLightText(true);
    SoundManager::PlaySound(pressSound, kPressPitch, "FX");
    // Stored before the listeners run, so LastSelection already gives this button to them.
    lastSelection = rt::HandleOf(*this);
    OnPressed.Notify(textContent);
    if (usedInput) OnInputConfirm.Notify();
}

void TextButton::OnSelect() {
    HighLightText(true);
    if (!dontScale) Owner().SetLocalScale(rt::Vec3::One() * kSelectedScale);
}

void TextButton::OnDeselect() {
    HighLightText(false);
    if (!dontScale) Owner().SetLocalScale(rt::Vec3::One());
}

} // namespace brixelo
