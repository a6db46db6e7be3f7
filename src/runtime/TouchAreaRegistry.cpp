/*
 * Turns the touches of a frame into presses and drags on the registered areas. Adding an area
 * subscribes Dispatch to the every-frame stream if it is not subscribed yet, and removing the last
 * one cancels that. A press stores a grab that ties the finger to its area, and later drags follow
 * the grab instead of searching again.
 */
#include "runtime/TouchAreaRegistry.h"

#include "runtime/Camera.h"
#include "runtime/Runtime.h"
#include "runtime/TouchArea.h"

#include <algorithm>

namespace brixelo::rt {

Vec2 TouchAreaRegistry::ToWorld(Vec2 screen) const {
    const Camera* camera = graphics_ != nullptr ? graphics_->MainCamera() : nullptr;
    return camera != nullptr ? camera->ScreenToWorld(screen).XY() : screen;
}

TouchArea* TouchAreaRegistry::TopmostAt(Vec2 world) const {
    TouchArea* best = nullptr;
    // The >= lets the later entry win a tie: orders 1, 3, 3 pick the third area.
    for (TouchArea* area : areas_)
        if (area->Contains(world) && (best == nullptr || area->Order() >= best->Order())) best = area;
    return best;
}

void TouchAreaRegistry::Add(TouchArea& area) {
    if (std::ranges::find(areas_, &area) != areas_.end()) return;
    areas_.push_back(&area);
    graphics_ = &area.GetRuntime().GetGraphics();
    if (everyFrame_.Active()) return;
    Input& input = area.GetRuntime().GetInput();
    everyFrame_ = area.GetRuntime().GetStreams().EveryFrame([this, &input] { Dispatch(input.Touches()); });
}

void TouchAreaRegistry::Remove(TouchArea& area) {
    std::erase(areas_, &area);
    if (areas_.empty()) everyFrame_.Cancel();
}

void TouchAreaRegistry::Dispatch(const std::vector<Touch>& touches) {
    std::erase_if(grabs_, [&](const Grab& grab) {
        return std::ranges::none_of(touches, [&](const Touch& t) { return t.id == grab.touchId; });
    });
    for (const Touch& touch : touches) {
        const TouchAreaEvent event{touch.id, touch.position, ToWorld(touch.position)};
        if (touch.phase == TouchPhase::Began) {
            // A finger id that begins again drops its old grab, so a finger holds one at most.
            std::erase_if(grabs_, [&](const Grab& grab) { return grab.touchId == touch.id; });
            TouchArea* area = TopmostAt(event.worldPosition);
            if (area == nullptr) continue;
            grabs_.push_back({touch.id, HandleOf(*area)});
            area->pressed_.Notify(event);
            continue;
        }
        if (touch.phase != TouchPhase::Moved && touch.phase != TouchPhase::Stationary) continue;
        auto grab = std::ranges::find_if(grabs_, [&](const Grab& g) { return g.touchId == touch.id; });
        if (grab == grabs_.end()) continue;
        TouchArea* area = grab->area.Get();
        // A disabled area keeps its grab but gets no drags; they resume if it is enabled again
        // while the finger is down.
        if (area != nullptr && area->IsActiveAndEnabled()) area->dragged_.Notify(event);
    }
}

} // namespace brixelo::rt
