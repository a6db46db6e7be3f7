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
    struct Framed {
        std::shared_ptr<RoutineState> state;
        int64_t frame;
    };
    using List = std::vector<std::shared_ptr<RoutineState>>;
    // `spare` is empty between rounds; the two trade buffers so neither grows again every round.
    static void ResumeAll(List& list, List& spare);

    const Clock& clock_;
    std::vector<Framed> frame_;
    List fixedStep_;
    List endOfFrame_;
    List resuming_;
    std::vector<Timed> timed_;
    std::vector<Conditional> conditional_;
};

} // namespace brixelo::rt
