/*
 * Stretches four wall pictures along the world's bounds when the component starts. SetWalls only
 * stores pointers, so the walls must be set before OnStart to be placed; a null wall is passed
 * over.
 */
#include "engine/LevelBoundry.h"

#include "engine/BlockManager.h"
#include "runtime/GameObject.h"
#include "runtime/SpriteRenderer.h"

namespace brixelo {

namespace {
void Place(rt::SpriteRenderer* wall, rt::Vec3 localPosition, rt::Vec2 size) {
    if (wall == nullptr) return;
    wall->Owner().SetLocalPosition(localPosition);
    wall->SetSize(size);
}
} // namespace

void LevelBoundry::SetWalls(rt::SpriteRenderer* leftWall, rt::SpriteRenderer* rightWall,
                            rt::SpriteRenderer* topWall, rt::SpriteRenderer* bottomWall) {
    left = leftWall;
    right = rightWall;
    top = topWall;
    bottom = bottomWall;
}

void LevelBoundry::OnStart() {
    constexpr auto x = static_cast<float>(BlockManager::xBounds);
    constexpr auto y = static_cast<float>(BlockManager::yBounds);
    // The extra unit counts the middle cell: a bound of 10 spans -10 to 10, which is 21 cells.
    const rt::Vec2 vertical{1, 2 * y + 1};
    const rt::Vec2 horizontal{2 * x + 1, 1};
    Place(left, {-x, 0}, vertical);
    Place(right, {x, 0}, vertical);
    Place(top, {0, y}, horizontal);
    Place(bottom, {0, -y}, horizontal);
}

} // namespace brixelo
