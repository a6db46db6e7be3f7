// An endless gentle wobble: a one-degree rotation shake, back and forth, from the start on.
#pragma once

#include "runtime/Component.h"

namespace brixelo {

class RotateObject : public rt::Component {
protected:
    void OnStart() override;
};

} // namespace brixelo
