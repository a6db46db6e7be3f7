// One-shot sounds on the named mixer groups ("FX", "FX Minimal", "UI"), the global music and effect
// volumes, and the music playlist on the "Music" group. One audio source per group, created on first
// use, and at most one sound started per group in a rendered frame. Callers use the static operations,
// which act on the scene's current manager and do nothing when there is none.
#pragma once

#include "runtime/AudioClip.h"
#include "runtime/Component.h"
#include "runtime/Math.h"
#include "runtime/SingleInstance.h"
#include "runtime/Subscription.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace brixelo {

namespace rt {
class AudioMixer;
class AudioSource;
} // namespace rt

class SoundManager : public rt::Component {
public:
    using Playlist = std::vector<const rt::AudioClip*>;

    static constexpr float kMusicSourceVolume = 0.1F;
    // The quietest volume: 20·log10 of it is the mixer's floor of −80 dB.
    static constexpr float kMinVolume = 0.0001F;

    static SoundManager* Instance() { return instance.Get(); }

    // `pitch` is the (lowest, highest) range the pitch is drawn from; a missing clip is skipped.
    static void PlaySound(const rt::AudioClip* clip, rt::Vec2 pitch, const std::string& group);
    // Plays `clips` from the first track, or a random one; the playlist already playing carries on.
    static void PlayMusic(const Playlist& clips, bool randomizeID);
    // `amount` in 0 to 1; also stored as the player's setting.
    static void SetGlobalMusicVolume(float amount);
    static void SetGlobalSFXVolume(float amount);
    // The volume of one group's source (0 to 1).
    static void SetVolume(const std::string& group, float amount);

    // The decibels a volume of `amount` sets: 20·log10 of it clamped to [kMinVolume, 1].
    static float ToDecibels(float amount);

    const Playlist& MusicClips() const { return musicClips; }
    int MusicClipID() const { return musicClipID; }
    rt::AudioSource* MusicSource();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    struct GroupSource {
        rt::AudioSource* source = nullptr;
        int64_t lastStartFrame = -1; // the rendered frame it last started a sound in
    };

    void Play(const rt::AudioClip& clip, rt::Vec2 pitch, const std::string& group);
    GroupSource& SourceFor(const std::string& group);
    void StartPlaylist(const Playlist& clips, bool randomizeID);
    void NextTrack();
    static void ApplyVolume(std::string_view parameter, float amount);

    static inline rt::SingleInstance<SoundManager> instance{rt::InstanceRule::PerScene};
    rt::AudioMixer* audioMixer = nullptr;
    std::map<std::string, GroupSource, std::less<>> audioSources;
    rt::AudioSource* musicSource = nullptr;
    Playlist musicClips;
    int musicClipID = 0;
    rt::Subscription MusicQueue;
};

} // namespace brixelo
