/*
 * Moves the background from its parent's origin along `direction` over `duration` seconds, then
 * jumps back and tells the scroll listeners. The tiles are resized only when the screen changes.
 */
#include "presentation/ScrollingBackground.h"

#include "presentation/ScreenManager.h"
#include "runtime/GameObject.h"
#include "runtime/Runtime.h"
#include "runtime/SpriteRenderer.h"

#include <algorithm>

namespace brixelo {

ScrollingBackground::ScrollingBackground(rt::Vec2 passDirection, float passSeconds, rt::SpriteRenderer* tiles)
    : direction(passDirection), duration(passSeconds == 0 ? 1 : passSeconds),
      spriteRenderer(rt::HandleOf(tiles)) {
}

void ScrollingBackground::OnCreate() {
    OnEveryLateFrame([this] { OnUpdate(); });
    ScreenManager::OnScreenDimensionsUpdate.Add([this] { UpdateSize(); }).BindTo(*this);
}

void ScrollingBackground::OnUpdate() {
    const float progress = std::clamp(t / duration, 0.0F, 1.0F);
    Owner().SetLocalPosition({direction.x * progress, direction.y * progress, kDepth});
    t += GetRuntime().Time().DeltaTime();
    if (t <= duration) return;
    // Time past the end is dropped: at 10.01 of 10 seconds the next pass starts from 0, not 0.01.
    t = 0;
    OnScrollDone.Notify();
}

void ScrollingBackground::UpdateSize() {
    if (spriteRenderer) spriteRenderer->SetSize(ScreenManager::GetRealScreenSize() * kCoverage);
}

} // namespace brixelo
