// The tweening facility: creates tweens and advances all of them once per frame, in one pass over one
// contiguous pool. Finished tweens that are not kept go back to a free list and their slots are reused.
//
// Every tween reads its start value when it starts (after its delay) and keeps it for restarts and
// rewinds. Transform tweens act on a game object; colour tweens on a sprite renderer or a text label;
// each ends silently when its target is destroyed. Progress p runs from 0 to 1 over the duration and
// is eased: t = Evaluate(ease, p). Simple tweens write start × (1 − t) + end × t. A duration of 0 or
// less finishes on the first update. Tweens created while the manager updates start on the next update.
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

#include <array>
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
    size_t PoolSize() const { return slotCount_; }
    size_t ActiveCount() const { return slotCount_ - freeSlots_.size() - pendingFree_.size(); }

private:
    friend class TweenHandle;

    enum class Kind : uint8_t {
        Position,
        LocalPosition,
        Scale,
        Rotation,
        SpriteColor,
        LabelColor,
        Float,
        PunchPosition,
        PunchScale,
        PunchRotation,
        ShakePosition,
        ShakeScale,
        ShakeRotation,
    };
    using Values = std::array<float, 4>;

    // What an update reads. The callbacks and the punch and shake settings, which few tweens have,
    // live apart in `Extra`, so that a pass over many plain moves walks less memory.
    struct Slot {
        Object* target = nullptr; // a GameObject, SpriteRenderer or TextLabel, by kind
        const Object* link = nullptr;
        std::shared_ptr<const AliveToken> targetAlive;
        std::shared_ptr<const AliveToken> linkAlive;
        Values from{};
        Values to{};  // as asked: an end value, an offset (relative) or a punch or shake strength
        Values end{}; // `to` resolved when the start value is read
        float duration = 0;
        float delay = 0;
        float elapsed = 0; // below 0 while the delay runs
        uint64_t bornSerial = 0;
        uint32_t generation = 0;
        int loops = 1;
        Kind kind = Kind::Float;
        Ease ease = kDefaultEase;
        LoopType loopType = LoopType::Restart;
        uint8_t mask = 0; // which of the four values the tween writes
        bool used = false;
        bool kept = false;
        bool unscaled = false;
        bool relative = false;
        bool snapping = false;
        bool fadeOut = false;
        bool fixedFrom = false;
        bool captured = false;
        bool playing = false;
        bool completed = false;
        bool hasCallbacks = false; // whether any function of the slot's Extra may be set
    };
    struct Motion {
        float vibrato = 0;
        float elasticity = 0;
        float randomness = 0;
        uint64_t seed = 0;
    };
    struct Extra {
        std::function<float()> getter;
        std::function<void(float)> setter;
        std::function<void()> onComplete;
        std::function<void()> onUpdate;
        Motion motion; // punches and shakes only
    };

    // Slots live in fixed-size chunks so that they never move, even when callbacks create tweens.
    static constexpr uint32_t kChunkSize = 128;

    Slot& At(uint32_t index) { return chunks_[index / kChunkSize][index % kChunkSize]; }
    const Slot& At(uint32_t index) const { return chunks_[index / kChunkSize][index % kChunkSize]; }
    Extra& ExtraAt(uint32_t index) { return extraChunks_[index / kChunkSize][index % kChunkSize]; }
    const Extra& ExtraAt(uint32_t index) const {
        return extraChunks_[index / kChunkSize][index % kChunkSize];
    }
    // The first slot in use at `from` or after, or `count` when there is none below `count`.
    uint32_t NextUsed(uint32_t from, uint32_t count) const;
    Slot* Find(uint32_t index, uint32_t generation);
    // The slot behind a handle; null once the tween is gone or the manager is.
    static Slot* SlotOf(const TweenHandle& handle);
    TweenHandle Create(Kind kind, Object& target, uint8_t mask, Values to, float duration);
    uint32_t Allocate();
    void Free(uint32_t index);
    void ReleasePending();
    void Capture(uint32_t index);
    Values Read(const Slot& slot) const;
    void Write(uint32_t index, const Values& values);
    void Apply(uint32_t index, float t);
    void ApplyEnd(uint32_t index);
    static bool TargetAlive(const Slot& slot);
    static bool IsPunchOrShake(Kind kind);
    // Which of the four values the kind's target takes.
    static uint8_t TargetLanes(Kind kind);
    void Advance(uint32_t index, float deltaTime, float unscaledDeltaTime);
    void Finish(uint32_t index);
    void Complete(uint32_t index);
    void Restart(uint32_t index, bool play);
    template <class Callback>
    void Invoke(Callback&& callback);

    std::vector<std::unique_ptr<Slot[]>> chunks_;
    std::vector<std::unique_ptr<Extra[]>> extraChunks_;
    std::vector<uint64_t> usedBits_; // one bit per slot, set while it is in use
    uint32_t slotCount_ = 0;
    std::vector<uint32_t> freeSlots_;
    std::vector<uint32_t> pendingFree_; // freed inside a callback, reusable once it returns
    int callbackDepth_ = 0;
    CosmeticRandom random_{0x5EEDF00DULL};
    uint64_t updateSerial_ = 0;
    std::shared_ptr<AliveToken> alive_ = std::make_shared<AliveToken>();
};

} // namespace brixelo::rt
