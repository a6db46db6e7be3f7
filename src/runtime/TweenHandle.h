// A weak reference to one tween in the tween pool, and the calls that configure and drive it.
#pragma once

#include "runtime/Ease.h"
#include "runtime/Handle.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace brixelo::rt {

class Object;
class TweenManager;

enum class LoopType : uint8_t {
    Restart, // every loop runs from the start value to the end value
    Yoyo,    // odd loops run backwards, from the end value to the start value
};

// Copyable and cheap. Turns empty (IsActive() false, every call a no-op) once the tween is killed:
// by Kill(), by finishing when it is not kept, or by the destruction of its target. Configuration
// calls return the handle, so they chain:
//   TweenHandle h = tweens.Move(object, target, 0.1F).SetEase(Ease::Linear).OnComplete(fn);
class TweenHandle {
public:
    TweenHandle() = default;

    // Configuration. Meant right after creation; later changes apply from the next update.
    TweenHandle& SetEase(Ease ease);
    // Seconds of waiting before the tween starts; Restart() waits again.
    TweenHandle& SetDelay(float seconds);
    // Runs `count` times (-1: without end; 0 counts as 1).
    TweenHandle& SetLoops(int count, LoopType type = LoopType::Restart);
    // A kept tween is not killed when it finishes: it stays, paused at its end, ready to be restarted.
    TweenHandle& SetKept(bool kept = true);
    // Advances with the unscaled frame time, so it also runs while the time scale is 0.
    TweenHandle& SetUnscaled(bool unscaled = true);
    // The end value is taken as an offset from the start value (not for punches and shakes).
    TweenHandle& SetRelative(bool relative = true);
    // Rounds every written value to a whole number.
    TweenHandle& SetSnapping(bool snapping = true);
    // Ends the tween (without completing it) when `owner` is destroyed. Tweens on a game object,
    // a sprite renderer or a text label are bound to it already.
    TweenHandle& SetLink(const Object& owner);
    // Called once each time the tween finishes or is completed.
    TweenHandle& OnComplete(std::function<void()> callback);
    // Called after every update that wrote a value.
    TweenHandle& OnUpdate(std::function<void()> callback);

    // Control.
    bool IsActive() const;
    // Active, started or waiting out its delay, and neither paused nor finished.
    bool IsPlaying() const;
    // Jumps to the end state at once and calls the completion callback (once per run); a kept tween
    // stays, any other is killed.
    void Complete();
    // Ends the tween where it is; the completion callback is not called.
    void Kill();
    // Back to the start state, then plays again from the beginning (delay included). Allocates nothing.
    void Restart();
    // Back to the start state, paused.
    void Rewind();
    void Pause();
    void Play();

    float Duration() const;
    // Seconds played since the start of the current run, delay excluded, loops included (endless loops
    // count again from 0 after every second loop).
    float Elapsed() const;

    bool operator==(const TweenHandle& other) const = default;

private:
    friend class TweenManager;
    TweenHandle(TweenManager* manager, std::shared_ptr<const AliveToken> managerAlive, uint32_t index,
                uint32_t generation)
        : manager_(manager), managerAlive_(std::move(managerAlive)), index_(index), generation_(generation) {}
    TweenManager* Manager() const;

    TweenManager* manager_ = nullptr;
    std::shared_ptr<const AliveToken> managerAlive_;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

} // namespace brixelo::rt
