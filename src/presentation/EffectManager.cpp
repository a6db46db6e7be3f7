#include "presentation/EffectManager.h"

namespace brixelo {

EffectManager* EffectManager::instance = nullptr;

void EffectManager::DisplayExplosion(rt::Vec2 position) {
    if (instance != nullptr) instance->ShowExplosion(position);
}

void EffectManager::DisplayBlink(rt::Vec2 position) {
    if (instance != nullptr) instance->ShowBlink(position);
}

void EffectManager::DisplayWarpEffect(rt::Vec2 position) {
    if (instance != nullptr) instance->ShowWarpEffect(position);
}

void EffectManager::OnCreate() {
    instance = this;
}

void EffectManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

} // namespace brixelo
