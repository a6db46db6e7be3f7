// Short frame-by-frame effects placed at grid cells (explosions, the diamond blink, sand, the cells a
// warp passes), drawn by sprite renderers from a pool that is never destroyed during play. Callers use
// the static operations, which act on the scene's current manager and do nothing when there is none.
#pragma once

#include "runtime/Component.h"
#include "runtime/Handle.h"
#include "runtime/Math.h"
#include "runtime/Routine.h"
#include "runtime/SingleInstance.h"
#include "runtime/Sprite.h"

#include <memory>
#include <vector>

namespace brixelo {

namespace rt {
class SpriteRenderer;
}

class EffectManager : public rt::Component {
public:
    using Frames = std::vector<std::shared_ptr<const rt::Sprite>>;
    using RendererList = std::vector<rt::Handle<rt::SpriteRenderer>>;

    static constexpr int kSortingOrder = 100; // above the blocks
    static constexpr float kExplosionFrameSeconds = 0.05F;
    static constexpr float kBlinkFrameSeconds = 0.075F;
    static constexpr float kWarpFrameSeconds = 0.02F;
    static constexpr float kSandFrameSeconds = 0.05F;
    // An explosion starts 0 to this many frames late, so that its cells do not flash in step.
    static constexpr int kMaxExplosionDelayFrames = 2;

    static EffectManager* Instance() { return instance.Get(); }

    // The frames of a strip laid out left to right, each a square as tall as the strip, drawn one cell
    // wide; none for a missing strip.
    static Frames CutStrip(const std::shared_ptr<rt::Texture>& strip, int frameCount);

    // An explosion is shown only when the cell is on screen.
    static void DisplayExplosion(rt::Vec2 position);
    static void DisplayBlink(rt::Vec2 position);
    static void DisplaySand(rt::Vec2 position);
    static void DisplayWarpEffect(rt::Vec2 position);

    // Scene data.
    Frames explosionSprites;
    Frames blinkSprites;
    Frames sandSprites;
    Frames warpSprites;

    const RendererList& ActiveRenderers() const { return activeRenderers; }
    const RendererList& InactiveRenderers() const { return inactiveRenderer; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    // What the current manager shows.
    virtual void ShowExplosion(rt::Vec2 position);
    virtual void ShowBlink(rt::Vec2 position);
    virtual void ShowSand(rt::Vec2 position);
    virtual void ShowWarpEffect(rt::Vec2 position);

private:
    friend class PooledEffect;

    void Show(rt::Vec2 position, const Frames& frames, float frameSeconds, int delayFrames = 0);
    rt::SpriteRenderer& TakeRenderer();
    rt::Routine PlayFrames(rt::Handle<rt::SpriteRenderer> renderer, const Frames* frames, float frameSeconds,
                           int delayFrames);
    void Activated(rt::SpriteRenderer& renderer);
    void Deactivated(rt::SpriteRenderer& renderer);
    void Forget();

    static inline rt::SingleInstance<EffectManager> instance{rt::InstanceRule::PerScene};
    RendererList activeRenderers;
    RendererList inactiveRenderer;
};

} // namespace brixelo
