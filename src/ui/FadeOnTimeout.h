// What the two faders share: while enabled, a quiet spell without touches (the focus manager's input
// timeout) fades the picture or label out in 1 s and switches it off 1 s later; the next touch
// switches it on again at full alpha at once. The fade is one kept tween, reused.
#pragma once

#include "runtime/Component.h"
#include "runtime/Handle.h"
#include "runtime/Subscription.h"
#include "runtime/TweenHandle.h"

namespace brixelo {

template <class Target>
class FadeOnTimeout : public rt::Component {
public:
    static constexpr float kFadeSeconds = 1;
    static constexpr float kDisableSeconds = 1;

    // `keepHidden`: a target switched off by the scene, before any fade, stays off.
    FadeOnTimeout(Target& faded, bool keepHidden) : target(rt::HandleOf(faded)), keepsHidden(keepHidden) {}

    void OnTimeout(bool timedOut);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    rt::Handle<Target> target;
    bool keepsHidden;
    rt::TweenHandle fadeTween;
    rt::Subscription disableTimer;
    rt::Subscription listening;
};

} // namespace brixelo
