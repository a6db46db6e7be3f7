#include "blocks/Lock.h"

#include "blocks/PlayEvents.h"
#include "presentation/SoundManager.h"
#include "runtime/GameObject.h"
#include "runtime/Runtime.h"
#include "runtime/SpriteRenderer.h"

namespace brixelo {

void Lock::OnLoad(int /*newVariant*/) {
    unlocked = false;
    SpriteRenderer().SetColor(rt::Color::White());
}

bool Lock::OnInteract(rt::Vec2 /*from*/) {
    if (!PlayEvents::HasKey()) {
        Refuse();
        return false;
    }
    if (unlocked) return true;
    Open();
    // The player stays in front on the step that opens the lock.
    return false;
}

void Lock::Refuse() {
    shakeTween.Complete();
    shakeTween = GetRuntime().Tweens().ShakeRotation(Picture(), 0.5F, 45, 10, 90, true);
    SoundManager::PlaySound(lockedSound, {1, 1}, "FX");
}

void Lock::Open() {
    SoundManager::PlaySound(unlockSound, {1, 1}, "FX");
    rt::TweenManager& tweens = GetRuntime().Tweens();
    tweens.PunchScale(Picture(), {1, 1, 1}, 0.15F, 10, 1);
    tweens.ShakeRotation(Picture(), 0.15F, 45, 10, 90, true);
    tweens.Fade(SpriteRenderer(), 0, 0.15F);
    // A routine, so that a lock recycled by the pool in the meantime is not switched off.
    StartRoutine(LeaveAfterOpening());
    PlayEvents::RemoveKey();
    unlocked = true;
}

rt::Routine Lock::LeaveAfterOpening() {
    co_await rt::WaitSeconds{kOpenDelay};
    Owner().SetActive(false);
}

} // namespace brixelo
