// Keeps the menu in front of whatever draws the screen: the background replay's camera while a replay
// runs (so its play is seen as recorded), the menu's own camera otherwise. The menu's root follows that
// camera, is scaled so that its layout fits the view in landscape and portrait, and the background is
// stretched over the whole view. The menu's own camera stands where the drawing one does, so that what
// measures the view by it (the falling pictures) measures what is seen.
#pragma once

#include "runtime/Component.h"
#include "runtime/Math.h"
#include "runtime/Subscription.h"

namespace brixelo {

namespace rt {
class Camera;
class SpriteRenderer;
} // namespace rt

class MenuView : public rt::Component {
public:
    // Half the size of the area every panel is laid out in.
    static constexpr rt::Vec2 kLayoutHalf{4.8F, 5};

    MenuView(rt::Camera& camera, rt::SpriteRenderer& cover) : ownCamera(camera), background(cover) {}

    // The scale that fits the layout into a view of half size `half`.
    static float FitScale(rt::Vec2 half);

    // Places and scales the menu for the drawing camera; every frame from the start on.
    void Follow();
    // Half the view's size in the menu's layout.
    rt::Vec2 ViewHalf() const { return shownHalf / scale; }

    // The view's size changed (a new replay's camera, a new window size).
    rt::CallbackList<> OnViewChanged;

protected:
    void OnStart() override;

private:
    rt::Camera& ownCamera;
    rt::SpriteRenderer& background;
    rt::Vec2 shownHalf;
    float scale = 1;
};

} // namespace brixelo
