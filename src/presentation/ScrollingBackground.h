// A tiled background that slides by `direction` in `duration` seconds, jumps back and slides again,
// endlessly; each finished pass is announced (falling objects spawn on it). Its tiles cover two and a
// half times the visible world, re-measured whenever the screen changes size.
#pragma once

#include "runtime/Component.h"
#include "runtime/Handle.h"
#include "runtime/Math.h"
#include "runtime/Subscription.h"

namespace brixelo {

namespace rt {
class SpriteRenderer;
}

class ScrollingBackground : public rt::Component {
public:
    static constexpr float kDepth = 135;
    static constexpr float kCoverage = 2.5F;

    // `tiles` (may be null) is the tiled picture that is kept covering the view; a `passSeconds` of 0
    // counts as 1.
    ScrollingBackground(rt::Vec2 passDirection, float passSeconds, rt::SpriteRenderer* tiles);

    // Announced at the end of every pass.
    rt::CallbackList<> OnScrollDone;

    float Elapsed() const { return t; }
    void UpdateSize();

protected:
    void OnCreate() override;

private:
    void OnUpdate();

    rt::Vec2 direction;
    float duration = 1;
    rt::Handle<rt::SpriteRenderer> spriteRenderer;
    float t = 0;
};

} // namespace brixelo
