#include "ui/ButtonInputEvent.h"

#include "runtime/Runtime.h"
#include "ui/SpriteButton.h"

#include <algorithm>

namespace brixelo {

void ButtonInputEvent::OnEnable() {
    if (!created) {
        created = true;
        checkingForReturn = keyCode == kReturnAction;
    }
    if (checkingForReturn) priorityList.push_back(rt::HandleOf(*this));
    disposeable = GetRuntime().GetStreams().EveryFrame([this] { Returning(); });
}

void ButtonInputEvent::OnDisable() {
    disposeable.Cancel();
    if (checkingForReturn && !priorityList.empty() && priorityList.back().Get() == this)
        priorityList.pop_back();
}

void ButtonInputEvent::OnDestroy() {
    // A destroyed entry could never be disabled again, so left in the stack it would block every entry
    // below it for good.
    std::erase_if(priorityList, [this](const auto& handle) { return !handle || handle.Get() == this; });
}

void ButtonInputEvent::Returning() {
    const rt::Input& input = GetRuntime().GetInput();
    // Escape and Backspace edit or cancel a text entry before they mean "back".
    if (!checkingForReturn || input.TypingThisFrame() || !input.GetController().WentDown(keyCode)) return;
    if (priorityList.empty() || priorityList.back().Get() != this) return;
    if (spriteButton != nullptr) spriteButton->Press();
}

} // namespace brixelo
