// Static vector helpers that turn positions into grid cells and tidy float pairs.
#pragma once

#include "runtime/Math.h"

#include <cmath>

namespace brixelo {

namespace rt {
class GameObject;
}

class VectorExtentions {
public:
    // Each component rounded up (ceiling): the rounding every grid lookup uses.
    static rt::Vec2 ToInt(rt::Vec2 p) { return {rt::Ceil(p.x), rt::Ceil(p.y)}; }
    // ToInt of the object's world position.
    static rt::Vec2 PositionRounded(const rt::GameObject& t);
    // Toward zero at `digits` decimals, computed in double precision.
    static float Truncate(float value, int digits);
    static rt::Vec2 Truncate(rt::Vec2 p);
    // Two decimals, halves to the even neighbour.
    static rt::Vec2 Round(rt::Vec2 p);
    static rt::Vec2Int Flip(rt::Vec2Int p);
    static rt::Vec2 Rotate(rt::Vec2 v, float degrees);
    // The nearest of the four unit steps, or (0, 0); ties between the axes go to the vertical one.
    static rt::Vec2 Make4Directional(rt::Vec2 v);
};

} // namespace brixelo
