// Keeps art pixels whole on screen: with it enabled, the camera on the same object shows the screen at
// the largest whole zoom z >= 1 at which the reference resolution still fits (z = min(screen width /
// reference width, screen height / reference height), rounded down), so its orthographic size becomes
// screen height / (2 × z × assets pixels per unit).
#pragma once

#include "runtime/Component.h"
#include "runtime/Math.h"

namespace brixelo::rt {

class PixelPerfectCamera final : public Component {
public:
    Vec2Int ReferenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vec2Int resolution) { referenceResolution_ = resolution; }
    float AssetsPixelsPerUnit() const { return assetsPixelsPerUnit_; }
    void SetAssetsPixelsPerUnit(float pixelsPerUnit) { assetsPixelsPerUnit_ = pixelsPerUnit; }

    // The whole zoom for a screen of `screen` pixels.
    int Zoom(Vec2 screen) const;
    // The orthographic size for a screen of `screen` pixels.
    float OrthographicSize(Vec2 screen) const;

private:
    Vec2Int referenceResolution_{320, 180};
    float assetsPixelsPerUnit_ = 16;
};

} // namespace brixelo::rt
