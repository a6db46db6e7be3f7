// One-shot sounds on the named mixer groups ("FX", "FX Minimal", "UI"). Callers use the static
// operation, which acts on the scene's current manager and does nothing when there is none.
#pragma once

#include "runtime/Component.h"
#include "runtime/Math.h"

#include <string>

namespace brixelo {

namespace rt {
struct AudioClip;
}

class SoundManager : public rt::Component {
public:
    static SoundManager* Instance() { return instance; }

    // `pitch` is the (lowest, highest) range the pitch is drawn from; a missing clip is skipped.
    static void PlaySound(const rt::AudioClip* clip, rt::Vec2 pitch, const std::string& group);

protected:
    void OnCreate() override;
    void OnDestroy() override;

    virtual void Play(const rt::AudioClip& /*clip*/, rt::Vec2 /*pitch*/, const std::string& /*group*/) {}

private:
    static SoundManager* instance;
};

} // namespace brixelo
