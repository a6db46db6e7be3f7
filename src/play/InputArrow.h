// The on-screen arrow that shows the swipe: it turns towards the request's direction, slides out and
// fades in with the swipe's percentage, and hides when the request is zero.
#pragma once

#include "engine/IInputListener.h"
#include "runtime/Component.h"
#include "runtime/Handle.h"

namespace brixelo {

namespace rt {
class SpriteRenderer;
}

class InputArrow : public rt::Component, public IInputListener {
public:
    // The arrow picture, a child of this object.
    void SetSpriteRenderer(rt::SpriteRenderer* renderer);
    // Whether the arrow shows the finger's own direction instead of the four-way one.
    void SetDisplayRawDirection(bool value) { displayRawDirection = value; }

    void OnMove(rt::Vec2 direction, rt::Vec2 rawDirection, float percentage) override;
    void Configure(rt::Vec2 direction, float distance);

private:
    rt::Handle<rt::SpriteRenderer> spriteRenderer;
    bool displayRawDirection = false;
};

} // namespace brixelo
