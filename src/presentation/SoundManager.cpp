#include "presentation/SoundManager.h"

#include "runtime/AudioSource.h"
#include "runtime/GameObject.h"
#include "runtime/Runtime.h"

namespace brixelo {

SoundManager* SoundManager::instance = nullptr;

void SoundManager::PlaySound(const rt::AudioClip* clip, rt::Vec2 pitch, const std::string& group) {
    if (instance == nullptr || clip == nullptr) return;
    instance->Play(*clip, pitch, group);
}

void SoundManager::Play(const rt::AudioClip& clip, rt::Vec2 pitch, const std::string& group) {
    GroupSource& entry = SourceFor(group);
    const int64_t frame = GetRuntime().Time().FrameCount();
    // The first request of a frame wins: nine exploding cells make one explosion sound.
    if (entry.lastStartFrame == frame) return;
    entry.lastStartFrame = frame;
    entry.source->SetPitch(GetRuntime().Random().Range(pitch.x, pitch.y));
    entry.source->PlayOneShot(&clip);
}

SoundManager::GroupSource& SoundManager::SourceFor(const std::string& group) {
    auto it = audioSources.find(group);
    if (it != audioSources.end()) return it->second;
    auto& source = Owner().AddComponent<rt::AudioSource>();
    source.SetOutput(GetRuntime().GetAudio().Mixer().FindGroup(group));
    return audioSources.emplace(group, GroupSource{&source, -1}).first->second;
}

void SoundManager::OnCreate() {
    ReplaceInstance();
}

void SoundManager::ReplaceInstance() {
    if (instance != nullptr && instance != this) {
        // The older manager's object goes, unless it also carries this one.
        if (&instance->Owner() == &Owner())
            instance->Destroy();
        else
            instance->Owner().Destroy();
    }
    instance = this;
}

void SoundManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

} // namespace brixelo
