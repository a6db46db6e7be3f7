// The tweening facility: creates tweens and advances all of them once per frame, in one pass over one
// contiguous pool. Finished tweens that are not kept go back to a free list and their slots are reused.
//
// Every tween reads its start value when it starts (after its delay) and keeps it for restarts and
// rewinds. Transform tweens act on a game object; colour tweens on a sprite renderer or a text label;
// each ends silently when its target is destroyed. Progress p runs from 0 to 1 over the duration and
// is eased: t = Evaluate(ease, p). Simple tweens write start × (1 − t) + end × t.
//
// Punches and shakes act on the local position, local scale or local rotation. Both follow a path of
// n = max(2, floor(vibrato × duration)) equal segments through waypoints w0 .. wn, w0 = wn = 0, and
// write start + the linear interpolation of the waypoints at t × n; they therefore end exactly at the
// start value.
//   Punch, with e = elasticity clamped to [0, 1] and decay d_i = 1 − (i − 1) / (n − 1):
//     w_i = punch × d_i for odd i (w1 = punch), w_i = −punch × e × d_i for even i, 0 < i < n.
//   Shake, with f_i = 1 − i / n when fading out (else 1) and an angle a_i = a0 + 180° × i + r_i, where
//   a0 is drawn once per tween in [0°, 360°) and r_i in [−randomness, randomness] (randomness in
//   degrees, clamped to [0, 180]), both from the manager's cosmetic generator:
//     w_i = (strength.x × cos a_i, strength.y × sin a_i, strength.z × u_i) × f_i, u_i in [−1, 1].
//   A rotation shake uses the x part only. The waypoints are derived from one seed per tween, so a
//   replay or a back-and-forth loop goes through the same points.
#pragma once

#include "runtime/Ease.h"
#include "runtime/Handle.h"
#include "runtime/Math.h"
#include "runtime/Random.h"
#include "runtime/TweenHandle.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace brixelo::rt {

class GameObject;
class Object;
class SpriteRenderer;
class TextLabel;

class TweenManager {
public:
    TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;
    ~TweenManager();

    // Moves of the world position, or of the local position; per axis moves leave the other axes free.
    TweenHandle Move(GameObject& target, Vec3 to, float duration);
    TweenHandle MoveX(GameObject& target, float x, float duration);
    TweenHandle MoveY(GameObject& target, float y, float duration);
    TweenHandle LocalMove(GameObject& target, Vec3 to, float duration);
    TweenHandle LocalMoveX(GameObject& target, float x, float duration);
    TweenHandle LocalMoveY(GameObject& target, float y, float duration);
    // Local scale and local rotation (degrees about the view axis).
    TweenHandle Scale(GameObject& target, Vec3 to, float duration);
    TweenHandle Scale(GameObject& target, float uniform, float duration);
    TweenHandle Rotate(GameObject& target, float degrees, float duration);

    // Tint colour, or its alpha alone.
    TweenHandle ColorTo(SpriteRenderer& target, Color to, float duration);
    TweenHandle Fade(SpriteRenderer& target, float alpha, float duration);
    TweenHandle ColorTo(TextLabel& target, Color to, float duration);
    TweenHandle Fade(TextLabel& target, float alpha, float duration);

    TweenHandle PunchPosition(GameObject& target, Vec3 punch, float duration, int vibrato = 10,
                              float elasticity = 1);
    TweenHandle PunchScale(GameObject& target, Vec3 punch, float duration, int vibrato = 10,
                           float elasticity = 1);
    TweenHandle PunchRotation(GameObject& target, float degrees, float duration, int vibrato = 10,
                              float elasticity = 1);

    TweenHandle ShakePosition(GameObject& target, float duration, Vec3 strength, int vibrato = 10,
                              float randomness = 90, bool snapping = false, bool fadeOut = true);
    TweenHandle ShakeScale(GameObject& target, float duration, Vec3 strength, int vibrato = 10,
                           float randomness = 90, bool fadeOut = true);
    TweenHandle ShakeRotation(GameObject& target, float duration, float strength, int vibrato = 10,
                              float randomness = 90, bool fadeOut = true);

    // A float read through `getter` when the tween starts and written through `setter`.
    TweenHandle To(std::function<float()> getter, std::function<void(float)> setter, float to,
                   float duration);
    // A float from `from` to `to`, handed to `onValue` on every update.
    TweenHandle To(float from, float to, float duration, std::function<void(float)> onValue);

    // Kills every tween whose target or link is `target`, completing them first when asked.
    void KillTweensOf(const Object& target, bool complete = false);
    void KillAll();

    // Advances every playing tween; called once per frame by the runtime.
    void Update(float deltaTime, float unscaledDeltaTime);

    // The cosmetic generator that shakes draw from (never the play's generator).
    CosmeticRandom& Random() { return random_; }
    // Slots in the pool, used or free; grows only when every slot is in use.
    size_t PoolSize() const;
    size_t ActiveCount() const;

private:
    friend class TweenHandle;
    struct Slot;
    enum class Kind : uint8_t;

    TweenHandle Create(Kind kind, Object* target, float duration);
    TweenHandle HandleFor(uint32_t index);
    Slot* Find(uint32_t index, uint32_t generation);
    void Free(uint32_t index);
    void Capture(Slot& slot);
    void Apply(Slot& slot, float t, bool yoyoBackwards);
    void ApplyEnd(Slot& slot);
    bool TargetAlive(const Slot& slot) const;
    void Advance(uint32_t index, float deltaTime, float unscaledDeltaTime);
    void Finish(uint32_t index);
    void CompleteTween(uint32_t index, uint32_t generation);
    void RestartTween(Slot& slot, bool play);

    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    CosmeticRandom random_{0x5EEDF00DULL};
    uint64_t updateSerial_ = 0;
    std::shared_ptr<AliveToken> alive_ = std::make_shared<AliveToken>();
};

} // namespace brixelo::rt
