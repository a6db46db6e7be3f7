/*
 * Converts between a step vector and the stored direction number; the four unit steps and zero
 * survive a round trip, while (1, 1) comes back as (1, 0).
 */
#include "runtime/Direction.h"

namespace brixelo {

namespace {
int32_t FromVector(rt::Vec2 v) {
    if (v.x == 0 && v.y == 0) return -1;
    if (v.x == 1) return 0;
    if (v.x == -1) return 2;
    if (v.y == 1) return 1;
    if (v.y == -1) return 3;
    return -1;
}
} // namespace

Direction::Direction(rt::Vec2 v) : direction(FromVector(v)) {
}

Direction::operator rt::Vec2() const {
    switch (direction) {
    case 0:
        return {1, 0};
    case 1:
        return {0, 1};
    case 2:
        return {-1, 0};
    case 3:
        return {0, -1};
    default:
        return {0, 0};
    }
}

} // namespace brixelo
