/*
 * Subscribes to the audio model's voice-started event and copies each voice's details into a list,
 * which StartedInFrame filters by frame number.
 */
#include "platform/headless/HeadlessAudioRecorder.h"

namespace brixelo::platform {

HeadlessAudioRecorder::HeadlessAudioRecorder(rt::Audio& audio)
    : subscription_(audio.OnVoiceStarted([this](const rt::AudioVoice& voice) {
          // The clip's name is read without a test, so a started voice must have a clip.
          started_.push_back({voice.clip->name, voice.group != nullptr ? voice.group->name : "", voice.pitch,
                              voice.volume, voice.loop, voice.frame});
      })) {
}

std::vector<RecordedSound> HeadlessAudioRecorder::StartedInFrame(int64_t frame) const {
    std::vector<RecordedSound> inFrame;
    for (const RecordedSound& sound : started_)
        if (sound.frame == frame) inFrame.push_back(sound);
    return inFrame;
}

} // namespace brixelo::platform
