// Something the controller can highlight and confirm: a button or a text entry in the world.
#pragma once

#include "runtime/Component.h"
#include "runtime/Handle.h"

namespace brixelo {

class IInputFocus {
public:
    // The confirm action was pressed while this is the selection.
    virtual void OnConfirm() = 0;
    // This became the highlighted selection.
    virtual void OnSelect() = 0;
    // It stopped being highlighted.
    virtual void OnDeselect() = 0;
    // The component the focus lives on: its object's position places it, its life bounds the focus.
    virtual rt::Component& FocusComponent() = 0;

protected:
    ~IInputFocus() = default;
};

// A weak handle that turns empty when the focus's component is destroyed.
inline rt::Handle<IInputFocus> FocusHandle(IInputFocus& focus) {
    return {&focus, focus.FocusComponent().Token()};
}

} // namespace brixelo
