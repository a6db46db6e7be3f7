/*
 * Builds the runtime's services and drives them in a fixed order on each call of Frame: queued
 * main-thread work and scene operations first, then starts, fixed steps, streams, routines and
 * tweens, and last drawing and clean-up. Components wait for their start as handles, flushed
 * before the streams that would tick them. Buried objects and components stay in memory until the
 * frame ends.
 */
#include "runtime/Runtime.h"

#include <cmath>

namespace brixelo::rt {

Runtime::Runtime(std::unique_ptr<PlatformServices> services)
    : services_(std::move(services)), tasks_(std::make_unique<Tasks>(mainThread_)),
      tweens_(std::make_unique<TweenManager>()), input_(std::make_unique<Input>()),
      audio_(std::make_unique<Audio>()), graphics_(std::make_unique<Graphics>()),
      scenes_(std::make_unique<SceneManager>(*this)) {
}

Runtime::~Runtime() {
    scenes_->UnloadAll();
    graveyard_.clear();
    deadComponents_.clear();
    scenes_.reset();
    tasks_.reset();
}

GameObject& Runtime::CreateObject(std::string name) {
    Scene* scene = scenes_->ActiveScene();
    return (scene != nullptr ? *scene : scenes_->KeptScene()).CreateObject(std::move(name));
}

void Runtime::KeepAcrossLoads(GameObject& root) {
    Scene* scene = root.GetScene();
    // Only a root outside the kept scene moves; a child or an already kept object is left alone.
    if (root.Parent() != nullptr || scene == nullptr || scene == &scenes_->KeptScene()) return;
    auto owned = scene->Release(root);
    scenes_->KeptScene().Adopt(std::move(owned));
}

void Runtime::QueueStart(Component& component) {
    pendingStart_.push_back(HandleOf(component));
}

void Runtime::FlushStarts() {
    while (!pendingStart_.empty()) {
        // OnStart may queue more components, so the batch is taken out first and the loop repeats
        // until none wait.
        auto pending = std::move(pendingStart_);
        pendingStart_.clear();
        for (auto& handle : pending) {
            Component* c = handle.Get();
            if (c == nullptr || c->started_ || !c->IsActiveAndEnabled()) continue;
            // Set before the call, so a second queued handle to the same component cannot start it
            // twice.
            c->started_ = true;
            c->OnStart();
        }
    }
}

void Runtime::RunFixedSteps(double scaledDelta) {
    const auto fixedNanos =
        static_cast<int64_t>(std::llround(static_cast<double>(clock_.fixedDeltaTime_) * 1e9));
    if (fixedNanos <= 0) return;
    clock_.accumulatedNanos_ += static_cast<int64_t>(std::llround(scaledDelta * 1e9));
    int64_t steps = clock_.accumulatedNanos_ / fixedNanos;
    // Whole steps leave the accumulator before the cap is applied, so steps above the cap are
    // dropped, not caught up later. With 0.02 s steps and an empty accumulator, a delta of 0.05 s
    // gives two steps and keeps 10 ms.
    clock_.accumulatedNanos_ -= steps * fixedNanos;
    if (steps > clock_.maxFixedSteps_) steps = clock_.maxFixedSteps_;
    for (int64_t i = 0; i < steps; ++i) {
        clock_.inFixedStep_ = true;
        FlushStarts();
        streams_.RunFixedStep();
        routines_.ResumeAfterFixedStep();
        clock_.inFixedStep_ = false;
        ++clock_.fixedStepCount_;
    }
}

void Runtime::Frame(double deltaSeconds) {
    if (deltaSeconds < 0) deltaSeconds = 0;
    const double scaled = deltaSeconds * clock_.timeScale_;
    clock_.unscaledDeltaTime_ = static_cast<float>(deltaSeconds);
    clock_.deltaTime_ = static_cast<float>(scaled);
    clock_.time_ += scaled;
    clock_.unscaledTime_ += deltaSeconds;
    clock_.realtime_ += deltaSeconds;

    mainThread_.Drain();
    scenes_->Process();
    FlushStarts();

    RunFixedSteps(scaled);

    FlushStarts();
    streams_.RunFrame();
    routines_.ResumeFrame();
    tweens_->Update(clock_.deltaTime_, clock_.unscaledDeltaTime_);

    streams_.RunLateFrame();

    if (drawer_) drawer_(*this);

    routines_.ResumeEndOfFrame();
    input_->EndFrame();
    graveyard_.clear();
    deadComponents_.clear();
    scenes_->CollectGarbage();
    ++clock_.frameCount_;
}

} // namespace brixelo::rt
