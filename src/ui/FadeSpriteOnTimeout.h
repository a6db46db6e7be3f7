// A picture that fades away while the player is idle and comes back on the next touch; one hidden by
// the scene stays hidden.
#pragma once

#include "runtime/SpriteRenderer.h"
#include "ui/FadeOnTimeout.h"

namespace brixelo {

class FadeSpriteOnTimeout : public FadeOnTimeout<rt::SpriteRenderer> {
public:
    explicit FadeSpriteOnTimeout(rt::SpriteRenderer& spriteRenderer) : FadeOnTimeout(spriteRenderer, true) {}
};

} // namespace brixelo
