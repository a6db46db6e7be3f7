/*
 * Drives a component through its enable, start, disable and destroy hooks and ends the work it
 * owns on the way. Whether it runs depends on both its own flag and its object's activity, and
 * hooksEnabled_ keeps OnEnable and OnDisable paired when these change. Disabling stops routines
 * and step waits, while stream subscriptions are bound to the component. Destroy runs the hooks at
 * once, then hands the memory to the runtime.
 */
#include "runtime/Component.h"

#include "runtime/GameObject.h"
#include "runtime/Runtime.h"

namespace brixelo::rt {

Component::~Component() {
    for (auto& routine : routines_)
        routine->Cancel();
    if (stepScheduler_ != nullptr) stepScheduler_->ForgetOwner(stepOwner_);
}

Runtime& Component::GetRuntime() const {
    return owner_->GetRuntime();
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled || destroyed_) return;
    enabled_ = enabled;
    // Under an inactive object only the flag changes; RunEnable checks it when it is next called.
    if (!owner_->ActiveInHierarchy()) return;
    if (enabled)
        RunEnable();
    else
        RunDisable();
}

void Component::RunEnable() {
    if (hooksEnabled_ || destroyed_ || !enabled_) return;
    hooksEnabled_ = true;
    OnEnable();
    if (!started_) GetRuntime().QueueStart(*this);
}

void Component::RunDisable() {
    if (!hooksEnabled_) return;
    // Cleared before the hook, so a nested call from OnDisable returns at once.
    hooksEnabled_ = false;
    StopAllRoutines();
    OnDisable();
}

void Component::RunDestroy() {
    if (destroyed_) return;
    RunDisable();
    destroyed_ = true;
    // RunDisable returns early when the hooks were not enabled, so routines are stopped here in
    // either case.
    StopAllRoutines();
    OnDestroy();
    EndLife();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!IsActiveAndEnabled()) return {};
    // Drops ended routines at each start, so the list does not grow with every routine ever run.
    std::erase_if(routines_, [](const auto& r) { return r->finished || r->cancelled; });
    auto state = GetRuntime().Routines().Start(std::move(routine));
    // A routine that already ran to its end inside Start needs no tracking, and the caller gets an
    // empty handle.
    if (!state || state->finished) return {};
    routines_.push_back(state);
    return RoutineHandle(state);
}

void Component::StartStepWait(StepWaitFunction step, int32_t counter) {
    if (IsActiveAndEnabled()) GetRuntime().Routines().StartStepWait(*this, step, counter);
}

void Component::StopAllRoutines() {
    // Step waits have no entry in routines_; raising the count is what ends them.
    ++routineEpoch_;
    // Moved out first, so a cancel that reaches back into routines_ cannot disturb the loop.
    auto routines = std::move(routines_);
    routines_.clear();
    for (auto& routine : routines)
        routine->Cancel();
}

void Component::OnEveryFrame(std::function<void()> callback) {
    GetRuntime().GetStreams().EveryFrame(std::move(callback)).BindTo(*this);
}

void Component::OnEveryFixedStep(std::function<void()> callback) {
    GetRuntime().GetStreams().EveryFixedStep(std::move(callback)).BindTo(*this);
}

void Component::OnEveryLateFrame(std::function<void()> callback) {
    GetRuntime().GetStreams().EveryLateFrame(std::move(callback)).BindTo(*this);
}

void Component::AfterSeconds(float seconds, std::function<void()> callback) {
    GetRuntime().GetStreams().After(seconds, std::move(callback)).BindTo(*this);
}

void Component::Destroy() {
    if (destroyed_) return;
    RunDestroy();
    // Searched only after the hooks have run, since they may have changed the list.
    auto& list = owner_->components_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() != this) continue;
        // Takes ownership before the erase, which would otherwise delete this object while its own
        // method is running.
        auto self = std::move(*it);
        list.erase(it);
        GetRuntime().Bury(std::move(self));
        return;
    }
}

} // namespace brixelo::rt
