// The one instance of a service component that the service's static operations act on, and the rule
// that decides which instance that is when a second one appears.
//
// Every service component claims its role when it is created and releases it when it is destroyed; with
// no instance the static operations do nothing. Which instance serves follows the service's rule:
//
// - WholeRun: services that live for the whole run. The first instance serves; a later one waits and
//   serves once every older one is gone.
// - PerScene: services that belong to a scene. A newer instance in the same scene replaces the older
//   one, and the older one's object is destroyed so that it stops playing, ticking or listening (only the
//   older component when the newer one sits on that object or below it). An instance in another scene
//   (one loaded additively) never takes the service away: the scene that had it first keeps it while it
//   has an instance there, and the next scene in order takes over when that scene's instance goes.
//
// A service serves one runtime at a time: an instance created in another runtime (tests and tools may
// run several, one after another or side by side) starts the line afresh, and under PerScene the older
// runtime's instances are retired like replaced ones.
#pragma once

#include "runtime/GameObject.h"
#include "runtime/Handle.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace brixelo::rt {

enum class InstanceRule { WholeRun, PerScene };

template <class T>
class SingleInstance {
public:
    explicit constexpr SingleInstance(InstanceRule rule) : rule_(rule) {}
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // The serving instance, or null.
    T* Get() const { return serving_.Get(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

    // Call when the component is created.
    void Claim(T& candidate);
    // Call when the component is destroyed; the next instance in line, if any, serves.
    void Release(const T& leaving);

private:
    struct Entry {
        Handle<T> instance;
        const Runtime* runtime;
        const Scene* scene;
    };

    void Elect();
    static void Retire(const T& newer, T* older);
    static bool Within(const GameObject& object, const GameObject& ancestor);

    InstanceRule rule_;
    // In order of claim, all of one runtime; under PerScene at most one per scene.
    std::vector<Entry> line_;
    Handle<T> serving_;
};

template <class T>
void SingleInstance<T>::Claim(T& candidate) {
    Runtime* runtime = &candidate.GetRuntime();
    std::vector<Entry> replaced;
    if (!line_.empty() && line_.front().runtime != runtime) replaced = std::exchange(line_, {});
    const Scene* scene = candidate.Owner().GetScene();
    Entry entry{HandleOf(&candidate), runtime, scene};
    const auto same =
        rule_ == InstanceRule::PerScene
            ? std::find_if(line_.begin(), line_.end(), [&](const Entry& e) { return e.scene == scene; })
            : line_.end();
    // The newer instance takes the older one's place in line before the older one goes, so that the
    // older one's release finds nothing to hand on.
    if (same == line_.end())
        line_.push_back(std::move(entry));
    else
        replaced.push_back(std::exchange(*same, std::move(entry)));
    Elect();
    if (rule_ != InstanceRule::PerScene) return;
    for (const Entry& older : replaced)
        Retire(candidate, older.instance.Get());
}

template <class T>
void SingleInstance<T>::Retire(const T& newer, T* older) {
    if (older == nullptr) return;
    if (Within(newer.Owner(), older->Owner()))
        older->Destroy();
    else
        older->Owner().Destroy();
}

template <class T>
void SingleInstance<T>::Release(const T& leaving) {
    std::erase_if(line_, [&](const Entry& e) { return e.instance.Get() == &leaving; });
    Elect();
}

template <class T>
void SingleInstance<T>::Elect() {
    std::erase_if(line_, [](const Entry& e) { return !e.instance; });
    serving_ = line_.empty() ? Handle<T>{} : line_.front().instance;
}

template <class T>
bool SingleInstance<T>::Within(const GameObject& object, const GameObject& ancestor) {
    for (const GameObject* at = &object; at != nullptr; at = at->Parent())
        if (at == &ancestor) return true;
    return false;
}

} // namespace brixelo::rt
