// Stretches its object over the view: each chosen axis scales to a fifth of the visible size in world
// units (`flip` lets the screen's width drive the height and the other way round); the other axis keeps
// its scale.
#pragma once

#include "runtime/Component.h"
#include "runtime/Math.h"

namespace brixelo {

class ScaleToScreen : public rt::Component {
public:
    static constexpr float kScreenFraction = 0.2F;

    bool horizontal = false;
    bool vertical = false;
    bool flip = false;

    void OnDimensionsUpdate();
    // The scale for a visible area of `screenSize` world units, from the object's current scale.
    rt::Vec3 ScaleFor(rt::Vec2 screenSize, rt::Vec3 current) const;

protected:
    void OnCreate() override;
    void OnStart() override;
};

} // namespace brixelo
