// The reactive timer facility: every frame, every fixed step, every late frame, every N frames,
// one-shot timers and repeating intervals. Every registration answers a Subscription.
#pragma once

#include "runtime/Subscription.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace brixelo::rt {

class Clock;

class Streams {
public:
    explicit Streams(const Clock& clock) : clock_(clock) {}
    Streams(const Streams&) = delete;
    Streams& operator=(const Streams&) = delete;

    [[nodiscard]] Subscription EveryFrame(std::function<void()> callback) {
        return frame_.Add(std::move(callback));
    }
    [[nodiscard]] Subscription EveryFixedStep(std::function<void()> callback) {
        return fixedStep_.Add(std::move(callback));
    }
    [[nodiscard]] Subscription EveryLateFrame(std::function<void()> callback) {
        return lateFrame_.Add(std::move(callback));
    }
    // Calls back on every n-th frame, counting from the frame after the call.
    [[nodiscard]] Subscription EveryNFrames(int n, std::function<void()> callback);
    // Calls back once, on the first frame at least `seconds` of scaled time after the call.
    [[nodiscard]] Subscription After(float seconds, std::function<void()> callback, bool unscaled = false);
    // Calls back every `seconds` of scaled time; a long frame delivers every interval it covered.
    [[nodiscard]] Subscription Interval(float seconds, std::function<void()> callback, bool unscaled = false);

    // Frame-loop entry points.
    void RunFixedStep() { fixedStep_.Notify(); }
    void RunFrame();
    void RunLateFrame() { lateFrame_.Notify(); }

private:
    struct Timer {
        std::function<void()> callback;
        double due = 0;
        double period = 0;  // 0: one shot
        int64_t frames = 0; // >0: counts frames instead of seconds
        int64_t nextFrame = 0;
        bool unscaled = false;
        bool alive = true;
    };
    Subscription AddTimer(Timer timer);
    double Now(bool unscaled) const;

    const Clock& clock_;
    CallbackList<> frame_;
    CallbackList<> fixedStep_;
    CallbackList<> lateFrame_;
    std::vector<std::shared_ptr<Timer>> timers_;
};

} // namespace brixelo::rt
