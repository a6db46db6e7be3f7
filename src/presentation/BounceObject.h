// An endless pulse: the object's scale grows to `intensity` in `duration` seconds and back, from the
// start on.
#pragma once

#include "runtime/Component.h"

namespace brixelo {

class BounceObject : public rt::Component {
public:
    // Scene settings, before the object starts.
    float intensity = 1.5F;
    float duration = 0.5F;

protected:
    void OnStart() override;
};

} // namespace brixelo
