// Short frame-by-frame effects placed at grid cells (explosions, the diamond blink, the cells a warp
// passes). Callers use the static operations, which act on the scene's current manager and do nothing
// when there is none.
#pragma once

#include "runtime/Component.h"
#include "runtime/Math.h"

namespace brixelo {

class EffectManager : public rt::Component {
public:
    static EffectManager* Instance() { return instance; }

    static void DisplayExplosion(rt::Vec2 position);
    static void DisplayBlink(rt::Vec2 position);
    static void DisplayWarpEffect(rt::Vec2 position);

protected:
    void OnCreate() override;
    void OnDestroy() override;

    // What the current manager shows; the frames and renderers come with the scene.
    virtual void ShowExplosion(rt::Vec2 /*position*/) {}
    virtual void ShowBlink(rt::Vec2 /*position*/) {}
    virtual void ShowWarpEffect(rt::Vec2 /*position*/) {}

private:
    static EffectManager* instance;
};

} // namespace brixelo
