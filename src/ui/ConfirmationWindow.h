// The game's message window: a text with OK, with a yes/no pair, or with no buttons at all as a
// progress notice its caller closes with Hide. One window exists, built from its template on first use
// and kept across scene loads; each display replaces the callback of the one before.
#pragma once

#include "runtime/Component.h"
#include "runtime/SingleInstance.h"
#include "runtime/Subscription.h"

#include <cstdint>
#include <functional>
#include <string>

namespace brixelo {

namespace rt {
class Runtime;
class TextLabel;
} // namespace rt

class ButtonInputEvent;
class SpriteButton;

class ConfirmationWindow : public rt::Component {
public:
    static constexpr const char* kTemplate = "Confirmation Window";

    // The callback of the current display; empty once answered.
    std::function<void(bool)> onSelectionMade;
    SpriteButton* buttonConfirm = nullptr;
    SpriteButton* buttonCancel = nullptr;
    rt::TextLabel* textIndication = nullptr;
    // Height in window units the message may fill between the frame's top and the buttons; a message
    // that would need more is drawn in a smaller font.
    float messageSpace = 0;
    // Presses cancel (or OK when it is alone) on the return action.
    ButtonInputEvent* returnEvent = nullptr;

    static ConfirmationWindow* Instance() { return instance.Get(); }

    // `confirmOnly` offers OK alone; with `hideConfirm` too, no button shows. `action` (may be empty) gets
    // true for OK or yes, false for no.
    static void Display(rt::Runtime& runtime, const std::string& text, bool confirmOnly,
                        std::function<void(bool)> action, bool hideConfirm = false);
    static void Hide();
    static bool IsDisplaying();

    void OnConfirm();
    void OnCancel();
    void OnHide();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static ConfirmationWindow& Ensure(rt::Runtime& runtime);
    void Show(const std::string& text, bool confirmOnly, std::function<void(bool)> action, bool hideConfirm);
    void Initialize();
    void FocusFirstButton(bool confirmOnly, bool hideConfirm);
    void Answer(bool confirmed);

    static inline rt::SingleInstance<ConfirmationWindow> instance{rt::InstanceRule::WholeRun};
    float initialConfirmPosition = 0;
    float initialFontSize = 0;
    bool initialized = false;
    uint64_t displayCount = 0;
    rt::Subscription confirmPressed;
    rt::Subscription cancelPressed;
};

} // namespace brixelo
