/*
 * Keeps the shared list of registered references and the focus manager's buttons in step, adding
 * to and removing from both together.
 */
#include "ui/IInputReference.h"

#include "ui/ButtonInputManager.h"

#include <algorithm>

namespace brixelo {

void IInputReference::SetFocusReference(IInputFocus& target) {
    // Comes before the change of focus, because Unregister removes whatever focus points to.
    Unregister();
    focus = &target;
    // Only while enabled: enabling again would otherwise register the widget a second time.
    if (IsActiveAndEnabled()) Register();
}

void IInputReference::OnEnable() {
    Register();
}

void IInputReference::OnDisable() {
    Unregister();
}

void IInputReference::Register() {
    if (focus == nullptr || isRegistered) return;
    isRegistered = true;
    registered.push_back(this);
    ButtonInputManager::AddButton(*focus);
}

void IInputReference::Unregister() {
    // The focus is dereferenced below, so the widget must still be alive when this component is
    // disabled.
    if (focus == nullptr || !isRegistered) return;
    isRegistered = false;
    if (auto it = std::ranges::find(registered, this); it != registered.end()) registered.erase(it);
    ButtonInputManager::RemoveButton(*focus);
}

} // namespace brixelo
