// One-shot sounds on the named mixer groups ("FX", "FX Minimal", "UI"): one audio source per group,
// created on first use, and at most one sound started per group in a rendered frame. Callers use the
// static operation, which acts on the scene's current manager and does nothing when there is none.
#pragma once

#include "runtime/AudioClip.h"
#include "runtime/Component.h"
#include "runtime/Math.h"

#include <cstdint>
#include <map>
#include <string>

namespace brixelo {

namespace rt {
class AudioSource;
}

class SoundManager : public rt::Component {
public:
    static SoundManager* Instance() { return instance; }

    // `pitch` is the (lowest, highest) range the pitch is drawn from; a missing clip is skipped.
    static void PlaySound(const rt::AudioClip* clip, rt::Vec2 pitch, const std::string& group);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    struct GroupSource {
        rt::AudioSource* source = nullptr;
        int64_t lastStartFrame = -1;
    };

    void ReplaceInstance();
    void Play(const rt::AudioClip& clip, rt::Vec2 pitch, const std::string& group);
    GroupSource& SourceFor(const std::string& group);

    static SoundManager* instance;
    std::map<std::string, GroupSource, std::less<>> audioSources;
};

} // namespace brixelo
