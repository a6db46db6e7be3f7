// Registers a focusable widget with the focus manager exactly while this component is enabled on an
// active object, so hiding a window or disabling the component takes the widget out of navigation.
#pragma once

#include "runtime/Component.h"

#include <vector>

namespace brixelo {

class IInputFocus;

class IInputReference : public rt::Component {
public:
    IInputFocus* focus = nullptr;

    void SetFocusReference(IInputFocus& target);

    // The references registered right now, in the order they registered; a manager that starts late
    // takes these over.
    static const std::vector<IInputReference*>& Registered() { return registered; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Register();
    void Unregister();

    static inline std::vector<IInputReference*> registered;
    bool isRegistered = false;
};

} // namespace brixelo
