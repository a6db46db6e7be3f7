// Keeps a window in the middle of the main camera's view, scaled so that its design size fits the view
// in landscape and portrait alike, without growing past maxScale.
#pragma once

#include "runtime/Component.h"
#include "runtime/Math.h"
#include "runtime/Subscription.h"

namespace brixelo {

class FitToView : public rt::Component {
public:
    // The window's extent in its own units.
    rt::Vec2 designSize{10, 6};
    // The share of the view's width and height the window may take.
    rt::Vec2 viewShare{0.92F, 0.86F};
    float maxScale = 1.5F;

    // The uniform scale that fits `design` into `share` of a view of half size `halfView`.
    static float FitScale(rt::Vec2 design, rt::Vec2 share, rt::Vec2 halfView, float maxScale);
    void Place();

protected:
    void OnEnable() override;
    void OnDisable() override { follow.Cancel(); }

private:
    rt::Subscription follow;
};

} // namespace brixelo
