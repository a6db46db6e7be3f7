// Routines: C++20 coroutines that wait for frames, fixed steps, seconds or conditions.
#pragma once

#include "runtime/FramePool.h"

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace brixelo::rt {

class Component;
class RoutineScheduler;
struct WaitSeconds;
struct NextFrame;
struct WaitFixedStep;
struct EndOfFrame;
struct WaitUntil;
class Routine;

enum class WaitKind { Frame, FixedStep, Seconds, Until, EndOfFrame };

// The awaiter behind every wait: registers the routine with its scheduler.
struct WaitAwaiter {
    std::shared_ptr<struct RoutineState> state;
    WaitKind kind;
    float seconds = 0;
    bool unscaled = false;
    std::function<bool()> condition;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>);
    void await_resume() const noexcept {}
};

// Shared by a running routine, its scheduler entries and the handles that can stop it.
struct RoutineState {
    std::coroutine_handle<> handle;
    RoutineScheduler* scheduler = nullptr;
    std::shared_ptr<RoutineState> child; // the routine this one awaits
    std::weak_ptr<RoutineState> parent;  // resumed when this one ends
    bool running = false;                // inside resume(): destruction is deferred
    bool finished = false;
    bool cancelled = false;
    bool waitingForChild = false;
    void Cancel();
    ~RoutineState();
};

// Awaitables. Each suspends the routine until the scheduler resumes it at its point in the frame.
struct WaitSeconds {
    float seconds;
    bool unscaled = false;
};
struct NextFrame {};
struct WaitFixedStep {};
struct EndOfFrame {};
struct WaitUntil {
    std::function<bool()> condition;
};

// What a routine function returns. Start it with Component::StartRoutine.
class Routine {
public:
    struct promise_type {
        std::shared_ptr<RoutineState> state =
            std::allocate_shared<RoutineState>(FramePoolAllocator<RoutineState>());

        static void* operator new(std::size_t size) { return FramePool::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            FramePool::Release(frame, size);
        }

        Routine get_return_object() {
            state->handle = std::coroutine_handle<promise_type>::from_promise(*this);
            return Routine(state);
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            void await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        WaitAwaiter await_transform(const WaitSeconds& wait);
        WaitAwaiter await_transform(NextFrame);
        WaitAwaiter await_transform(WaitFixedStep);
        WaitAwaiter await_transform(EndOfFrame);
        WaitAwaiter await_transform(WaitUntil wait);
        Routine&& await_transform(Routine&& child) { return static_cast<Routine&&>(child); }
    };

    Routine() = default;
    Routine(Routine&&) noexcept = default;
    Routine& operator=(Routine&&) noexcept = default;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    // A routine that was never started frees its frame here (the frame keeps its own state alive).
    ~Routine();

    std::shared_ptr<RoutineState> TakeState() { return std::move(state_); }

    // Awaiting a routine runs it to its end inside the awaiting one.
    bool await_ready() const noexcept { return false; }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> awaiting);
    void await_resume() const noexcept {}

private:
    explicit Routine(std::shared_ptr<RoutineState> state) : state_(std::move(state)) {}
    bool AwaitFrom(const std::shared_ptr<RoutineState>& awaiting);
    std::shared_ptr<RoutineState> state_;
};

template <class P>
bool Routine::await_suspend(std::coroutine_handle<P> awaiting) {
    return AwaitFrom(awaiting.promise().state);
}

// The body of a step wait (Component::StartStepWait): called after a fixed step with the wait's counter,
// answers whether to wait another step.
using StepWaitFunction = bool (*)(Component& owner, int32_t& counter);

// A stoppable reference to a started routine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}
    bool Running() const {
        auto s = state_.lock();
        return s && !s->finished && !s->cancelled;
    }
    void Stop() {
        if (auto s = state_.lock()) s->Cancel();
    }

private:
    std::weak_ptr<RoutineState> state_;
};

} // namespace brixelo::rt
