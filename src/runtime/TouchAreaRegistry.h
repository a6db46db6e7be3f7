// The enabled touch areas of a runtime: finds the topmost one under a point and hands presses and
// drags of every finger to it.
#pragma once

#include "runtime/Handle.h"
#include "runtime/InputCodes.h"
#include "runtime/Subscription.h"

#include <vector>

namespace brixelo::rt {

class Graphics;
class TouchArea;

class TouchAreaRegistry {
public:
    TouchAreaRegistry() = default;
    TouchAreaRegistry(const TouchAreaRegistry&) = delete;
    TouchAreaRegistry& operator=(const TouchAreaRegistry&) = delete;

    // Through the main camera; without one, screen and world points coincide.
    Vec2 ToWorld(Vec2 screen) const;

    // The area with the highest order containing `world`; among equal orders the one enabled last.
    TouchArea* TopmostAt(Vec2 world) const;
    bool AnyAt(Vec2 world) const { return TopmostAt(world) != nullptr; }
    bool AnyAtScreen(Vec2 screen) const { return AnyAt(ToWorld(screen)); }

    // A finger that goes down presses the topmost area under it; while it stays down, that area gets a
    // drag every frame, wherever the finger is.
    void Dispatch(const std::vector<Touch>& touches);

private:
    friend class TouchArea;
    void Add(TouchArea& area);
    void Remove(TouchArea& area);

    struct Grab {
        int touchId;
        Handle<TouchArea> area;
    };

    std::vector<TouchArea*> areas_;
    std::vector<Grab> grabs_;
    Subscription everyFrame_;
    const Graphics* graphics_ = nullptr;
};

} // namespace brixelo::rt
