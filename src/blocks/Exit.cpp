/*
 * Keeps the exit closed until it is told to open, and reports the player's entry to the play rules
 * only after that. Each load announces the exit to the rules and puts it back to closed. The
 * tweens and timers started by opening and entering outlive those calls, so loading settles them
 * first.
 */
#include "blocks/Exit.h"

#include "blocks/PlayEvents.h"
#include "presentation/SoundManager.h"
#include "runtime/GameObject.h"
#include "runtime/Runtime.h"
#include "runtime/SpriteRenderer.h"

namespace brixelo {

namespace {
constexpr float kOpenSoundDelay = 0.1F;
constexpr float kArrowFade = 0.5F;
} // namespace

void Exit::OnLoad(int /*newVariant*/) {
    if (arrow != nullptr) arrow->Owner().SetActive(false);
    PlayEvents::SpawnedExit(*this);
    isOpen = false;
    SpriteRenderer().SetSprite(closed);
    punchScaleTweener.Complete();
    arrowTween.Complete();
    // A timer left from the previous use could play the opening sound on a closed exit or hide a
    // newly shown arrow.
    openSoundTimer.Cancel();
    arrowHideTimer.Cancel();
    if (arrow != nullptr) arrow->SetColor(rt::Color::White());
}

void Exit::SetOpen(bool state) {
    // Opening is one-way: false is ignored, and only OnLoad closes the exit again.
    if (isOpen || !state) return;
    SpriteRenderer().SetSprite(open);
    isOpen = true;
    if (punchScaleTweener.IsActive())
        punchScaleTweener.Restart();
    else
        punchScaleTweener =
            GetRuntime().Tweens().PunchScale(Picture(), {1.05F, 1.05F, 1.05F}, 0.2F, 10, 1).SetKept();
    openSoundTimer = GetRuntime().GetStreams().After(kOpenSoundDelay, [this] {
        SoundManager::PlaySound(openSound, {1, 1}, "FX");
    });
    ShowArrow();
}

void Exit::ShowArrow() {
    if (arrow == nullptr) return;
    rt::GameObject& arrowObject = arrow->Owner();
    arrowObject.SetActive(true);
    if (arrowTween.IsActive()) {
        arrowTween.Restart();
        return;
    }
    const float to = arrowObject.LocalPosition().y - 0.2F;
    arrowTween =
        GetRuntime().Tweens().LocalMoveX(arrowObject, to, 0.5F).SetLoops(-1, rt::LoopType::Yoyo).SetKept();
}

bool Exit::OnInteract(rt::Vec2 /*from*/) {
    if (!isOpen) return true;
    PlayEvents::EnterExit();
    if (arrow != nullptr) {
        GetRuntime().Tweens().Fade(*arrow, 0, kArrowFade);
        // The delay equals the fade time, so the arrow is switched off when its fade is due to
        // end.
        arrowHideTimer =
            GetRuntime().GetStreams().After(kArrowFade, [this] { arrow->Owner().SetActive(false); });
    }
    return true;
}

} // namespace brixelo
