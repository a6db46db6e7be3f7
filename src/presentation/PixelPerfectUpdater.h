// Swaps the pixel-perfect camera's reference resolution between its landscape form (larger value first)
// and its portrait form (smaller value first) whenever the screen turns.
#pragma once

#include "runtime/Component.h"
#include "runtime/Math.h"
#include "runtime/Subscription.h"

namespace brixelo {

namespace rt {
class PixelPerfectCamera;
}

class PixelPerfectUpdater : public rt::Component {
public:
    rt::Vec2Int PortraitResolution() const { return pixelPerfectPortrait; }
    rt::Vec2Int HorizontalResolution() const { return pixelPerfectHorizontal; }

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

private:
    void OnScreenDimensionsUpdate();
    rt::Vec2 ScreenSize() const;

    rt::PixelPerfectCamera* pixelPerfectCamera = nullptr;
    rt::Vec2 lastScreenSize;
    rt::Vec2Int pixelPerfectPortrait;
    rt::Vec2Int pixelPerfectHorizontal;
    rt::Subscription listening;
};

} // namespace brixelo
