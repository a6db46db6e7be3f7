/*
 * Plays sprite strips at grid cells with pooled renderers. A static Display call goes to the
 * current manager's virtual Show method, which picks frames and speed; Show then takes a renderer,
 * places it and starts PlayFrames. That routine switches the renderer's object on, steps through
 * the sprites and switches it off again. The switching itself does the pool's bookkeeping:
 * PooledEffect reports it, and the manager moves the renderer between its two lists.
 */
#include "presentation/EffectManager.h"

#include "presentation/GameCamera.h"
#include "runtime/GameObject.h"
#include "runtime/Runtime.h"
#include "runtime/SpriteRenderer.h"

#include <algorithm>
#include <string>

namespace brixelo {

// Sits beside each pooled renderer and tells the manager when the renderer's object is switched on or
// off, which moves it between the active and the idle list.
class PooledEffect final : public rt::Component {
public:
    PooledEffect(EffectManager& manager, rt::SpriteRenderer& renderer)
        : manager_(rt::HandleOf(manager)), renderer_(renderer) {}

protected:
    void OnEnable() override {
        // An empty handle drops the notice, so a renderer that is switched after its manager is
        // gone touches nothing.
        if (manager_) manager_->Activated(renderer_);
    }
    void OnDisable() override {
        if (manager_) manager_->Deactivated(renderer_);
    }

private:
    rt::Handle<EffectManager> manager_;
    rt::SpriteRenderer& renderer_;
};

namespace {

void Remove(EffectManager::RendererList& list, const rt::SpriteRenderer& renderer) {
    // Handles whose renderer no longer exists are swept out in the same pass.
    std::erase_if(list, [&](const auto& entry) { return entry.Get() == &renderer || !entry; });
}

void AddOnce(EffectManager::RendererList& list, rt::SpriteRenderer& renderer) {
    const bool listed =
        std::any_of(list.begin(), list.end(), [&](const auto& e) { return e.Get() == &renderer; });
    if (!listed) list.push_back(rt::HandleOf(renderer));
}

} // namespace

EffectManager::Frames EffectManager::CutStrip(const std::shared_ptr<rt::Texture>& strip, int frameCount) {
    Frames frames;
    if (strip == nullptr) return frames;
    const int size = strip->Height();
    // Stops at the last whole square: a strip 100 wide and 32 high yields 3 frames even if 5 are
    // asked for. Using the height as pixels per unit makes each frame one unit wide.
    for (int i = 0; i < frameCount && (i + 1) * size <= strip->Width(); ++i) {
        const std::string name = strip->Name() + " " + std::to_string(i);
        frames.push_back(std::make_shared<const rt::Sprite>(name, strip, rt::RectInt{i * size, 0, size, size},
                                                            rt::Vec2{0.5F, 0.5F}, static_cast<float>(size)));
    }
    return frames;
}

void EffectManager::DisplayExplosion(rt::Vec2 position) {
    if (instance != nullptr) instance->ShowExplosion(position);
}

void EffectManager::DisplayBlink(rt::Vec2 position) {
    if (instance != nullptr) instance->ShowBlink(position);
}

void EffectManager::DisplaySand(rt::Vec2 position) {
    if (instance != nullptr) instance->ShowSand(position);
}

void EffectManager::DisplayWarpEffect(rt::Vec2 position) {
    if (instance != nullptr) instance->ShowWarpEffect(position);
}

void EffectManager::ShowExplosion(rt::Vec2 position) {
    if (!GameCamera::IsInScreenBounds(position)) return;
    // The upper bound is exclusive, hence the + 1: the delay is 0, 1 or 2 frames.
    const int delay = GetRuntime().Random().Range(0, kMaxExplosionDelayFrames + 1);
    Show(position, explosionSprites, kExplosionFrameSeconds, delay);
}

void EffectManager::ShowBlink(rt::Vec2 position) {
    Show(position, blinkSprites, kBlinkFrameSeconds);
}

void EffectManager::ShowSand(rt::Vec2 position) {
    Show(position, sandSprites, kSandFrameSeconds);
}

void EffectManager::ShowWarpEffect(rt::Vec2 position) {
    Show(position, warpSprites, kWarpFrameSeconds);
}

void EffectManager::Show(rt::Vec2 position, const Frames& frames, float frameSeconds, int delayFrames) {
    rt::SpriteRenderer& renderer = TakeRenderer();
    // Effects are drawn centred on the cell, like the blocks.
    renderer.Owner().SetPosition(rt::Vec3(position.x + 0.5F, position.y - 0.5F, 0));
    // The routine keeps a pointer to the frame list and iterates it across waits, so a list must
    // not be changed while one of its effects plays.
    StartRoutine(PlayFrames(rt::HandleOf(renderer), &frames, frameSeconds, delayFrames));
}

rt::SpriteRenderer& EffectManager::TakeRenderer() {
    while (!inactiveRenderer.empty()) {
        rt::Handle<rt::SpriteRenderer> reused = inactiveRenderer.back();
        // Popped at once rather than on activation, so a second effect cannot take the same
        // renderer during a start delay.
        inactiveRenderer.pop_back();
        if (reused) return *reused;
    }
    rt::GameObject& object = Owner().CreateChild("Effect");
    // Built switched off, so that it shows nothing until its frames start.
    object.SetActive(false);
    auto& renderer = object.AddComponent<rt::SpriteRenderer>();
    object.AddComponent<PooledEffect>(*this, renderer);
    // Listed as active before its object is switched on; AddOnce keeps the later activation from
    // listing it twice.
    activeRenderers.push_back(rt::HandleOf(renderer));
    return renderer;
}

rt::Routine EffectManager::PlayFrames(rt::Handle<rt::SpriteRenderer> renderer, const Frames* frames,
                                      float frameSeconds, int delayFrames) {
    for (int i = 0; i < delayFrames; ++i)
        co_await rt::NextFrame{};
    // The renderer may be destroyed during any wait, so the handle is tested again after each one.
    if (!renderer) co_return;
    renderer->Owner().SetActive(true);
    renderer->SetSortingOrder(kSortingOrder);
    for (const auto& frame : *frames) {
        if (!renderer) co_return;
        renderer->SetSprite(frame);
        float shown = 0;
        // Each sprite stays for at least one engine frame, and surplus time is not carried over:
        // with 0.016 s steps, a 0.02 s warp frame shows for two steps, 0.032 s.
        do {
            co_await rt::NextFrame{};
            if (!renderer) co_return;
            shown += GetRuntime().Time().DeltaTime();
        } while (shown < frameSeconds);
    }
    // This triggers Deactivated, which returns the renderer to the idle list.
    renderer->Owner().SetActive(false);
}

void EffectManager::Activated(rt::SpriteRenderer& renderer) {
    Remove(inactiveRenderer, renderer);
    AddOnce(activeRenderers, renderer);
}

void EffectManager::Deactivated(rt::SpriteRenderer& renderer) {
    Remove(activeRenderers, renderer);
    AddOnce(inactiveRenderer, renderer);
}

void EffectManager::Forget() {
    // Drops the handles only and destroys nothing; an effect still playing is listed again when
    // its object is switched off.
    activeRenderers.clear();
    inactiveRenderer.clear();
}

void EffectManager::OnCreate() {
    instance.Claim(*this);
}

void EffectManager::OnStart() {
    GetRuntime().Scenes().OnSceneUnloaded([this](rt::Scene&) { Forget(); }).BindTo(*this);
}

void EffectManager::OnDestroy() {
    instance.Release(*this);
}

} // namespace brixelo
