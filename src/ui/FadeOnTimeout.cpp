/*
 * Reacts to the focus manager's timeout event while enabled: true starts the fade and the
 * switch-off timer, false cancels the timer and restores the target.
 */
#include "ui/FadeOnTimeout.h"

#include "runtime/Runtime.h"
#include "runtime/SpriteRenderer.h"
#include "runtime/TextLabel.h"
#include "runtime/TweenManager.h"
#include "ui/ButtonInputManager.h"

namespace brixelo {

template <class Target>
void FadeOnTimeout<Target>::OnEnable() {
    listening = ButtonInputManager::OnInputTimeout.Add([this](bool timedOut) { OnTimeout(timedOut); });
}

template <class Target>
void FadeOnTimeout<Target>::OnDisable() {
    listening.Cancel();
}

template <class Target>
void FadeOnTimeout<Target>::OnTimeout(bool timedOut) {
    if (!target) return;
    // After a fade the kept tween is still active, so a target switched off by the timer passes
    // this check and can come back.
    if (keepsHidden && !fadeTween.IsActive() && !target->Enabled()) return;
    if (timedOut) {
        if (fadeTween.IsActive())
            fadeTween.Restart();
        else
            fadeTween = GetRuntime().Tweens().Fade(*target, 0, kFadeSeconds).SetKept();
        disableTimer = GetRuntime().GetStreams().After(kDisableSeconds, [this] {
            if (target) target->SetEnabled(false);
        });
        return;
    }
    // Cancelled first, or a touch during the fade would still be followed by the switch-off.
    disableTimer.Cancel();
    if (fadeTween.IsActive()) {
        fadeTween.Complete();
        fadeTween.Rewind();
    }
    target->SetEnabled(true);
}

// The member definitions live in this source file, so each further target type needs its own line
// here to link.
template class FadeOnTimeout<rt::SpriteRenderer>;
template class FadeOnTimeout<rt::TextLabel>;

} // namespace brixelo
