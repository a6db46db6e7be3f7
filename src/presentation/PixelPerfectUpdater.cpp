/*
 * Compares the screen's pixel size with the last one seen each time the screen layout announces a
 * change, and gives the camera the reference resolution of matching orientation. Start reads the
 * camera's own resolution once and derives both forms from it, so a change heard earlier is
 * ignored. Listening lasts only while the component is enabled.
 */
#include "presentation/PixelPerfectUpdater.h"

#include "presentation/ScreenManager.h"
#include "runtime/PixelPerfectCamera.h"
#include "runtime/Runtime.h"

#include <algorithm>

namespace brixelo {

rt::Vec2 PixelPerfectUpdater::ScreenSize() const {
    const rt::Vec2Int size = GetRuntime().GetGraphics().ScreenSize();
    return {static_cast<float>(size.x), static_cast<float>(size.y)};
}

void PixelPerfectUpdater::OnEnable() {
    listening = ScreenManager::OnScreenDimensionsUpdate.Add([this] { OnScreenDimensionsUpdate(); });
}

void PixelPerfectUpdater::OnDisable() {
    listening.Cancel();
}

void PixelPerfectUpdater::OnStart() {
    pixelPerfectCamera = GetComponent<rt::PixelPerfectCamera>();
    lastScreenSize = ScreenSize();
    if (pixelPerfectCamera == nullptr) return;
    const rt::Vec2Int r = pixelPerfectCamera->ReferenceResolution();
    // A reference of 1080 by 1920 gives 1920 by 1080 here and 1080 by 1920 below.
    pixelPerfectHorizontal = {std::max(r.x, r.y), std::min(r.x, r.y)};
    pixelPerfectPortrait = {std::min(r.x, r.y), std::max(r.x, r.y)};
}

void PixelPerfectUpdater::OnScreenDimensionsUpdate() {
    // Until it has started there are no resolutions to swap between.
    if (!Started() || pixelPerfectCamera == nullptr) return;
    const rt::Vec2 size = ScreenSize();
    if (size == lastScreenSize) return;
    // A square screen counts as portrait.
    pixelPerfectCamera->SetReferenceResolution(size.x > size.y ? pixelPerfectHorizontal
                                                               : pixelPerfectPortrait);
    lastScreenSize = size;
}

} // namespace brixelo
