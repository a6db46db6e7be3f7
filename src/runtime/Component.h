// Base of every behaviour attached to a game object, with the lifecycle hooks the runtime calls.
#pragma once

#include "runtime/Object.h"
#include "runtime/Routine.h"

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

    void RunEnable();
    void RunDisable();
    void RunDestroy();

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool started_ = false;
    bool destroyed_ = false;
    bool hooksEnabled_ = false; // whether OnEnable ran without a matching OnDisable
    std::vector<std::shared_ptr<RoutineState>> routines_;
};

template <class T>
Handle<T> HandleOf(T& component) {
    return Handle<T>(&component, component.Token());
}

} // namespace brixelo::rt
