/*
 * Each frame, picks the camera that draws, then derives the menu root's place and scale and the
 * background's size from its view. Listeners are told only when the view's half size differs from
 * the last one stored.
 */
#include "menus/MenuView.h"

#include "presentation/GameCamera.h"
#include "runtime/Camera.h"
#include "runtime/GameObject.h"
#include "runtime/Runtime.h"
#include "runtime/SpriteRenderer.h"

#include <algorithm>

namespace brixelo {

// The tighter axis decides: a half view of 9.6 by 5 gives min(2, 1) = 1, one of 2.4 by 5 gives
// 0.5.
float MenuView::FitScale(rt::Vec2 half) {
    return std::min(half.x / kLayoutHalf.x, half.y / kLayoutHalf.y);
}

void MenuView::OnStart() {
    Follow();
    OnEveryFrame([this] { Follow(); });
}

void MenuView::Follow() {
    rt::Graphics& graphics = GetRuntime().GetGraphics();
    rt::Camera* camera = &ownCamera;
    if (GameCamera* replay = GameCamera::Instance()) {
        auto* replayCamera = replay->GetComponent<rt::Camera>();
        if (replayCamera != nullptr && replayCamera->IsActiveAndEnabled()) camera = replayCamera;
    }
    if (graphics.MainCamera() != camera) graphics.SetMainCamera(camera);
    const rt::Vec3 at = camera->Owner().Position();
    if (camera != &ownCamera) {
        ownCamera.Owner().SetPosition(at);
        ownCamera.SetOrthographicSize(camera->OrthographicSize());
    }
    const rt::Vec2 half = camera->HalfViewSize();
    scale = FitScale(half);
    Owner().SetPosition(rt::Vec3(at.x, at.y, 0));
    Owner().SetLocalScale(rt::Vec3(scale, scale, 1));
    // The whole view.
    background.SetSize({2 * half.x / scale, 2 * half.y / scale});
    // Placing and scaling are done by now, so a listener that calls ViewHalf() gets the new size.
    if (half == shownHalf) return;
    shownHalf = half;
    OnViewChanged.Notify();
}

} // namespace brixelo
