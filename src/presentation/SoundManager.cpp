#include "presentation/SoundManager.h"

#include "runtime/GameObject.h"

namespace brixelo {

SoundManager* SoundManager::instance = nullptr;

void SoundManager::PlaySound(const rt::AudioClip* clip, rt::Vec2 pitch, const std::string& group) {
    if (instance == nullptr || clip == nullptr) return;
    instance->Play(*clip, pitch, group);
}

void SoundManager::OnCreate() {
    if (instance != nullptr && instance != this) instance->Owner().Destroy();
    instance = this;
}

void SoundManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

} // namespace brixelo
