/*
 * Resolves a handle to its slot in the tween pool, then changes that slot or passes its index to
 * the manager. The calls go through TweenManager::SlotOf, which gives null for an empty handle, a
 * destroyed manager or an outdated generation; they then do nothing or return false or 0. Plain
 * settings live in the slot, callbacks in the Extra of the same index.
 */
#include "runtime/TweenHandle.h"

#include "runtime/Object.h"
#include "runtime/TweenManager.h"

#include <algorithm>

namespace brixelo::rt {

TweenManager* TweenHandle::Manager() const {
    // The shared token is tested before the raw pointer is handed out, since handles can outlive
    // the manager.
    return managerAlive_ && managerAlive_->alive ? manager_ : nullptr;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    auto* slot = TweenManager::SlotOf(*this);
    if (slot != nullptr) slot->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    auto* slot = TweenManager::SlotOf(*this);
    if (slot == nullptr) return *this;
    const float delay = std::max(seconds, 0.0F);
    // Until the start value is captured, a negative elapsed is the wait still left, so a new delay
    // shifts it: with a delay of 2 and 0.5 s waited, elapsed is -1.5, and a delay of 3 makes it
    // -2.5. After the capture the new delay counts from the next restart.
    if (!slot->captured) slot->elapsed += slot->delay - delay;
    slot->delay = delay;
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int count, LoopType type) {
    auto* slot = TweenManager::SlotOf(*this);
    if (slot == nullptr) return *this;
    slot->loops = count < 0 ? -1 : std::max(count, 1);
    slot->loopType = type;
    return *this;
}

TweenHandle& TweenHandle::SetKept(bool kept) {
    auto* slot = TweenManager::SlotOf(*this);
    if (slot != nullptr) slot->kept = kept;
    return *this;
}

TweenHandle& TweenHandle::SetUnscaled(bool unscaled) {
    auto* slot = TweenManager::SlotOf(*this);
    if (slot != nullptr) slot->unscaled = unscaled;
    return *this;
}

TweenHandle& TweenHandle::SetRelative(bool relative) {
    auto* slot = TweenManager::SlotOf(*this);
    if (slot != nullptr) slot->relative = relative;
    return *this;
}

TweenHandle& TweenHandle::SetSnapping(bool snapping) {
    auto* slot = TweenManager::SlotOf(*this);
    if (slot != nullptr) slot->snapping = snapping;
    return *this;
}

TweenHandle& TweenHandle::SetLink(const Object& owner) {
    auto* slot = TweenManager::SlotOf(*this);
    if (slot == nullptr) return *this;
    slot->link = &owner;
    // The token tells whether the owner still lives; the pointer only serves KillTweensOf for
    // comparison. A second call replaces the first link.
    slot->linkAlive = owner.Token();
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    auto* slot = TweenManager::SlotOf(*this);
    if (slot == nullptr) return *this;
    manager_->ExtraAt(index_).onComplete = std::move(callback);
    // ReleasePending clears a slot's functions only when this flag is set.
    slot->hasCallbacks = true;
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> callback) {
    auto* slot = TweenManager::SlotOf(*this);
    if (slot == nullptr) return *this;
    manager_->ExtraAt(index_).onUpdate = std::move(callback);
    slot->hasCallbacks = true;
    return *this;
}

bool TweenHandle::IsActive() const {
    auto* slot = TweenManager::SlotOf(*this);
    // A slot whose target has died stays in use until a later call frees it, so being found is not
    // enough.
    return slot != nullptr && TweenManager::TargetAlive(*slot);
}

bool TweenHandle::IsPlaying() const {
    auto* slot = TweenManager::SlotOf(*this);
    return slot != nullptr && TweenManager::TargetAlive(*slot) && slot->playing && !slot->completed;
}

void TweenHandle::Complete() {
    auto* slot = TweenManager::SlotOf(*this);
    if (slot != nullptr) manager_->Complete(index_);
}

void TweenHandle::Kill() {
    auto* slot = TweenManager::SlotOf(*this);
    if (slot != nullptr) manager_->Free(index_);
}

void TweenHandle::Restart() {
    auto* slot = TweenManager::SlotOf(*this);
    if (slot != nullptr) manager_->Restart(index_, true);
}

void TweenHandle::Rewind() {
    auto* slot = TweenManager::SlotOf(*this);
    if (slot != nullptr) manager_->Restart(index_, false);
}

void TweenHandle::Pause() {
    auto* slot = TweenManager::SlotOf(*this);
    if (slot != nullptr) slot->playing = false;
}

void TweenHandle::Play() {
    auto* slot = TweenManager::SlotOf(*this);
    if (slot != nullptr && !slot->completed) slot->playing = true;
}

float TweenHandle::Duration() const {
    auto* slot = TweenManager::SlotOf(*this);
    return slot != nullptr ? slot->duration : 0.0F;
}

float TweenHandle::Elapsed() const {
    auto* slot = TweenManager::SlotOf(*this);
    // A negative elapsed is remaining delay and reads as 0.
    return slot != nullptr ? std::max(slot->elapsed, 0.0F) : 0.0F;
}

} // namespace brixelo::rt
