/*
 * Connects coroutines to the scheduler and to each other. Awaiting a wait queues it with the
 * scheduler; awaiting a routine runs the child at once and suspends the parent only if the child
 * did not end. A child that ends later resumes its parent from its final suspension.
 */
#include "runtime/Routine.h"

#include "runtime/RoutineScheduler.h"

#include <exception>
#include <utility>

namespace brixelo::rt {

void RoutineState::Cancel() {
    if (cancelled || finished) return;
    cancelled = true;
    if (child) child->Cancel();
    // A frame must not be destroyed while it executes; for a running routine,
    // RoutineScheduler::Resume does it afterwards.
    if (!running && handle) {
        handle.destroy();
        handle = nullptr;
    }
}

RoutineState::~RoutineState() {
    if (handle) handle.destroy();
}

Routine::~Routine() {
    if (!state_ || !state_->handle) return;
    // The handle is cleared first because ~RoutineState, run when the last reference goes, would
    // otherwise destroy the same frame again.
    auto handle = std::exchange(state_->handle, nullptr);
    handle.destroy();
}

void Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    const std::shared_ptr<RoutineState> finishing = h.promise().state;
    finishing->finished = true;
    auto parent = finishing->parent.lock();
    // A child that ends during its first run finds waitingForChild still false and must not resume
    // the parent, which is still executing inside AwaitFrom.
    if (!parent || !parent->waitingForChild || parent->cancelled) return;
    parent->waitingForChild = false;
    parent->child.reset();
    RoutineScheduler::Resume(parent);
}

void Routine::promise_type::unhandled_exception() {
    std::terminate();
}

WaitAwaiter Routine::promise_type::await_transform(const WaitSeconds& wait) {
    return {state, WaitKind::Seconds, wait.seconds, wait.unscaled, {}};
}
WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
    return {state, WaitKind::Frame, 0, false, {}};
}
WaitAwaiter Routine::promise_type::await_transform(WaitFixedStep) {
    return {state, WaitKind::FixedStep, 0, false, {}};
}
WaitAwaiter Routine::promise_type::await_transform(EndOfFrame) {
    return {state, WaitKind::EndOfFrame, 0, false, {}};
}
WaitAwaiter Routine::promise_type::await_transform(WaitUntil wait) {
    return {state, WaitKind::Until, 0, false, std::move(wait.condition)};
}

void WaitAwaiter::await_suspend(std::coroutine_handle<>) {
    state->scheduler->Wait(*this);
}

bool Routine::AwaitFrom(const std::shared_ptr<RoutineState>& awaiting) {
    auto child = std::move(state_);
    child->scheduler = awaiting->scheduler;
    child->parent = awaiting;
    awaiting->child = child;
    RoutineScheduler::Resume(child);
    if (child->finished || child->cancelled) {
        awaiting->child.reset();
        // False tells the compiler-made await code to carry on without suspending the parent.
        return false;
    }
    awaiting->waitingForChild = true;
    return true;
}

} // namespace brixelo::rt
