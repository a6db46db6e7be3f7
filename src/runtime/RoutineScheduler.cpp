/*
 * Holds waiting routines in a queue for each kind of wait and resumes them when the matching round
 * is called. Start runs a routine to its first wait, whose awaiter calls Wait to queue it; a later
 * round takes the entry out and calls Resume, and the routine may queue itself again. Step waits
 * are plain callbacks with a counter instead of a coroutine. Every round moves its queue aside
 * before running anything, so new waits can be added without upsetting the loop.
 */
#include "runtime/RoutineScheduler.h"

#include "runtime/Clock.h"
#include "runtime/Component.h"

namespace brixelo::rt {

namespace {
// Waits are given in single precision; don't let 0.1f (slightly above 0.1) cost a frame.
constexpr double kTimeEpsilon = 1e-6;
} // namespace

RoutineScheduler::~RoutineScheduler() {
    // A component that outlives the scheduler must not keep a pointer to it.
    for (const StepOwner& owner : stepOwners_)
        if (owner.component != nullptr) owner.component->stepScheduler_ = nullptr;
    for (auto& f : fixedStep_)
        f.state->Cancel();
    for (auto& s : endOfFrame_)
        s->Cancel();
    for (auto& f : frame_)
        f.state->Cancel();
    for (auto& t : timed_)
        t.state->Cancel();
    for (auto& c : conditional_)
        c.state->Cancel();
}

std::shared_ptr<RoutineState> RoutineScheduler::Start(Routine routine) {
    // Taking the state leaves the Routine empty, so its destructor does not destroy the frame
    // about to run. A Routine without a state yields null.
    auto state = routine.TakeState();
    if (!state) return state;
    state->scheduler = this;
    Resume(state);
    return state;
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& state) {
    if (state->cancelled || state->finished || !state->handle) return;
    // The routine may drop the last other owner of its state while it runs.
    const std::shared_ptr<RoutineState> keep = state; // NOLINT(performance-unnecessary-copy-initialization)
    keep->running = true;
    keep->handle.resume();
    keep->running = false;
    // Cancel leaves a running frame alone, so a routine stopped during its own run is freed here,
    // as is one that reached its end.
    if ((keep->cancelled || keep->finished) && keep->handle) {
        keep->handle.destroy();
        keep->handle = nullptr;
    }
}

void RoutineScheduler::Wait(const WaitAwaiter& awaiter) {
    switch (awaiter.kind) {
    case WaitKind::Frame:
        // The frame number lets ResumeFrame tell waits begun in the current frame from older ones.
        frame_.push_back({awaiter.state, clock_.FrameCount()});
        break;
    case WaitKind::FixedStep:
        fixedStep_.push_back({awaiter.state, waitOrder_++});
        break;
    case WaitKind::EndOfFrame:
        endOfFrame_.push_back(awaiter.state);
        break;
    case WaitKind::Seconds: {
        const double now = awaiter.unscaled ? clock_.UnscaledTime() : clock_.Time();
        timed_.push_back({awaiter.state, now + awaiter.seconds, awaiter.unscaled});
        break;
    }
    case WaitKind::Until:
        conditional_.push_back({awaiter.state, awaiter.condition});
        break;
    }
}

void RoutineScheduler::ResumeAll(List& list, List& spare) {
    // Routines that wait again while we resume land in the emptied list, for the next round.
    spare.swap(list);
    for (auto& state : spare)
        Resume(state);
    spare.clear();
}

void RoutineScheduler::StartStepWait(Component& owner, StepWaitFunction step, int32_t counter) {
    // On its first step wait here a component gets a slot, a freed one if possible. Waits keep the
    // slot's index instead of a component pointer, so clearing one field in ForgetOwner ends them
    // all.
    if (owner.stepScheduler_ != this) {
        owner.stepScheduler_ = this;
        if (freeStepOwners_.empty()) {
            owner.stepOwner_ = static_cast<uint32_t>(stepOwners_.size());
            stepOwners_.push_back({&owner, 0});
        } else {
            owner.stepOwner_ = freeStepOwners_.back();
            freeStepOwners_.pop_back();
            stepOwners_[owner.stepOwner_] = {&owner, 0};
        }
    }
    ++stepOwners_[owner.stepOwner_].queued;
    stepWaits_.push_back({step, waitOrder_++, owner.stepOwner_, owner.routineEpoch_, counter});
}

void RoutineScheduler::ResumeAfterFixedStep() {
    // Waits begun during the round land in the emptied queues, for the next round.
    resumingFixed_.swap(fixedStep_);
    resumingSteps_.swap(stepWaits_);
    size_t routine = 0;
    size_t step = 0;
    while (routine < resumingFixed_.size() || step < resumingSteps_.size()) {
        // Both queues are already ascending in order, so comparing their heads merges them:
        // routines with orders 3 and 7 and a step wait with 5 run as 3, 5, 7. Once one queue is
        // used up, the other supplies the rest.
        const bool routineFirst =
            step == resumingSteps_.size() ||
            (routine < resumingFixed_.size() && resumingFixed_[routine].order < resumingSteps_[step].order);
        if (routineFirst)
            Resume(resumingFixed_[routine++].state);
        else
            Step(resumingSteps_[step++]);
    }
    resumingFixed_.clear();
    resumingSteps_.clear();
}

Component* RoutineScheduler::LiveOwner(const StepWait& wait) const {
    Component* owner = stepOwners_[wait.owner].component;
    // The epoch is compared because a component can stop its waits and live on; waits begun before
    // the stop then no longer match.
    return owner != nullptr && owner->routineEpoch_ == wait.epoch ? owner : nullptr;
}

void RoutineScheduler::Step(StepWait& wait) {
    Component* owner = LiveOwner(wait);
    // The owner is looked up just before the call, so a wait ended by something earlier in the
    // same round does not run.
    if (owner != nullptr && wait.step(*owner, wait.counter)) {
        // Waiting again takes a new order, placing it behind waits begun earlier in this round.
        // The slot's queued count stays as it is, since the wait only changes queues.
        wait.order = waitOrder_++;
        stepWaits_.push_back(wait);
        return;
    }
    Release(wait.owner);
}

void RoutineScheduler::Release(uint32_t owner) {
    StepOwner& entry = stepOwners_[owner];
    // A slot is freed only when its component is gone and no wait refers to it, by whichever of
    // Release and ForgetOwner comes last. With two waits left at destruction, the second Release
    // frees it; sooner, an old wait could reach the slot's next component.
    if (--entry.queued == 0 && entry.component == nullptr) freeStepOwners_.push_back(owner);
}

void RoutineScheduler::ForgetOwner(uint32_t owner) {
    StepOwner& entry = stepOwners_[owner];
    entry.component = nullptr;
    if (entry.queued == 0) freeStepOwners_.push_back(owner);
}

void RoutineScheduler::ResumeEndOfFrame() {
    ResumeAll(endOfFrame_, resuming_);
}

void RoutineScheduler::ResumeFrame() {
    // A routine that began waiting during this frame resumes on the next one.
    std::vector<Framed> framed = std::move(frame_);
    frame_.clear();
    for (auto& f : framed) {
        if (f.state->cancelled) continue;
        // A wait begun in frame 10 is put back while the count is 10 and resumes at 11.
        if (f.frame < clock_.FrameCount())
            Resume(f.state);
        else
            frame_.push_back(std::move(f));
    }

    // This queue is taken only after the frame waits have run, so a WaitSeconds of 0 begun by one
    // of them ends in this same call; one begun in the loop below stays for the next call.
    std::vector<Timed> timed = std::move(timed_);
    timed_.clear();
    for (auto& t : timed) {
        const double now = t.unscaled ? clock_.UnscaledTime() : clock_.Time();
        if (t.state->cancelled) continue;
        // 0.1f widens to about 0.1000000015, which a clock standing at 0.1 would miss without the
        // tolerance.
        if (now + kTimeEpsilon >= t.due)
            Resume(t.state);
        else
            timed_.push_back(std::move(t));
    }

    std::vector<Conditional> conditional = std::move(conditional_);
    conditional_.clear();
    for (auto& c : conditional) {
        // This check must precede the condition, which may refer to locals of a frame that Cancel
        // has destroyed.
        if (c.state->cancelled) continue;
        if (c.condition())
            Resume(c.state);
        else
            conditional_.push_back(std::move(c));
    }
}

// Stopped waits stay queued until their round drops them, so entries are checked one by one
// instead of adding up sizes. Entries a running round has set aside are not counted.
size_t RoutineScheduler::WaitingCount() const {
    size_t count = 0;
    for (const auto& f : fixedStep_)
        count += f.state->cancelled ? 0 : 1;
    for (const auto& s : stepWaits_)
        count += LiveOwner(s) != nullptr ? 1 : 0;
    for (const auto& s : endOfFrame_)
        count += s->cancelled ? 0 : 1;
    for (const auto& f : frame_)
        count += f.state->cancelled ? 0 : 1;
    for (const auto& t : timed_)
        count += t.state->cancelled ? 0 : 1;
    for (const auto& c : conditional_)
        count += c.state->cancelled ? 0 : 1;
    return count;
}

} // namespace brixelo::rt
