// Ties the return action to one back button at a time: every enabled instance goes on a stack shared
// by the whole game, and only the top one presses its button on "Return". A window opened over a menu
// therefore takes the return action until it closes.
#pragma once

#include "runtime/Component.h"
#include "runtime/Handle.h"
#include "runtime/Subscription.h"

#include <string>
#include <vector>

namespace brixelo {

class SpriteButton;

class ButtonInputEvent : public rt::Component {
public:
    static constexpr const char* kReturnAction = "Return";

    // Set by the scene before the object becomes active.
    SpriteButton* spriteButton = nullptr;
    std::string keyCode = kReturnAction;

    static const std::vector<rt::Handle<ButtonInputEvent>>& PriorityList() { return priorityList; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Returning();

    static inline std::vector<rt::Handle<ButtonInputEvent>> priorityList;
    rt::Subscription disposeable;
    bool checkingForReturn = false;
    bool created = false;
};

} // namespace brixelo
