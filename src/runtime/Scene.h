// A loaded scene: a name and the root objects it owns.
#pragma once

#include "runtime/GameObject.h"

#include <memory>
#include <string>
#include <vector>

namespace brixelo::rt {

class Runtime;

class Scene {
public:
    Scene(Runtime& runtime, std::string name);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& Name() const { return name_; }
    Runtime& GetRuntime() const { return runtime_; }
    // Stays true while the scene's objects are being destroyed, and turns false before the unload
    // callbacks run.
    bool IsLoaded() const { return loaded_; }
    GameObject& CreateObject(std::string name);
    std::vector<GameObject*> Roots() const;
    GameObject* FindRoot(const std::string& name) const;
    template <class T>
    T* FindComponent(bool includeInactive = false) const;

private:
    friend class GameObject;
    friend class SceneManager;
    friend class Runtime;

    // `root` must not be null; it becomes the newest root and loses any parent link.
    void Adopt(std::unique_ptr<GameObject> root);
    // Hands ownership to the caller, or answers null when `root` is not in this scene's list.
    std::unique_ptr<GameObject> Release(GameObject& root);
    void DestroyAll();

    Runtime& runtime_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    bool loaded_ = true;
};

// Roots are asked in the order they were adopted, and the first match wins.
template <class T>
T* Scene::FindComponent(bool includeInactive) const {
    for (const auto& root : roots_)
        if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

} // namespace brixelo::rt
