// Measures the part of the world the main camera shows (its size and its edge and corner points) and
// tells listeners when the screen changes size. The measurement is refreshed lazily, only when the
// screen's pixel size or the camera's view size differs from the last one.
#pragma once

#include "presentation/AnchorPosition.h"
#include "runtime/Component.h"
#include "runtime/Handle.h"
#include "runtime/Math.h"
#include "runtime/SingleInstance.h"
#include "runtime/Subscription.h"

namespace brixelo {

namespace rt {
class Camera;
}

class ScreenManager : public rt::Component {
public:
    static constexpr const char* kNoCamera = "The screen changed size, but there is no camera to measure it.";

    // Called after every change of the screen's size, in the order the listeners were added.
    static inline rt::CallbackList<> OnScreenDimensionsUpdate;

    static ScreenManager* Instance() { return instance.Get(); }

    // The visible area in world units ((0, 0) without a manager or camera); its width is 0.99 of the view.
    static rt::Vec2 GetRealScreenSize();
    static rt::Vec2 GetRealScreenSizeHalf();
    // The world point of an anchor; Middle, and any value outside the list, give (0, 0).
    static rt::Vec2 ScreenPosition(AnchorPosition anchor);
    // The main camera, looked up on first use and kept while it lives.
    rt::Camera* Cam();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnScreenSizeChanged();
    // False when there is no camera; true otherwise, whether or not anything had to be measured again.
    bool RefreshData();
    bool ViewChanged(rt::Camera& camera) const;
    void Measure(rt::Camera& camera);

    static inline rt::SingleInstance<ScreenManager> instance{rt::InstanceRule::PerScene};
    rt::Vec2 screenDimensions;
    rt::Vec2 viewHalfSize; // the camera's view at the last refresh
    rt::Vec2 realScreenSize;
    rt::Vec2 realScreenSizeHalf;
    rt::Vec2 leftPoint;
    rt::Vec2 rightPoint;
    rt::Vec2 topPoint;
    rt::Vec2 bottomPoint;
    rt::Vec2 topLeftPoint;
    rt::Vec2 topRightPoint;
    rt::Vec2 bottomLeftPoint;
    rt::Vec2 bottomRightPoint;
    rt::Vec2 middlePoint;
    rt::Handle<rt::Camera> cam;
};

} // namespace brixelo
