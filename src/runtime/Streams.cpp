/*
 * Keeps timers counted in seconds or frames and fires the due ones in RunFrame, after the
 * every-frame callbacks. Cancelling only marks a timer dead; RunFrame removes it after its walk.
 */
#include "runtime/Streams.h"

#include "runtime/Clock.h"

namespace brixelo::rt {

namespace {
// Waits are given in single precision; don't let 0.1f (slightly above 0.1) cost a frame.
constexpr double kTimeEpsilon = 1e-6;
} // namespace

double Streams::Now(bool unscaled) const {
    return unscaled ? clock_.UnscaledTime() : clock_.Time();
}

Subscription Streams::AddTimer(Timer timer) {
    auto entry = std::make_shared<Timer>(std::move(timer));
    timers_.push_back(entry);
    // Held weakly, so cancelling after the timer is gone does nothing.
    std::weak_ptr<Timer> weak = entry;
    return Subscription(
        [weak] {
            if (auto t = weak.lock()) {
                t->alive = false;
                t->callback = nullptr;
            }
        },
        weak);
}

Subscription Streams::EveryNFrames(int n, std::function<void()> callback) {
    Timer timer{std::move(callback)};
    // At least 1, because 0 marks a timer that counts seconds.
    timer.frames = n < 1 ? 1 : n;
    timer.nextFrame = clock_.FrameCount() + timer.frames;
    return AddTimer(std::move(timer));
}

Subscription Streams::After(float seconds, std::function<void()> callback, bool unscaled) {
    Timer timer{std::move(callback)};
    timer.due = Now(unscaled) + seconds;
    timer.unscaled = unscaled;
    return AddTimer(std::move(timer));
}

Subscription Streams::Interval(float seconds, std::function<void()> callback, bool unscaled) {
    Timer timer{std::move(callback)};
    // A period of zero would make this a one-shot timer.
    timer.period = seconds > 0 ? seconds : 1e-3;
    timer.due = Now(unscaled) + timer.period;
    timer.unscaled = unscaled;
    return AddTimer(std::move(timer));
}

void Streams::RunFrame() {
    // Runs before the timers are counted, so a zero-second timer added here can fire in this same
    // frame.
    frame_.Notify();
    // Timers added by callbacks wait for the next frame; the list is walked by index because it grows.
    const size_t count = timers_.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<Timer> timer = timers_[i];
        if (!timer->alive) continue;
        if (timer->frames > 0) {
            if (clock_.FrameCount() < timer->nextFrame) continue;
            timer->nextFrame += timer->frames;
            timer->callback();
            continue;
        }
        while (timer->alive && Now(timer->unscaled) + kTimeEpsilon >= timer->due) {
            if (timer->period <= 0) timer->alive = false;
            // Advances from the due time, not from now, so intervals don't drift: a 0.5 s period
            // over a 1.2 s frame fires twice and is next due at 1.5.
            timer->due += timer->period;
            // The copy keeps the function alive if it cancels its own timer.
            auto callback = timer->callback;
            callback();
        }
    }
    std::erase_if(timers_, [](const std::shared_ptr<Timer>& t) { return !t->alive; });
}

} // namespace brixelo::rt
