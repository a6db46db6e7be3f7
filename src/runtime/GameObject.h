// A game object: name, active state, place in the hierarchy, transform and components.
#pragma once

#include "runtime/Component.h"
#include "runtime/Math.h"
#include "runtime/Object.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace brixelo::rt {

class Runtime;
class Scene;

class GameObject final : public Object {
public:
    GameObject(Runtime& runtime, std::string name);
    ~GameObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Runtime& GetRuntime() const { return *runtime_; }
    Scene* GetScene() const;

    // Active state: the object's own flag, and whether it and all its parents are active.
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    // Toggling thousands of objects in a row mostly waits on memory. Called before each toggle with the
    // objects 2, 4 and 8 places further on (any may be null), it has the processor fetch what SetActive
    // reads of them: the furthest object, then the lists of the nearer, then what the nearest lists hold.
    static void PrefetchAhead(const GameObject* second, const GameObject* fourth, const GameObject* eighth);

    // Hierarchy. Children are owned by their parent, roots by their scene.
    GameObject* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return children_; }
    GameObject& CreateChild(std::string name);
    // Moves the object under `parent` (or to the root of the parent's scene when null), keeping its world
    // pose.
    void SetParent(GameObject* parent, bool keepWorldPose = true);
    GameObject* FindChild(const std::string& name) const;

    // Transform: position, scale, and rotation in degrees about the view axis.
    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 position) { localPosition_ = position; }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 scale) { localScale_ = scale; }
    float LocalRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) { localRotation_ = degrees; }
    Vec3 Position() const;
    void SetPosition(Vec3 world);
    Vec3 LossyScale() const;
    float Rotation() const;
    void SetRotation(float degrees);
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Destroys the object with its children and components: hooks run now, memory is freed at the end
    // of the frame, handles turn empty at once.
    void Destroy();
    bool Destroyed() const { return destroyed_; }

private:
    friend class Scene;
    friend class Component;
    friend class Runtime;

    Component& Attach(std::unique_ptr<Component> component);
    void RefreshActive(bool parentActive);
    void RunDestroy();
    std::unique_ptr<GameObject> Detach();
    void Adopt(std::unique_ptr<GameObject> child);

    // What moving an object reads and writes comes first, together, so that a move touches as few
    // cache lines as it can.
    Runtime* runtime_;
    GameObject* parent_ = nullptr;
    Vec3 localPosition_;
    Vec3 localScale_ = Vec3::One();
    float localRotation_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyed_ = false;
    Scene* scene_ = nullptr; // set on roots only
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->Destroyed()) return t;
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : children_)
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !activeInHierarchy_) return found;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->Destroyed()) found.push_back(t);
    for (const auto& child : children_) {
        auto more = child->GetComponentsInChildren<T>(includeInactive);
        found.insert(found.end(), more.begin(), more.end());
    }
    return found;
}

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

} // namespace brixelo::rt
