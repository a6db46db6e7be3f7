// A label in the current tile set's text colour, following every tile-set change while enabled; its
// alpha stays its own.
#pragma once

#include "runtime/Component.h"
#include "runtime/Handle.h"
#include "runtime/Subscription.h"
#include "runtime/TextLabel.h"

namespace brixelo {

class SetTextColor : public rt::Component {
public:
    explicit SetTextColor(rt::TextLabel& label) : textLabel(rt::HandleOf(label)) {}

    void UpdateColor();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    rt::Handle<rt::TextLabel> textLabel;
    rt::Subscription listening;
};

} // namespace brixelo
