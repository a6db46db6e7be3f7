// A text label that behaves as a selectable entry (category tabs, list entries). One text button in the
// whole game is the selected one: selecting another un-highlights it. An empty entry cannot be selected
// or reached with the controller.
#pragma once

#include "runtime/AudioClip.h"
#include "runtime/Component.h"
#include "runtime/Handle.h"
#include "runtime/Math.h"
#include "runtime/Subscription.h"
#include "ui/IInputFocus.h"

#include <string>

namespace brixelo {

namespace rt {
class TextLabel;
} // namespace rt

class IInputReference;

class TextButton : public rt::Component, public IInputFocus {
public:
    static constexpr rt::Vec2 kPressPitch{0.98F, 1.02F};
    static constexpr float kDeselectedAlpha = 0.8F;
    static constexpr float kSelectedScale = 1.2F;

    // Receives the label's text on selection.
    rt::CallbackList<const std::string&> OnPressed;
    // Called after OnPressed when the selection came from the controller's confirm.
    rt::CallbackList<> OnInputConfirm;
    // The label; the first one on this object when the scene leaves it empty.
    rt::TextLabel* text = nullptr;
    const rt::AudioClip* pressSound = nullptr;
    bool dontScale = false;
    rt::Color selectedColor;
    rt::Color deSelectedColor;
    IInputReference* inputReference = nullptr;

    static TextButton* LastSelection() { return lastSelection.Get(); }

    const std::string& TextContent() const { return textContent; }
    void TryInitializeColors();
    void Configure(const std::string& value);
    void HighLightText(bool state);
    void Select(bool usedInput);

    void OnConfirm() override { Select(true); }
    void OnSelect() override;
    void OnDeselect() override;
    rt::Component& FocusComponent() override { return *this; }

protected:
    void OnEnable() override;

private:
    void Initialize();
    void EnsureReference();

    static inline rt::Handle<TextButton> lastSelection;
    std::string textContent;
    bool initialized = false;
    rt::Subscription touchPress;
};

} // namespace brixelo
