// A rectangle on an object, in its local space, that receives presses and drags of fingers and the
// mouse. Only the topmost area under a finger is pressed.
#pragma once

#include "runtime/Component.h"
#include "runtime/Math.h"

#include <functional>

namespace brixelo::rt {

struct TouchAreaEvent {
    int touchId = 0;
    Vec2 screenPosition;
    Vec2 worldPosition;
};

class TouchArea final : public Component {
public:
    TouchArea() = default;
    explicit TouchArea(Rect area, int order = 0) : area_(area), order_(order) {}

    Rect Area() const { return area_; }
    void SetArea(Rect area) { area_ = area; }
    // Higher orders lie above lower ones.
    int Order() const { return order_; }
    void SetOrder(int order) { order_ = order; }
    bool Contains(Vec2 world) const;

    [[nodiscard]] Subscription OnPress(std::function<void(const TouchAreaEvent&)> callback) {
        return pressed_.Add(std::move(callback));
    }
    [[nodiscard]] Subscription OnDrag(std::function<void(const TouchAreaEvent&)> callback) {
        return dragged_.Add(std::move(callback));
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class TouchAreaRegistry;

    Rect area_;
    int order_ = 0;
    CallbackList<const TouchAreaEvent&> pressed_;
    CallbackList<const TouchAreaEvent&> dragged_;
};

} // namespace brixelo::rt
