// The game's own small mixer on the SDL audio device: clips from WAV resources converted to the
// device's float format, and every frame the audio model's playing voices handed to the device's
// callback, which mixes them with their pitch and group volumes. Without an audio device the clips
// still load (the model needs their lengths) and nothing is heard.
#pragma once

#include "platform/sdl/VoiceMixer.h"
#include "runtime/Audio.h"
#include "runtime/PlatformServices.h"

#include <SDL.h>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brixelo::platform {

class AudioDevice {
public:
    static constexpr int kPreferredRate = 48000;
    static constexpr int kPreferredChannels = 2;
    static constexpr int kBufferFrames = 1024;

    // Opens the default output when `withDevice` and the audio subsystem can give one.
    AudioDevice(const rt::PackedResources& resources, bool withDevice);
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    ~AudioDevice();

    bool HasDevice() const { return device_ != 0; }
    // Where clips are looked for, in this order: "<folder><name>.wav".
    static constexpr const char* kClipFolders[] = {"Sounds/", "Music/", ""};

    // The WAV resource of the clip `name`; none when it is missing or unreadable.
    std::optional<rt::AudioClip> LoadClip(const std::string& name);
    // Hands the model's voices and volumes to the device; call once per frame.
    void Sync(const rt::Audio& audio);

private:
    static void SDLCALL Callback(void* self, Uint8* stream, int length);
    std::shared_ptr<const ClipSamples> SamplesOf(const rt::AudioClip& clip);
    std::shared_ptr<const ClipSamples> Convert(const SDL_AudioSpec& wavFormat, const Uint8* data,
                                               Uint32 length, const std::string& name) const;

    // A game-made clip whose samples live in the model, copied once for the device.
    struct Copied {
        const float* origin = nullptr;
        size_t size = 0;
        std::shared_ptr<const ClipSamples> samples;
    };

    const rt::PackedResources& resources_;
    SDL_AudioDeviceID device_ = 0;
    int rate_ = kPreferredRate;
    int channels_ = kPreferredChannels;
    std::map<std::string, std::shared_ptr<const ClipSamples>> loaded_;
    std::map<const rt::AudioClip*, Copied> copied_;
    std::vector<MixVoice> playing_; // read by the callback, changed only under the device lock
    std::vector<MixVoice> incoming_;
};

} // namespace brixelo::platform
