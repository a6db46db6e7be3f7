#include "runtime/TweenManager.h"

namespace brixelo::rt {

enum class TweenManager::Kind : uint8_t { Float };

struct TweenManager::Slot {
    uint32_t generation = 0;
};

TweenManager::TweenManager() = default;

TweenManager::~TweenManager() {
    alive_->alive = false;
}

size_t TweenManager::PoolSize() const {
    return slots_.size();
}

size_t TweenManager::ActiveCount() const {
    return slots_.size() - freeSlots_.size();
}

void TweenManager::Update(float /*deltaTime*/, float /*unscaledDeltaTime*/) {
}

} // namespace brixelo::rt
