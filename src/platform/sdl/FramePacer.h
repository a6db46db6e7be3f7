// Decides when the next frame of the desktop loop may start, so that frames come at the target rate
// whatever the renderer: a vsync that really waits paces them by itself, otherwise the loop sleeps
// until a deadline that advances one frame period at a time. Times are seconds on one steady clock.
#pragma once

namespace brixelo::platform {

class FramePacer {
public:
    // Frames that come this much faster than the display's refresh show that presenting does not wait.
    static constexpr double kFastFrameShare = 0.75;
    // ... this many in a row.
    static constexpr int kFastFramesToDistrust = 10;
    static constexpr int kDefaultFrameRate = 60;

    // `refreshSeconds` is the display's refresh period, 0 when unknown. A vsync only paces frames when
    // the display is not faster than the target rate.
    void SetVsync(bool active, double refreshSeconds);
    // Whether frames are left to the vsync (until it is seen not to wait).
    bool TrustsVsync() const;

    // After a frame that started at `frameStart` and ended at `now`: the moment the next frame should
    // start (`now` when it may start at once). A rate of 0 or less means the default rate. A frame
    // late by more than a period moves the deadlines on, so the frames after it are paced again
    // instead of catching up.
    double NextFrameAt(double frameStart, double now, int framesPerSecond);

private:
    bool VsyncPaces(double period) const;
    void WatchVsync(double frameStart);

    bool vsync_ = false;
    bool vsyncDisproved_ = false;
    double refresh_ = 0;
    double deadline_ = 0;
    double period_ = 0;
    double lastStart_ = -1;
    int fastFrames_ = 0;
};

} // namespace brixelo::platform
