// Pins its object to a screen point and moves it along whenever the screen changes size, keeping any
// offset the object gained since it was last placed.
#pragma once

#include "presentation/AnchorPosition.h"
#include "runtime/Component.h"
#include "runtime/Math.h"

namespace brixelo {

class Anchor : public rt::Component {
public:
    AnchorPosition anchor = AnchorPosition::Top;

    void OnDimensionsChange();

protected:
    void OnStart() override;

private:
    rt::Vec3 lastSetPosition;
};

} // namespace brixelo
