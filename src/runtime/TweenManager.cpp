/*
 * Animates values over time in a pool of slots addressed by index. The creation calls fill a slot
 * and return a handle carrying its generation. Update walks the used slots: Advance adds the frame
 * time, captures the start value once the delay is over and writes the eased value through Apply
 * and Write, while Finish sets the end state, runs the callbacks and frees the slot unless it is
 * kept. User functions may create or kill tweens in the middle of this, so they run through
 * Invoke, which puts off the reuse of freed slots until the outermost one returns.
 */
#include "runtime/TweenManager.h"

#include "runtime/GameObject.h"
#include "runtime/SpriteRenderer.h"
#include "runtime/TextLabel.h"
#include "runtime/TweenMotion.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace brixelo::rt {

namespace {
// Mask bits, one for each of the four lanes of a value: x, y, z share the first three with r, g,
// b. kXYZ is 1 + 2 + 4, and kAll adds the alpha bit 8.
constexpr uint8_t kX = 1;
constexpr uint8_t kY = 2;
constexpr uint8_t kXYZ = 7;
constexpr uint8_t kAlpha = 8;
constexpr uint8_t kAll = 15;

std::array<float, 4> FromVec3(Vec3 v) {
    return {v.x, v.y, v.z, 0};
}
std::array<float, 4> FromColor(Color c) {
    return {c.r, c.g, c.b, c.a};
}
Vec3 ToVec3(const std::array<float, 4>& v) {
    return {v[0], v[1], v[2]};
}
// Exact at both ends: t = 0 gives a, t = 1 gives b.
float Mix(float a, float b, float t) {
    // The shorter a + (b - a) * t can miss b at t = 1 through rounding.
    return a * (1 - t) + b * t;
}
} // namespace

TweenManager::TweenManager() = default;

TweenManager::~TweenManager() {
    // Handles share this token, so they turn empty instead of following a dangling pointer.
    alive_->alive = false;
}

// Creation

TweenHandle TweenManager::Move(GameObject& target, Vec3 to, float duration) {
    return Create(Kind::Position, target, kXYZ, FromVec3(to), duration);
}
TweenHandle TweenManager::MoveX(GameObject& target, float x, float duration) {
    // Only x is in the mask, so Write takes y and z from the object at each step, and other code
    // or another tween can change them meanwhile.
    return Create(Kind::Position, target, kX, {x, 0, 0, 0}, duration);
}
TweenHandle TweenManager::MoveY(GameObject& target, float y, float duration) {
    return Create(Kind::Position, target, kY, {0, y, 0, 0}, duration);
}
TweenHandle TweenManager::LocalMove(GameObject& target, Vec3 to, float duration) {
    return Create(Kind::LocalPosition, target, kXYZ, FromVec3(to), duration);
}
TweenHandle TweenManager::LocalMoveX(GameObject& target, float x, float duration) {
    return Create(Kind::LocalPosition, target, kX, {x, 0, 0, 0}, duration);
}
TweenHandle TweenManager::LocalMoveY(GameObject& target, float y, float duration) {
    return Create(Kind::LocalPosition, target, kY, {0, y, 0, 0}, duration);
}
TweenHandle TweenManager::Scale(GameObject& target, Vec3 to, float duration) {
    return Create(Kind::Scale, target, kXYZ, FromVec3(to), duration);
}
TweenHandle TweenManager::Scale(GameObject& target, float uniform, float duration) {
    return Scale(target, Vec3{uniform, uniform, uniform}, duration);
}
TweenHandle TweenManager::Rotate(GameObject& target, float degrees, float duration) {
    return Create(Kind::Rotation, target, kX, {degrees, 0, 0, 0}, duration);
}

TweenHandle TweenManager::ColorTo(SpriteRenderer& target, Color to, float duration) {
    return Create(Kind::SpriteColor, target, kAll, FromColor(to), duration);
}
TweenHandle TweenManager::Fade(SpriteRenderer& target, float alpha, float duration) {
    return Create(Kind::SpriteColor, target, kAlpha, {0, 0, 0, alpha}, duration);
}
TweenHandle TweenManager::ColorTo(TextLabel& target, Color to, float duration) {
    return Create(Kind::LabelColor, target, kAll, FromColor(to), duration);
}
TweenHandle TweenManager::Fade(TextLabel& target, float alpha, float duration) {
    return Create(Kind::LabelColor, target, kAlpha, {0, 0, 0, alpha}, duration);
}

TweenHandle TweenManager::PunchPosition(GameObject& target, Vec3 punch, float duration, int vibrato,
                                        float elasticity) {
    // For a punch, `to` carries the strength, not a goal; Apply adds the resulting offset to the
    // captured start.
    TweenHandle handle = Create(Kind::PunchPosition, target, kXYZ, FromVec3(punch), duration);
    // The whole record is replaced because Allocate does not reset the Extra, which may hold the
    // motion of an earlier tween.
    ExtraAt(handle.index_).motion = {static_cast<float>(vibrato), elasticity, 0, 0};
    return handle;
}
TweenHandle TweenManager::PunchScale(GameObject& target, Vec3 punch, float duration, int vibrato,
                                     float elasticity) {
    TweenHandle handle = PunchPosition(target, punch, duration, vibrato, elasticity);
    // The kind can still be swapped here because nothing has been read from the target yet:
    // Capture reads it later, by the kind then set.
    At(handle.index_).kind = Kind::PunchScale;
    return handle;
}
TweenHandle TweenManager::PunchRotation(GameObject& target, float degrees, float duration, int vibrato,
                                        float elasticity) {
    TweenHandle handle = PunchPosition(target, {degrees, 0, 0}, duration, vibrato, elasticity);
    Slot& slot = At(handle.index_);
    slot.kind = Kind::PunchRotation;
    slot.mask = kX;
    return handle;
}

TweenHandle TweenManager::ShakePosition(GameObject& target, float duration, Vec3 strength, int vibrato,
                                        float randomness, bool snapping, bool fadeOut) {
    TweenHandle handle = Create(Kind::ShakePosition, target, kXYZ, FromVec3(strength), duration);
    Slot& slot = At(handle.index_);
    slot.snapping = snapping;
    slot.fadeOut = fadeOut;
    // The seed is drawn once per tween, so each step and each restart hands ShakeOffset the same
    // one.
    ExtraAt(handle.index_).motion = {static_cast<float>(vibrato), 0, randomness, random_.NextU64()};
    return handle;
}
TweenHandle TweenManager::ShakeScale(GameObject& target, float duration, Vec3 strength, int vibrato,
                                     float randomness, bool fadeOut) {
    TweenHandle handle = ShakePosition(target, duration, strength, vibrato, randomness, false, fadeOut);
    At(handle.index_).kind = Kind::ShakeScale;
    return handle;
}
TweenHandle TweenManager::ShakeRotation(GameObject& target, float duration, float strength, int vibrato,
                                        float randomness, bool fadeOut) {
    TweenHandle handle =
        ShakePosition(target, duration, {strength, 0, 0}, vibrato, randomness, false, fadeOut);
    Slot& slot = At(handle.index_);
    slot.kind = Kind::ShakeRotation;
    slot.mask = kX;
    return handle;
}

TweenHandle TweenManager::To(std::function<float()> getter, std::function<void(float)> setter, float to,
                             float duration) {
    // Create is bypassed because there is no target object; only a link can tie such a tween to an
    // object's lifetime.
    const uint32_t index = Allocate();
    Slot& slot = At(index);
    slot.kind = Kind::Float;
    slot.mask = kX;
    slot.to = {to, 0, 0, 0};
    slot.duration = duration;
    Extra& extra = ExtraAt(index);
    extra.getter = std::move(getter);
    extra.setter = std::move(setter);
    slot.hasCallbacks = true;
    return TweenHandle(this, alive_, index, slot.generation);
}

TweenHandle TweenManager::To(float from, float to, float duration, std::function<void(float)> onValue) {
    TweenHandle handle = To(nullptr, std::move(onValue), to, duration);
    Slot& slot = At(handle.index_);
    slot.from = {from, 0, 0, 0};
    // Marks the start as given, so Capture leaves slot.from alone.
    slot.fixedFrom = true;
    return handle;
}

TweenHandle TweenManager::Create(Kind kind, Object& target, uint8_t mask, Values to, float duration) {
    const uint32_t index = Allocate();
    Slot& slot = At(index);
    slot.kind = kind;
    slot.mask = mask;
    slot.to = to;
    slot.duration = duration;
    slot.target = &target;
    // The token can outlive the target, so TargetAlive can still ask it when the raw pointer is no
    // longer valid.
    slot.targetAlive = target.Token();
    return TweenHandle(this, alive_, index, slot.generation);
}

// Pool

uint32_t TweenManager::Allocate() {
    // The pool grows by one slot when none is free. Slots live in chunks that are not moved, so a
    // Slot reference held across a callback stays valid even if that callback creates tweens.
    if (freeSlots_.empty()) {
        if (slotCount_ % kChunkSize == 0) {
            chunks_.push_back(std::make_unique<Slot[]>(kChunkSize));
            extraChunks_.push_back(std::make_unique<Extra[]>(kChunkSize));
        }
        if (slotCount_ % 64 == 0) usedBits_.push_back(0);
        // Both lists get room for every slot now. As an index sits in a list once at most, freeing
        // a tween later needs no allocation for them.
        freeSlots_.reserve(slotCount_ + 1);
        pendingFree_.reserve(slotCount_ + 1);
        freeSlots_.push_back(slotCount_++);
    }
    const uint32_t index = freeSlots_.back();
    freeSlots_.pop_back();
    Slot& slot = At(index);
    // A free slot holds no tokens and its Extra no functions (see Free and ReleasePending): the reset
    // copies plain values only, and the Extra keeps what punches and shakes set for themselves.
    const uint32_t generation = slot.generation;
    // The generation is carried across the reset; starting over would let handles of earlier
    // tweens match the new one.
    slot = Slot{};
    slot.generation = generation;
    slot.used = true;
    usedBits_[index / 64] |= uint64_t{1} << (index % 64);
    slot.playing = true;
    // Advance skips a slot born under the current serial. A tween created by a callback during
    // update 7 stores 7, is passed over for the rest of that update and first moves in update 8.
    slot.bornSerial = updateSerial_;
    return index;
}

void TweenManager::Free(uint32_t index) {
    Slot& slot = At(index);
    // A repeated Free is ignored, which also keeps an index from entering pendingFree_ twice.
    if (!slot.used) return;
    slot.used = false;
    usedBits_[index / 64] &= ~(uint64_t{1} << (index % 64));
    // Raised on release, not on reuse, so the handles of this tween stop matching at once.
    ++slot.generation;
    slot.targetAlive.reset();
    slot.linkAlive.reset();
    slot.target = nullptr;
    slot.link = nullptr;
    // A callback of this slot may be running: its functions go when the outermost callback returns.
    pendingFree_.push_back(index);
    if (callbackDepth_ == 0) ReleasePending();
}

void TweenManager::ReleasePending() {
    while (!pendingFree_.empty()) {
        // Clearing a function destroys what it captured, which may kill more tweens and enter this
        // method again. So the index is taken off the list first, and it joins freeSlots_ only
        // when its functions are gone and a new tween can have the slot.
        const uint32_t index = pendingFree_.back();
        pendingFree_.pop_back();
        Slot& slot = At(index);
        if (slot.hasCallbacks) {
            Extra& extra = ExtraAt(index);
            extra.getter = nullptr;
            extra.setter = nullptr;
            extra.onComplete = nullptr;
            extra.onUpdate = nullptr;
            slot.hasCallbacks = false;
        }
        freeSlots_.push_back(index);
    }
}

// Runs a user function with the depth raised, so a tween killed inside it is only queued and the
// running function object is not destroyed under itself. Calls can nest; the queue is emptied when
// the depth is back at 0.
template <class Callback>
void TweenManager::Invoke(Callback&& callback) {
    ++callbackDepth_;
    callback();
    if (--callbackDepth_ == 0) ReleasePending();
}

TweenManager::Slot* TweenManager::Find(uint32_t index, uint32_t generation) {
    if (index >= slotCount_) return nullptr;
    Slot& slot = At(index);
    // A handle made at generation 4 fails here once Free has raised the slot to 5, even if another
    // tween is using the slot by then.
    return slot.used && slot.generation == generation ? &slot : nullptr;
}

TweenManager::Slot* TweenManager::SlotOf(const TweenHandle& handle) {
    TweenManager* manager = handle.Manager();
    return manager != nullptr ? manager->Find(handle.index_, handle.generation_) : nullptr;
}

bool TweenManager::IsPunchOrShake(Kind kind) {
    switch (kind) {
    case Kind::PunchPosition:
    case Kind::PunchScale:
    case Kind::PunchRotation:
    case Kind::ShakePosition:
    case Kind::ShakeScale:
    case Kind::ShakeRotation:
        return true;
    default:
        return false;
    }
}

bool TweenManager::TargetAlive(const Slot& slot) {
    // An absent token sets no condition; with both present, the death of either object ends the
    // tween.
    return (!slot.targetAlive || slot.targetAlive->alive) && (!slot.linkAlive || slot.linkAlive->alive);
}

// Values

TweenManager::Values TweenManager::Read(const Slot& slot) const {
    // The kind alone decides which type slot.target is cast to, so it may only be swapped for a
    // kind with the same target type, as the punch and shake calls do.
    switch (slot.kind) {
    case Kind::Position:
        return FromVec3(static_cast<GameObject*>(slot.target)->Position());
    case Kind::LocalPosition:
    case Kind::PunchPosition:
    case Kind::ShakePosition:
        return FromVec3(static_cast<GameObject*>(slot.target)->LocalPosition());
    case Kind::Scale:
    case Kind::PunchScale:
    case Kind::ShakeScale:
        return FromVec3(static_cast<GameObject*>(slot.target)->LocalScale());
    case Kind::Rotation:
    case Kind::PunchRotation:
    case Kind::ShakeRotation:
        return {static_cast<GameObject*>(slot.target)->LocalRotation(), 0, 0, 0};
    case Kind::SpriteColor:
        return FromColor(static_cast<SpriteRenderer*>(slot.target)->GetColor());
    case Kind::LabelColor:
        return FromColor(static_cast<TextLabel*>(slot.target)->GetColor());
    case Kind::Float:
        // There is no object to read, so a float tween answers with its stored start.
        return slot.from;
    }
    return slot.from;
}

uint8_t TweenManager::TargetLanes(Kind kind) {
    switch (kind) {
    case Kind::Rotation:
    case Kind::PunchRotation:
    case Kind::ShakeRotation:
    case Kind::Float:
        return kX;
    case Kind::SpriteColor:
    case Kind::LabelColor:
        return kAll;
    default:
        return kXYZ;
    }
}

void TweenManager::Write(uint32_t index, const Values& values) {
    Slot& slot = At(index);
    // The target is read only for the values this tween leaves alone.
    const uint8_t lanes = TargetLanes(slot.kind);
    // MoveX has mask 1 against lanes 7, so the position is read and only x replaced; Move covers 7
    // of 7 and skips the read.
    Values merged = (slot.mask & lanes) == lanes ? values : Read(slot);
    // Snapping rounds only what is written: 2.6 goes out as 3, while slot.from and slot.end keep
    // their fractions and the motion does not drift.
    for (size_t i = 0; i < merged.size(); ++i)
        if ((slot.mask & (1U << i)) != 0) merged[i] = slot.snapping ? std::round(values[i]) : values[i];
    auto object = [&] { return static_cast<GameObject*>(slot.target); };
    switch (slot.kind) {
    case Kind::Position:
        object()->SetPosition(ToVec3(merged));
        return;
    case Kind::LocalPosition:
    case Kind::PunchPosition:
    case Kind::ShakePosition:
        object()->SetLocalPosition(ToVec3(merged));
        return;
    case Kind::Scale:
    case Kind::PunchScale:
    case Kind::ShakeScale:
        object()->SetLocalScale(ToVec3(merged));
        return;
    case Kind::Rotation:
    case Kind::PunchRotation:
    case Kind::ShakeRotation:
        object()->SetLocalRotation(merged[0]);
        return;
    case Kind::SpriteColor:
        static_cast<SpriteRenderer*>(slot.target)->SetColor({merged[0], merged[1], merged[2], merged[3]});
        return;
    case Kind::LabelColor:
        static_cast<TextLabel*>(slot.target)->SetColor({merged[0], merged[1], merged[2], merged[3]});
        return;
    case Kind::Float:
        if (slot.hasCallbacks && ExtraAt(index).setter) Invoke([&] { ExtraAt(index).setter(merged[0]); });
        return;
    }
}

// Reads the start value when the tween first runs, not when it is created, so changes made during
// the delay count. Restart leaves `captured` set, so later runs begin from the same start and end
// values.
void TweenManager::Capture(uint32_t index) {
    Slot& slot = At(index);
    // Set before the getter runs, so a getter that completes this tween does not enter Capture
    // again.
    slot.captured = true;
    if (slot.kind == Kind::Float && !slot.fixedFrom && slot.hasCallbacks && ExtraAt(index).getter)
        Invoke([&] { slot.from[0] = ExtraAt(index).getter(); });
    if (slot.kind != Kind::Float) slot.from = Read(slot);
    // Punches and shakes hold a strength, never an end value, so relative does not apply to them.
    const bool relative = slot.relative && !IsPunchOrShake(slot.kind);
    // With a start of 3 and a `to` of 5, the end is 8 when relative and 5 otherwise. Lanes outside
    // the mask are filled in too, but Write leaves them out.
    for (size_t i = 0; i < slot.end.size(); ++i)
        slot.end[i] = relative ? slot.from[i] + slot.to[i] : slot.to[i];
}

void TweenManager::Apply(uint32_t index, float t) {
    const Slot& slot = At(index);
    const Motion& motion = ExtraAt(index).motion;
    Values values = slot.from;
    switch (slot.kind) {
    case Kind::PunchPosition:
    case Kind::PunchScale:
    case Kind::PunchRotation: {
        // slot.end is the bare strength here, since Capture never adds the start for these kinds;
        // the start is added to the offset just below.
        const Vec3 offset = PunchOffset(ToVec3(slot.end), t, MotionSegments(motion.vibrato, slot.duration),
                                        motion.elasticity);
        values = FromVec3(ToVec3(slot.from) + offset);
        break;
    }
    case Kind::ShakePosition:
    case Kind::ShakeScale:
    case Kind::ShakeRotation: {
        const Vec3 offset = ShakeOffset(ToVec3(slot.end), t, MotionSegments(motion.vibrato, slot.duration),
                                        motion.randomness, slot.fadeOut, motion.seed);
        values = FromVec3(ToVec3(slot.from) + offset);
        break;
    }
    default:
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = Mix(slot.from[i], slot.end[i], t);
    }
    Write(index, values);
}

void TweenManager::ApplyEnd(uint32_t index) {
    const Slot& slot = At(index);
    // Loops count from 0 and odd ones run backwards, so a back-and-forth tween of 2 loops ends at
    // its start value and one of 3 at its end value. An endless tween that is completed by a call
    // goes to the end value.
    const bool endsBackwards = slot.loopType == LoopType::Yoyo && slot.loops > 0 && slot.loops % 2 == 0;
    // The ease is not consulted, so t is exactly 0 or 1 whatever the curve.
    Apply(index, endsBackwards ? 0.0F : 1.0F);
}

// Running

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    ++updateSerial_;
    // Fixed for the whole pass: slots added by callbacks lie beyond it and wait for the next
    // update.
    const uint32_t count = slotCount_;
    // Slots in use only, in index order; one freed or taken by a callback of the pass is seen as it is
    // when the pass reaches it.
    for (uint32_t index = NextUsed(0, count); index < count; index = NextUsed(index + 1, count))
        Advance(index, deltaTime, unscaledDeltaTime);
}

uint32_t TweenManager::NextUsed(uint32_t from, uint32_t count) const {
    uint32_t word = from / 64;
    // Must come before the read: with 64 slots, a search from 64 would ask for word 1, which does
    // not exist.
    if (from >= count) return count;
    // The shift hides the slots before `from` in its word: from 70 it looks in word 1 with bits 0
    // to 5 cleared.
    uint64_t bits = usedBits_[word] & (~uint64_t{0} << (from % 64));
    while (bits == 0) {
        if (++word * 64 >= count) return count;
        bits = usedBits_[word];
    }
    // Callbacks may have added slots to the last word during the pass, so a bit found beyond count
    // is cut back to count.
    return std::min(count, word * 64 + static_cast<uint32_t>(std::countr_zero(bits)));
}

void TweenManager::Advance(uint32_t index, float deltaTime, float unscaledDeltaTime) {
    Slot& slot = At(index);
    if (!slot.used || !slot.playing || slot.bornSerial == updateSerial_) return;
    if (!TargetAlive(slot)) {
        Free(index);
        return;
    }
    slot.elapsed += slot.unscaled ? unscaledDeltaTime : deltaTime;
    // Time left over when the delay runs out counts for the tween: -0.01 plus a frame of 0.03
    // starts it 0.02 s in.
    if (slot.elapsed < 0) return;
    if (!slot.captured) Capture(index);
    const bool endless = slot.loops < 0;
    // A duration of 0 or less finishes at once, even with endless loops, which also keeps the
    // divisions below from dividing by zero. Otherwise 3 loops of 0.5 s finish at 1.5 s.
    if (slot.duration <= 0 || (!endless && slot.elapsed >= slot.duration * static_cast<float>(slot.loops))) {
        Finish(index);
        return;
    }
    // Endless loops wrap after an even number of loops, keeping the direction of back-and-forth ones.
    if (endless && slot.elapsed >= 2 * slot.duration)
        slot.elapsed = std::fmod(slot.elapsed, 2 * slot.duration);
    // With a duration of 2, an elapsed time of 5 is 2.5 loops: loop 2, progress 0.5. At exactly 4
    // the result is loop 2, progress 0, which the next step turns into loop 1, progress 1.
    float loop = Floor(slot.elapsed / slot.duration);
    float progress = slot.elapsed / slot.duration - loop;
    if (progress == 0 && loop > 0) { // the moment a loop ends shows that loop's end
        loop -= 1;
        progress = 1;
    }
    // Progress is mirrored before the ease is applied, so the way back retraces the curve of the
    // way out: 0.25 into a backward loop is eased as 0.75.
    const bool backwards = slot.loopType == LoopType::Yoyo && std::fmod(loop, 2.0F) == 1.0F;
    // Noted before Apply, because a setter may kill this tween; onUpdate must then not be called.
    const uint32_t generation = slot.generation;
    Apply(index, Evaluate(slot.ease, backwards ? 1 - progress : progress));
    if (slot.hasCallbacks && Find(index, generation) != nullptr && ExtraAt(index).onUpdate)
        Invoke(ExtraAt(index).onUpdate);
}

void TweenManager::Finish(uint32_t index) {
    Slot& slot = At(index);
    const uint32_t generation = slot.generation;
    ApplyEnd(index);
    if (Find(index, generation) == nullptr) return;
    // Set before the callbacks, so Complete() called from one of them returns early instead of
    // finishing the same run twice.
    slot.completed = true;
    slot.playing = false;
    // A long frame overshoots and an early Complete falls short, so elapsed is set to the full
    // length, such as 1.5 for 3 loops of 0.5 s. Endless tweens have no such length and keep
    // theirs.
    if (slot.loops > 0) slot.elapsed = slot.duration * static_cast<float>(slot.loops);
    Extra& extra = ExtraAt(index);
    if (slot.hasCallbacks && extra.onUpdate) Invoke(extra.onUpdate);
    if (slot.hasCallbacks && Find(index, generation) != nullptr && extra.onComplete) Invoke(extra.onComplete);
    // A callback may have killed the tween or restarted it. Restart clears `completed`, which
    // spares the slot here and lets the tween run again.
    if (Find(index, generation) != nullptr && slot.completed && !slot.kept) Free(index);
}

void TweenManager::Complete(uint32_t index) {
    Slot& slot = At(index);
    if (!TargetAlive(slot)) {
        Free(index);
        return;
    }
    if (slot.completed) return;
    // Complete can arrive during the delay, when slot.end has not been worked out yet.
    if (!slot.captured) Capture(index);
    Finish(index);
}

void TweenManager::Restart(uint32_t index, bool play) {
    Slot& slot = At(index);
    if (!TargetAlive(slot)) {
        Free(index);
        return;
    }
    slot.elapsed = -slot.delay;
    slot.completed = false;
    slot.playing = play;
    // Puts the captured start back at once, even if a delay follows. Without a capture this tween
    // has written nothing, so there is nothing to undo.
    if (slot.captured) Apply(index, 0);
}

void TweenManager::KillTweensOf(const Object& target, bool complete) {
    // slotCount_ is read anew each time, so matching tweens that a completion callback adds at
    // higher indices are killed as well.
    for (uint32_t index = 0; index < slotCount_; ++index) {
        Slot& slot = At(index);
        if (!slot.used || (slot.target != &target && slot.link != &target)) continue;
        if (complete) Complete(index);
        // A kept tween, or one restarted by its callback, is still in use after Complete and goes
        // here; for the others the slot is already unused and Free returns at once.
        Free(index);
    }
}

void TweenManager::KillAll() {
    // No completion callbacks run, and slots not in use are passed over inside Free.
    for (uint32_t index = 0; index < slotCount_; ++index)
        Free(index);
}

} // namespace brixelo::rt
