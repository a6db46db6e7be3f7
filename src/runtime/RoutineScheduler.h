// Resumes waiting routines at their points in the frame.
#pragma once

#include "runtime/Routine.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace brixelo::rt {

class Clock;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Clock& clock) : clock_(clock) {}
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the routine up to its first wait and answers its state (finished when it never waited).
    std::shared_ptr<RoutineState> Start(Routine routine);

    // Queues a step wait of `owner` (see Component::StartStepWait) behind every wait begun so far.
    void StartStepWait(Component& owner, StepWaitFunction step, int32_t counter);

    // Routines waiting a fixed step and step waits, together in the order they began waiting.
    void ResumeAfterFixedStep();
    // Routines waiting a frame, seconds or a condition.
    void ResumeFrame();
    void ResumeEndOfFrame();

    void Wait(const WaitAwaiter& awaiter);
    static void Resume(const std::shared_ptr<RoutineState>& state);
    size_t WaitingCount() const;

private:
    struct Timed {
        std::shared_ptr<RoutineState> state;
        double due;
        bool unscaled;
    };
    struct Conditional {
        std::shared_ptr<RoutineState> state;
        std::function<bool()> condition;
    };
    struct FixedWait {
        std::shared_ptr<RoutineState> state;
        uint64_t order;
    };
    // A component's entry for its step waits, kept here so that a wait looks up no token: the
    // component clears it when it is destroyed, and it is reused once no wait refers to it.
    struct StepOwner {
        Component* component; // null once the component is gone
        uint32_t queued;      // waits of it in the queues, stopped ones included
    };
    struct StepWait {
        StepWaitFunction step;
        uint64_t order;
        uint32_t owner; // in stepOwners_
        uint32_t epoch; // the owner's routine epoch when it began: a later stop ends it
        int32_t counter;
    };
    struct Framed {
        std::shared_ptr<RoutineState> state;
        int64_t frame;
    };
    using List = std::vector<std::shared_ptr<RoutineState>>;
    // `spare` is empty between rounds; the two trade buffers so neither grows again every round.
    static void ResumeAll(List& list, List& spare);
    friend class Component;
    // The owner of a wait that must still run, or null.
    Component* LiveOwner(const StepWait& wait) const;
    void Step(StepWait& wait);
    void Release(uint32_t owner);
    void ForgetOwner(uint32_t owner);

    const Clock& clock_;
    std::vector<Framed> frame_;
    std::vector<FixedWait> fixedStep_;
    std::vector<StepWait> stepWaits_;
    std::vector<FixedWait> resumingFixed_;
    std::vector<StepWait> resumingSteps_;
    uint64_t waitOrder_ = 0; // shared by both fixed-step queues, so that merging them keeps one order
    std::vector<StepOwner> stepOwners_;
    std::vector<uint32_t> freeStepOwners_;
    List endOfFrame_;
    List resuming_;
    std::vector<Timed> timed_;
    std::vector<Conditional> conditional_;
};

} // namespace brixelo::rt
