#include "presentation/GameCamera.h"

#include "presentation/PresentationSettings.h"
#include "presentation/ScreenManager.h"
#include "runtime/Camera.h"
#include "runtime/GameObject.h"
#include "runtime/Runtime.h"

#include <algorithm>

namespace brixelo {

void GameCamera::ShakeHard() {
    AddShake(kHardShake);
}

void GameCamera::ShakeLow() {
    AddShake(kLowShake);
}

void GameCamera::ShakeMinimal() {
    AddShake(kMinimalShake);
}

void GameCamera::AddShake(float amount) {
    if (instance == nullptr) return;
    instance->totalShake = std::clamp(instance->totalShake + amount, 0.0F, kMaxShake);
}

bool GameCamera::IsInScreenBounds(rt::Vec2 position) {
    if (instance == nullptr) return false;
    const rt::Vec2 c = instance->Owner().Position().XY();
    const rt::Vec2 h = instance->VisibleHalfSize();
    return c.x - h.x < position.x && position.x < c.x + h.x && c.y - h.y < position.y &&
           position.y < c.y + h.y;
}

namespace {
// The camera's centre along one axis: the level's middle when [low, high] fits into the view's `size`,
// otherwise `wanted` held where the view's edges stay within the level.
float KeepInView(float wanted, float low, float high, float size) {
    if (high - low <= size) return (low + high) / 2;
    return std::clamp(wanted, low + size / 2, high - size / 2);
}
} // namespace

rt::Vec2 GameCamera::Goal(rt::Vec2 targetPosition) const {
    if (!levelExtent || !PresentationSettings::KeepLevelInView()) return targetPosition;
    const rt::Vec2 half = VisibleHalfSize();
    const rt::Rect& level = *levelExtent;
    const float left = level.x - kLevelMargin;
    const float bottom = level.y - kLevelMargin;
    const float right = level.x + level.width + kLevelMargin;
    const float top = level.y + level.height + kLevelMargin;
    // Below the display's strip the view is shorter; its centre sits half the strip lower than the camera.
    const float inset = std::min(topInset, half.y);
    const float x = KeepInView(targetPosition.x, left, right, 2 * half.x);
    const float y = KeepInView(targetPosition.y - inset / 2, bottom, top, 2 * half.y - inset) + inset / 2;
    return {x, y};
}

rt::Vec2 GameCamera::VisibleHalfSize() const {
    if (ScreenManager::Instance() != nullptr) return ScreenManager::GetRealScreenSizeHalf();
    // Scenes without a screen layout service measure with the camera on this object.
    const auto* camera = GetComponent<rt::Camera>();
    return camera != nullptr ? camera->HalfViewSize() : rt::Vec2{};
}

void GameCamera::OnCreate() {
    instance.Claim(*this);
}

void GameCamera::OnStart() {
    z = Owner().Position().z;
    OnEveryLateFrame([this] { Follow(); });
}

void GameCamera::OnDestroy() {
    instance.Release(*this);
}

void GameCamera::Follow() {
    if (!target) return;
    const rt::Vec2 aim = Goal(target->Position().XY());
    const rt::Vec3 goal(aim.x, aim.y, z);
    const float deltaTime = GetRuntime().Time().DeltaTime();
    UpdateShake(deltaTime);
    // The shake is not taken back: the next glide starts from the shaken position.
    const float fraction = std::clamp(deltaTime * speed, 0.0F, 1.0F);
    Owner().SetPosition(rt::Lerp(Owner().Position(), goal, fraction) + shake);
}

void GameCamera::UpdateShake(float deltaTime) {
    if (totalShake <= 0 || !PresentationSettings::ScreenShake()) {
        totalShake = 0;
        shake = {};
        return;
    }
    rt::CosmeticRandom& random = GetRuntime().Random();
    shake = {random.Range(-totalShake, totalShake), random.Range(-totalShake, totalShake), 0};
    // Floored at 0, so that a long frame's overshoot cannot swallow the next request.
    totalShake = std::max(0.0F, totalShake - kShakeDecayPerSecond * deltaTime);
}

} // namespace brixelo
