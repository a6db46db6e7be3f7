/*
 * Fits a reference resolution to the screen. OrthographicSize builds on Zoom, and both fall back
 * to 1 on unusable settings, which keeps the divisor above zero.
 */
#include "runtime/PixelPerfectCamera.h"

#include <algorithm>
#include <cmath>

namespace brixelo::rt {

int PixelPerfectCamera::Zoom(Vec2 screen) const {
    if (referenceResolution_.x <= 0 || referenceResolution_.y <= 0) return 1;
    const float fit = std::min(screen.x / static_cast<float>(referenceResolution_.x),
                               screen.y / static_cast<float>(referenceResolution_.y));
    // With a 320 x 180 reference, a 1000 x 500 screen gives min(3.125, 2.77), so zoom 2.
    return std::max(1, static_cast<int>(std::floor(fit)));
}

float PixelPerfectCamera::OrthographicSize(Vec2 screen) const {
    const float pixelsPerUnit = assetsPixelsPerUnit_ > 0 ? assetsPixelsPerUnit_ : 1;
    return screen.y / (2.0F * static_cast<float>(Zoom(screen)) * pixelsPerUnit);
}

} // namespace brixelo::rt
