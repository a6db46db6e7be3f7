// The headless sound device: plays nothing, records every voice that starts, so tests can assert
// what would have been heard.
#pragma once

#include "runtime/Audio.h"

#include <cstdint>
#include <string>
#include <vector>

namespace brixelo::platform {

struct RecordedSound {
    std::string clip;
    std::string group; // "" when the source has no output group
    float pitch = 1;
    float volume = 1;
    bool loop = false;
    int64_t frame = 0;
};

class HeadlessAudioRecorder {
public:
    explicit HeadlessAudioRecorder(rt::Audio& audio);

    const std::vector<RecordedSound>& Started() const { return started_; }
    // The sounds started in one rendered frame.
    std::vector<RecordedSound> StartedInFrame(int64_t frame) const;
    void Clear() { started_.clear(); }

private:
    std::vector<RecordedSound> started_;
    rt::Subscription subscription_;
};

} // namespace brixelo::platform
