/*
 * Sets a pooled pickup up as a diamond or a key, drops it each update when it has gravity, and
 * reports its collection to the play rules. Collecting removes the block from the grid at once
 * while the growing, fading picture plays on. Loading must therefore undo that animation before
 * the block is used again.
 */
#include "blocks/Diamond.h"

#include "blocks/PlayEvents.h"
#include "engine/BlockManager.h"
#include "presentation/EffectManager.h"
#include "presentation/SoundManager.h"
#include "runtime/GameObject.h"
#include "runtime/Runtime.h"
#include "runtime/SpriteRenderer.h"

namespace brixelo {

void Diamond::OnLoad(int newVariant) {
    if (newVariant == 0) {
        SpriteRenderer().SetSprite(diamondSprite);
        hasGravity = true;
    } else if (newVariant == 1) {
        SpriteRenderer().SetSprite(keySprite);
        hasGravity = false;
    }
    // Undo a previous collection when the pool hands this block out again.
    collectScale.Kill();
    collectFade.Kill();
    // Collecting drives the scale to 2.5 and the alpha to 0. The tweens are killed first because
    // one still running would overwrite these resets.
    Picture().SetLocalScale(rt::Vec3::One());
    SpriteRenderer().SetColor(rt::Color::White());
    colorTween.Restart();
}

void Diamond::OnStart() {
    if (colorTween.IsActive()) return;
    colorTween = GetRuntime()
                     .Tweens()
                     .ColorTo(SpriteRenderer(), {0.85F, 0.85F, 0.85F, 1}, 0.5F)
                     .SetEase(rt::Ease::Linear)
                     .SetLoops(-1, rt::LoopType::Yoyo)
                     .SetKept();
}

void Diamond::OnUpdateBlock() {
    if (hasGravity) Move({0, -1}, rt::Ease::Linear);
}

bool Diamond::OnInteract(rt::Vec2 /*from*/) {
    colorTween.Complete();
    collectScale = GetRuntime().Tweens().Scale(Picture(), 2.5F, 0.1F);
    collectFade = GetRuntime().Tweens().Fade(SpriteRenderer(), 0, 0.1F).SetEase(rt::Ease::OutSine);
    EffectManager::DisplayBlink(Pos());
    // Not disabled: the block stays on screen while it fades, it is simply no longer in the grid.
    BlockManager::Remove(Pos());
    const rt::AudioClip* clip = nullptr;
    if (variant == 1) {
        PlayEvents::GiveKey();
        clip = obtainKey;
    } else if (variant == 0) {
        PlayEvents::CollectDiamond();
        clip = obtainDiamond;
    } else {
        // Any other variant is still taken off the grid and entered, but gives nothing and plays
        // no sound.
        return true;
    }
    SoundManager::PlaySound(clip, {1, 1}, "FX");
    return true;
}

} // namespace brixelo
