/*
 * Prints vectors as readable pairs, such as (1.5, -2), using the stream's current number format.
 */
#include "runtime/Math.h"

#include <ostream>

namespace brixelo::rt {

std::ostream& operator<<(std::ostream& out, Vec2 v) {
    return out << '(' << v.x << ", " << v.y << ')';
}

std::ostream& operator<<(std::ostream& out, Vec2Int v) {
    return out << '(' << v.x << ", " << v.y << ')';
}

} // namespace brixelo::rt
