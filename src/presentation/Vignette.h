// The darkened-edges picture over the play view, shown while the vignette setting is on.
#pragma once

#include "runtime/Component.h"
#include "runtime/SingleInstance.h"

namespace brixelo {

namespace rt {
class SpriteRenderer;
}

class Vignette : public rt::Component {
public:
    // Above everything in the play view but the screen fader's covers.
    static constexpr int kSortingOrder = 382;

    static Vignette* Instance() { return instance.Get(); }
    // Shows or hides the current vignette according to the setting; the options call it on every change.
    static void UpdateState();

    // The picture: the scene's, else the first one on this object.
    rt::SpriteRenderer* spriteRenderer = nullptr;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    static inline rt::SingleInstance<Vignette> instance{rt::InstanceRule::PerScene};
};

} // namespace brixelo
