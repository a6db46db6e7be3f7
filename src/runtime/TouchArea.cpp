/*
 * Tests world points against a rectangle in the object's local space and keeps the area registered
 * for touches while it is enabled.
 */
#include "runtime/TouchArea.h"

#include "runtime/GameObject.h"
#include "runtime/Runtime.h"

namespace brixelo::rt {

bool TouchArea::Contains(Vec2 world) const {
    return area_.Contains(Owner().InverseTransformPoint(world).XY());
}

void TouchArea::OnEnable() {
    GetRuntime().GetInput().TouchAreas().Add(*this);
}

void TouchArea::OnDisable() {
    GetRuntime().GetInput().TouchAreas().Remove(*this);
}

} // namespace brixelo::rt
