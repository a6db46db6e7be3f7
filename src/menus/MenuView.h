// Keeps the menu in front of whatever draws the screen: the background replay's camera while a replay
// runs (so its play is seen as recorded), the menu's own camera otherwise. The menu's root follows that
// camera, is scaled so that its layout fits the view in landscape and portrait, and the background is
// stretched over the whole view.
#pragma once

#include "runtime/Component.h"
#include "runtime/Math.h"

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

protected:
    void OnStart() override;

private:
    void Follow();

    rt::Camera& ownCamera;
    rt::SpriteRenderer& background;
};

} // namespace brixelo
