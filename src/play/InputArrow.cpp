/*
 * Turns a swipe report into the arrow's rotation, offset and opacity: a non-zero direction goes
 * through Configure, while a zero one only makes the picture transparent.
 */
#include "play/InputArrow.h"

#include "runtime/GameObject.h"
#include "runtime/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace brixelo {

namespace {
constexpr float kRadToDeg = 57.29578F;
}

void InputArrow::SetSpriteRenderer(rt::SpriteRenderer* renderer) {
    spriteRenderer = rt::HandleOf(renderer);
    if (renderer != nullptr) renderer->SetColor(rt::Color::White().WithAlpha(0));
}

void InputArrow::OnMove(rt::Vec2 direction, rt::Vec2 rawDirection, float percentage) {
    if (direction.x != 0 || direction.y != 0) {
        Configure(displayRawDirection ? rawDirection : direction, percentage);
        return;
    }
    if (spriteRenderer) spriteRenderer->SetColor(rt::Color::White().WithAlpha(0));
}

void InputArrow::Configure(rt::Vec2 direction, float distance) {
    // With no distance or no direction the last angle stays. Direction (0, 1) gives 90 degrees.
    if (distance > 0 && (direction.x != 0 || direction.y != 0))
        Owner().SetRotation(std::atan2(direction.y, direction.x) * kRadToDeg);
    if (!spriteRenderer) return;
    // The same fraction drives slide and fade, so 0.5 puts the picture half a unit out at half
    // opacity.
    const float t = std::clamp(distance, 0.0F, 1.0F);
    spriteRenderer->Owner().SetLocalPosition({rt::Lerp(0.0F, 1.0F, t), 0, 0});
    // A near-diagonal swipe's penalty can take the distance below zero; the picture is then invisible.
    spriteRenderer->SetColor(rt::Color::White().WithAlpha(t));
}

} // namespace brixelo
