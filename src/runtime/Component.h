// Base of every behaviour attached to a game object, with the lifecycle hooks the runtime calls.
#pragma once

#include "runtime/Object.h"
#include "runtime/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace brixelo::rt {

class GameObject;
class Runtime;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& Owner() const { return *owner_; }
    Runtime& GetRuntime() const;
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool Started() const { return started_; }

    template <class T>
    T* GetComponent() const;

    // Starts a routine owned by this component: it runs to its first wait now, and is never resumed
    // after the component is disabled, its object deactivated, or either destroyed.
    RoutineHandle StartRoutine(Routine routine);
    // A routine without a coroutine frame, for the short waits that thousands of components start
    // every tick: `step` is called after every fixed step, at the point and in the order a routine
    // waiting WaitFixedStep since the same moment would resume, until it answers false. It stops as a
    // routine of this component does; `counter` is the wait's own state, kept between steps.
    void StartStepWait(StepWaitFunction step, int32_t counter);
    void StopAllRoutines();

    // Subscriptions that end with this component.
    void OnEveryFrame(std::function<void()> callback);
    void OnEveryFixedStep(std::function<void()> callback);
    void OnEveryLateFrame(std::function<void()> callback);
    void AfterSeconds(float seconds, std::function<void()> callback);

    // Removes this component from its object (hooks run now, memory is freed at the end of the frame).
    void Destroy();
    bool Destroyed() const { return destroyed_; }

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Runtime;
    friend class RoutineScheduler;

    void RunEnable();
    void RunDisable();
    void RunDestroy();

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool started_ = false;
    bool destroyed_ = false;
    bool hooksEnabled_ = false; // whether OnEnable ran without a matching OnDisable
    std::vector<std::shared_ptr<RoutineState>> routines_;
    uint32_t routineEpoch_ = 0; // counts stops: a step wait begun before the last one has ended
    // Where this component's step waits are entered, once it started one.
    RoutineScheduler* stepScheduler_ = nullptr;
    uint32_t stepOwner_ = 0;
};

template <class T>
Handle<T> HandleOf(T& component) {
    return Handle<T>(&component, component.Token());
}

} // namespace brixelo::rt
