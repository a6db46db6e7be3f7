/*
 * Static calls reach the claimed instance and do their work there. Effects go through SourceFor,
 * which finds or makes the source of a group, while music has its own source from MusicSource,
 * whose volume stays apart from the global one set on the mixer. OnCreate must run first, because
 * sources are routed through the mixer it fetches; OnStart then applies the stored volumes.
 * StartPlaylist plays one track and schedules NextTrack, which OnDestroy cancels.
 */
#include "presentation/SoundManager.h"

#include "presentation/PresentationSettings.h"
#include "runtime/AudioSource.h"
#include "runtime/GameObject.h"
#include "runtime/Runtime.h"

#include <algorithm>
#include <cmath>

namespace brixelo {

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

// The returned reference stays valid while other groups are added, since map entries do not move.
// The component belongs to the owner object; the map only points at it.
SoundManager::GroupSource& SoundManager::SourceFor(const std::string& group) {
    auto it = audioSources.find(group);
    if (it != audioSources.end()) return it->second;
    auto& source = Owner().AddComponent<rt::AudioSource>();
    source.SetOutput(audioMixer->FindGroup(group));
    // The frame starts at -1, which matches no frame counted from 0, so a new group's first sound
    // is not dropped.
    return audioSources.emplace(group, GroupSource{&source, -1}).first->second;
}

void SoundManager::SetVolume(const std::string& group, float amount) {
    // A group that has not played yet gets its source here, so the volume is already in place for
    // its first sound.
    if (instance != nullptr) instance->SourceFor(group).source->SetVolume(amount);
}

float SoundManager::ToDecibels(float amount) {
    // 1 gives 0 dB, 0.1 gives -20 dB and 0 is raised to 0.0001, giving -80 dB; unclamped, the
    // logarithm of 0 would be minus infinity.
    return 20.0F * std::log10(std::clamp(amount, kMinVolume, 1.0F));
}

void SoundManager::ApplyVolume(std::string_view parameter, float amount) {
    if (instance != nullptr) instance->audioMixer->SetFloat(parameter, ToDecibels(amount));
}

void SoundManager::SetGlobalMusicVolume(float amount) {
    ApplyVolume(rt::mixer::kMusicVolume, amount);
    // Stored even without a manager, so the next one picks it up in OnStart. The clamp matches
    // ToDecibels: 0 is stored as 0.0001.
    PresentationSettings::StoreMusicVolume(std::clamp(amount, kMinVolume, 1.0F));
}

void SoundManager::SetGlobalSFXVolume(float amount) {
    ApplyVolume(rt::mixer::kSoundEffectsVolume, amount);
    PresentationSettings::StoreSfxVolume(std::clamp(amount, kMinVolume, 1.0F));
}

rt::AudioSource* SoundManager::MusicSource() {
    if (musicSource != nullptr) return musicSource;
    musicSource = &Owner().AddComponent<rt::AudioSource>();
    musicSource->SetOutput(audioMixer->FindGroup(rt::mixer::kMusic));
    musicSource->SetVolume(kMusicSourceVolume);
    return musicSource;
}

void SoundManager::PlayMusic(const Playlist& clips, bool randomizeID) {
    // Playlists compare by clip pointers and their order, so the same clips reordered start
    // afresh. An empty list leaves the current music running.
    if (instance == nullptr || clips.empty() || clips == instance->musicClips) return;
    instance->StartPlaylist(clips, randomizeID);
}

void SoundManager::StartPlaylist(const Playlist& clips, bool randomizeID) {
    musicClips = clips;
    const int count = static_cast<int>(musicClips.size());
    // PlayMusic has ruled out an empty list, so index 0 exists. The drawn number is used directly
    // as an index and has to stay below count.
    musicClipID = randomizeID ? GetRuntime().Random().Range(0, count) : 0;
    const rt::AudioClip* clip = musicClips[static_cast<size_t>(musicClipID)];
    rt::AudioSource& source = *MusicSource();
    source.SetClip(clip);
    source.SetLoop(true);
    // Only the first track hands over; the one after it then loops for good.
    const float length = clip != nullptr ? static_cast<float>(clip->LengthSeconds()) : 0.0F;
    MusicQueue = GetRuntime().GetStreams().After(
        length, [this] { NextTrack(); }, true);
    source.Play();
}

void SoundManager::NextTrack() {
    // Wraps at the end: with three tracks, 2 becomes 0, and a single track follows itself. The
    // loop flag set in StartPlaylist still holds for this clip.
    musicClipID = (musicClipID + 1) % static_cast<int>(musicClips.size());
    rt::AudioSource& source = *MusicSource();
    source.SetClip(musicClips[static_cast<size_t>(musicClipID)]);
    source.Play();
}

void SoundManager::OnCreate() {
    instance.Claim(*this);
    audioMixer = &GetRuntime().GetAudio().Mixer();
}

void SoundManager::OnStart() {
    // ApplyVolume is used directly, so the settings just read are not written back.
    ApplyVolume(rt::mixer::kMusicVolume, PresentationSettings::MusicVolume());
    ApplyVolume(rt::mixer::kSoundEffectsVolume, PresentationSettings::SfxVolume());
    MusicSource();
}

void SoundManager::OnDestroy() {
    // The pending callback captures this, so it must not outlive the component.
    MusicQueue.Cancel();
    instance.Release(*this);
}

} // namespace brixelo
