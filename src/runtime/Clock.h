// Frame and fixed-step timing of one runtime.
#pragma once

#include <cstdint>

namespace brixelo::rt {

class Clock {
public:
    // Scaled seconds of the current frame; during a fixed step, the fixed step length.
    float DeltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    float FixedDeltaTime() const { return fixedDeltaTime_; }
    void SetFixedDeltaTime(float seconds) { fixedDeltaTime_ = seconds; }
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale; }
    // Scaled seconds since start-up.
    double Time() const { return time_; }
    double UnscaledTime() const { return unscaledTime_; }
    // Wall-clock seconds since start-up, as reported by the backend.
    double Realtime() const { return realtime_; }
    int64_t FrameCount() const { return frameCount_; }
    int64_t FixedStepCount() const { return fixedStepCount_; }
    bool InFixedStep() const { return inFixedStep_; }
    // Most fixed steps one frame may run; the rest of a long frame is dropped.
    int MaxFixedStepsPerFrame() const { return maxFixedSteps_; }
    void SetMaxFixedStepsPerFrame(int steps) { maxFixedSteps_ = steps; }

private:
    friend class Runtime;

    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    float fixedDeltaTime_ = 0.02F;
    float timeScale_ = 1;
    double time_ = 0;
    double unscaledTime_ = 0;
    double realtime_ = 0;
    int64_t frameCount_ = 0;
    int64_t fixedStepCount_ = 0;
    int64_t accumulatedNanos_ = 0;
    bool inFixedStep_ = false;
    int maxFixedSteps_ = 8;
};

} // namespace brixelo::rt
