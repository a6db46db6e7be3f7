#include "presentation/GameCamera.h"

#include <algorithm>

namespace brixelo {

GameCamera* GameCamera::instance = nullptr;

void GameCamera::ShakeHard() {
    AddShake(0.3F);
}

void GameCamera::ShakeLow() {
    AddShake(0.1F);
}

void GameCamera::ShakeMinimal() {
    AddShake(0.05F);
}

void GameCamera::AddShake(float amount) {
    if (instance == nullptr) return;
    instance->totalShake = std::clamp(instance->totalShake + amount, 0.0F, kMaxShake);
}

void GameCamera::OnCreate() {
    instance = this;
}

void GameCamera::OnDestroy() {
    if (instance == this) instance = nullptr;
}

} // namespace brixelo
