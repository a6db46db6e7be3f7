/*
 * Turns WAV resources into float samples at the output's rate and channel count, and keeps the
 * audio callback supplied with voices. LoadClip converts a clip and caches its samples by name;
 * Sync matches the model's voices to samples, builds the next list outside the lock and swaps it
 * in under it. The callback mixes from that list on SDL's audio thread. The constructor settles
 * the rate and channels before a clip can load, since conversion aims at them.
 */
#include "platform/sdl/AudioDevice.h"

#include "runtime/Log.h"

#include <algorithm>
#include <cstring>
#include <fmt/core.h>

namespace brixelo::platform {

AudioDevice::AudioDevice(const rt::PackedResources& resources, bool withDevice) : resources_(resources) {
    // device_ stays 0 on each early return, which Sync, Convert and the destructor take to mean no
    // output.
    if (!withDevice) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        rt::Log::Warning(fmt::format("No audio: {}", SDL_GetError()));
        return;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = kPreferredRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = kPreferredChannels;
    wanted.samples = kBufferFrames;
    wanted.callback = &AudioDevice::Callback;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // Rate and channels may differ from the request but the format may not, so the callback can
    // treat the stream as floats.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained,
                                  SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device_ == 0) {
        rt::Log::Warning(fmt::format("No audio device: {}", SDL_GetError()));
        // Balances the init above here, because the destructor does nothing when device_ is 0.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // The device opens paused, so these are in place before the callback first reads them.
    rate_ = obtained.freq;
    channels_ = obtained.channels;
    SDL_PauseAudioDevice(device_, 0);
}

AudioDevice::~AudioDevice() {
    if (device_ == 0) return;
    // Closing ends the callback before the members it reads are destroyed.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SDLCALL AudioDevice::Callback(void* self, Uint8* stream, int length) {
    auto& device = *static_cast<AudioDevice*>(self);
    // The length counts bytes: 1024 stereo frames arrive as 8192 bytes and make 2048 floats.
    const std::span<float> out(reinterpret_cast<float*>(stream), static_cast<size_t>(length) / sizeof(float));
    std::fill(out.begin(), out.end(), 0.0F);
    // SDL holds the device lock during the callback, so Sync cannot swap playing_ midway.
    VoiceMixer::Mix(device.playing_, out, device.channels_, device.rate_);
}

std::optional<rt::AudioClip> AudioDevice::LoadClip(const std::string& name) {
    std::optional<std::vector<uint8_t>> bytes;
    for (const char* folder : kClipFolders)
        if (!bytes) bytes = resources_.Bytes(folder + name + ".wav");
    if (!bytes) return std::nullopt;
    SDL_AudioSpec wavFormat{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    // The 1 makes SDL close the stream, on failure too. The stream only refers to the bytes, which
    // therefore have to outlive this call.
    if (SDL_LoadWAV_RW(stream, 1, &wavFormat, &data, &length) == nullptr) {
        rt::Log::Warning(fmt::format("Could not read the sound {}: {}", name, SDL_GetError()));
        return std::nullopt;
    }
    auto samples = Convert(wavFormat, data, length, name);
    SDL_FreeWAV(data);
    if (!samples) return std::nullopt;
    // Loading a name again replaces the cached samples; voices already playing share ownership of
    // the old ones and keep them alive.
    loaded_[name] = samples;
    // The model keeps the format and length; the samples stay with the device.
    return rt::AudioClip{name, samples->sampleRate, samples->channels, samples->Frames(), {}};
}

std::shared_ptr<const ClipSamples> AudioDevice::Convert(const SDL_AudioSpec& wavFormat, const Uint8* data,
                                                        Uint32 length, const std::string& name) const {
    // Without a device the clip keeps its own rate and channels.
    const int rate = device_ != 0 ? rate_ : wavFormat.freq;
    const int channels = device_ != 0 ? channels_ : wavFormat.channels;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_F32SYS,
                          static_cast<Uint8>(channels), rate) < 0) {
        rt::Log::Warning(fmt::format("Could not convert the sound {}: {}", name, SDL_GetError()));
        return nullptr;
    }
    // SDL converts in place, so the buffer needs room for the largest size on the way, which is
    // the length times len_mult.
    std::vector<Uint8> buffer(static_cast<size_t>(length) * static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(buffer.data(), data, length);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed != 0 && SDL_ConvertAudio(&cvt) != 0) {
        rt::Log::Warning(fmt::format("Could not convert the sound {}: {}", name, SDL_GetError()));
        return nullptr;
    }
    // len_cvt is filled in by the conversion; when none was needed, the original length holds.
    const size_t bytes = cvt.needed != 0 ? static_cast<size_t>(cvt.len_cvt) : length;
    auto samples = std::make_shared<ClipSamples>();
    samples->sampleRate = rate;
    samples->channels = channels;
    samples->samples.resize(bytes / sizeof(float));
    std::memcpy(samples->samples.data(), buffer.data(), samples->samples.size() * sizeof(float));
    return samples;
}

std::shared_ptr<const ClipSamples> AudioDevice::SamplesOf(const rt::AudioClip& clip) {
    // Clips from LoadClip carry no samples and are found by name. One that was never loaded gives
    // null, and Sync leaves its voice out.
    if (clip.samples.empty()) {
        const auto found = loaded_.find(clip.name);
        return found != loaded_.end() ? found->second : nullptr;
    }
    Copied& copy = copied_[&clip];
    // A new copy is made when the clip's data has moved or changed length, so an unchanged clip is
    // not copied every frame.
    if (copy.origin != clip.samples.data() || copy.size != clip.samples.size()) {
        auto samples = std::make_shared<ClipSamples>();
        samples->sampleRate = clip.sampleRate;
        samples->channels = std::max(1, clip.channels);
        samples->samples = clip.samples;
        copy = {clip.samples.data(), clip.samples.size(), std::move(samples)};
    }
    return copy.samples;
}

void AudioDevice::Sync(const rt::Audio& audio) {
    if (device_ == 0) return;
    incoming_.clear();
    for (const rt::AudioVoice& voice : audio.Voices()) {
        if (voice.clip == nullptr) continue;
        auto samples = SamplesOf(*voice.clip);
        if (!samples) continue;
        // Position 0 and not finished are right for a new voice; those already playing are
        // corrected below.
        incoming_.push_back({voice.id, std::move(samples), 0, voice.pitch,
                             VoiceMixer::VoiceGain(voice, audio.Mixer()), voice.loop, false});
    }
    SDL_LockAudioDevice(device_);
    // Voices already playing keep their place in the clip.
    for (MixVoice& voice : incoming_) {
        const auto old = std::ranges::find(playing_, voice.id, &MixVoice::id);
        if (old == playing_.end()) continue;
        voice.position = old->position;
        // Without this, a finished voice that the model still lists would sound again.
        voice.finished = old->finished;
    }
    // A swap keeps the lock short. The old list ends up in incoming_ and is released by the next
    // Sync, not on the audio thread.
    playing_.swap(incoming_);
    SDL_UnlockAudioDevice(device_);
}

} // namespace brixelo::platform
