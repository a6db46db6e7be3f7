/*
 * Chooses between trusting the vsync and sleeping to a deadline, and watches frame starts to see
 * whether the trust holds. Once the vsync is disproved it stays so for the pacer's life, whatever
 * SetVsync is told later.
 */
#include "platform/sdl/FramePacer.h"

#include "runtime/Log.h"

namespace brixelo::platform {

void FramePacer::SetVsync(bool active, double refreshSeconds) {
    vsync_ = active;
    refresh_ = refreshSeconds;
    fastFrames_ = 0;
}

bool FramePacer::TrustsVsync() const {
    return vsync_ && !vsyncDisproved_ && refresh_ > 0;
}

bool FramePacer::VsyncPaces(double period) const {
    // A display faster than the target would let frames come too often.
    return TrustsVsync() && refresh_ >= period * 0.95;
}

void FramePacer::WatchVsync(double frameStart) {
    if (!TrustsVsync()) return;
    const bool fast = lastStart_ >= 0 && frameStart - lastStart_ < refresh_ * kFastFrameShare;
    // One frame of normal length starts the count again. At 60 Hz, fast means under 12.5 ms.
    fastFrames_ = fast ? fastFrames_ + 1 : 0;
    if (fastFrames_ < kFastFramesToDistrust) return;
    vsyncDisproved_ = true;
    rt::Log::Info("Presenting does not wait for the display; frames are paced by sleeping");
}

double FramePacer::NextFrameAt(double frameStart, double now, int framesPerSecond) {
    WatchVsync(frameStart);
    lastStart_ = frameStart;
    const double period = 1.0 / (framesPerSecond > 0 ? framesPerSecond : kDefaultFrameRate);
    if (VsyncPaces(period)) return now;
    // A new rate starts its deadlines from this frame.
    if (period != period_) {
        period_ = period;
        deadline_ = frameStart;
    }
    deadline_ += period;
    // With a period of 0.02, a deadline of 1.00 and now at 1.05, the deadline becomes 1.05.
    if (deadline_ < now - period) deadline_ = now;
    return deadline_ > now ? deadline_ : now;
}

} // namespace brixelo::platform
