/*
 * Keeps a tree of objects that own their children and components, with effective active states in
 * step with the parents. SetActive, SetParent and CreateChild end in RefreshActive, which cascades
 * enable and disable hooks downwards, components before children. Destroy switches the subtree
 * off, runs the destroy hooks, then detaches the object and hands it to the runtime. Hooks may
 * change the tree during a cascade, so cascades walk Snapshots, which share one stack in the
 * runtime.
 */
#include "runtime/GameObject.h"

#include "runtime/Runtime.h"
#include "runtime/Scene.h"

#include <cmath>

namespace brixelo::rt {

namespace {
Vec3 RotateZ(Vec3 v, float degrees) {
    if (degrees == 0) return v;
    const float r = degrees * kDegToRad;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

float SafeDivide(float value, float by) {
    return by == 0 ? 0 : value / by;
}

// The children or components as they were when a cascade began, so hooks may add or destroy freely.
// Kept on one reused stack (cascades nest, innermost last) because levels toggle thousands of objects.
template <class T>
class Snapshot {
public:
    // The stack belongs to the runtime, so tearing down a runtime that outlives main's thread-local
    // storage (a function-static one) still finds it alive.
    Snapshot(std::vector<void*>& stack, const std::vector<std::unique_ptr<T>>& owned)
        : stack_(stack), begin_(stack.size()) {
        for (const auto& o : owned)
            stack_.push_back(o.get());
        end_ = stack_.size();
    }
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;
    // Cuts the stack back to where this snapshot began, so snapshots must end in the reverse order
    // of their creation.
    ~Snapshot() { stack_.resize(begin_); }

    size_t Size() const { return end_ - begin_; }
    // Indexed through the vector, since a nested snapshot may reallocate the stack and move its
    // entries.
    T* operator[](size_t i) const { return static_cast<T*>(stack_[begin_ + i]); }

private:
    std::vector<void*>& stack_;
    size_t begin_;
    size_t end_ = 0;
};
} // namespace

GameObject::GameObject(Runtime& runtime, std::string name) : runtime_(&runtime), name_(std::move(name)) {
}

GameObject::~GameObject() {
    // Children and components go before the object itself; their hooks already ran in Destroy().
    children_.clear();
    components_.clear();
}

Scene* GameObject::GetScene() const {
    const GameObject* root = this;
    while (root->parent_ != nullptr)
        root = root->parent_;
    return root->scene_;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    activeSelf_ = active;
    // A root counts as having an active parent only while its scene is loaded.
    const bool parentActive =
        parent_ != nullptr ? parent_->activeInHierarchy_ : (scene_ != nullptr && scene_->IsLoaded());
    RefreshActive(parentActive);
}

void GameObject::PrefetchAhead(const GameObject* second, const GameObject* fourth, const GameObject* eighth) {
    if (eighth != nullptr) {
        // The liveness, the active state and the lists lie on three cache lines.
        __builtin_prefetch(eighth);
        __builtin_prefetch(&eighth->activeSelf_);
        __builtin_prefetch(&eighth->components_);
    }
    if (fourth != nullptr) {
        __builtin_prefetch(fourth->components_.data());
        __builtin_prefetch(fourth->children_.data());
    }
    if (second == nullptr) return;
    // When calls advance one object at a time, object 8 is the eighth in call 0, the fourth in
    // call 4 and the second in call 6, so its lists were requested before this reads them.
    for (const auto& component : second->components_)
        __builtin_prefetch(component.get());
    for (const auto& child : second->children_)
        __builtin_prefetch(child.get());
}

void GameObject::RefreshActive(bool parentActive) {
    const bool active = parentActive && activeSelf_ && !destroyed_;
    if (active == activeInHierarchy_) return;
    activeInHierarchy_ = active;
    const Snapshot components(runtime_->hookSnapshots_, components_);
    for (size_t i = 0; i < components.Size(); ++i) {
        Component* c = components[i];
        // An earlier hook may have destroyed this component or toggled the object again; while the
        // state differs from this pass's, the remaining components are left to the nested call.
        if (!c->IsAlive() || activeInHierarchy_ != active) continue;
        if (active)
            c->RunEnable();
        else
            c->RunDisable();
    }
    const Snapshot children(runtime_->hookSnapshots_, children_);
    for (size_t i = 0; i < children.Size(); ++i) {
        GameObject* child = children[i];
        // Passes the current state, not the one this pass began with, as a hook may have changed
        // it; a child that a hook moved elsewhere is skipped.
        if (child->IsAlive() && child->parent_ == this) child->RefreshActive(activeInHierarchy_);
    }
}

GameObject& GameObject::CreateChild(std::string name) {
    auto child = std::make_unique<GameObject>(*runtime_, std::move(name));
    GameObject& ref = *child;
    Adopt(std::move(child));
    // The child starts inactive and has no components yet, so this only sets its state; enable
    // hooks run as components are attached.
    ref.RefreshActive(activeInHierarchy_);
    return ref;
}

void GameObject::Adopt(std::unique_ptr<GameObject> child) {
    child->parent_ = this;
    child->scene_ = nullptr;
    children_.push_back(std::move(child));
}

std::unique_ptr<GameObject> GameObject::Detach() {
    if (parent_ != nullptr) {
        auto& siblings = parent_->children_;
        for (auto it = siblings.rbegin(); it != siblings.rend(); ++it) {
            if (it->get() != this) continue;
            auto self = std::move(*it);
            siblings.erase(std::next(it).base());
            parent_ = nullptr;
            return self;
        }
    }
    if (scene_ != nullptr) return scene_->Release(*this);
    return nullptr;
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPose) {
    if (parent == parent_ || parent == this || destroyed_) return;
    // Pose and scene are read before Detach, which cuts the parent link they are computed from.
    const Vec3 worldPosition = Position();
    const Vec3 worldScale = LossyScale();
    const float worldRotation = Rotation();
    Scene* scene = GetScene();
    auto self = Detach();
    if (!self) return;
    if (parent != nullptr) {
        parent->Adopt(std::move(self));
    } else if (scene != nullptr) {
        scene->Adopt(std::move(self));
    }
    if (keepWorldPose) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Vec3 parentScale = parent != nullptr ? parent->LossyScale() : Vec3::One();
        localScale_ = {SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                       SafeDivide(worldScale.z, parentScale.z)};
    }
    const bool parentActive =
        parent != nullptr ? parent->activeInHierarchy_ : (scene != nullptr && scene->IsLoaded());
    RefreshActive(parentActive);
}

GameObject* GameObject::FindChild(const std::string& name) const {
    for (const auto& child : children_)
        if (child->name_ == name && !child->destroyed_) return child.get();
    return nullptr;
}

// Walks up to the root on each call; nothing is cached, so moving a parent needs no update of its
// children.
Vec3 GameObject::Position() const {
    return parent_ != nullptr ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void GameObject::SetPosition(Vec3 world) {
    localPosition_ = parent_ != nullptr ? parent_->InverseTransformPoint(world) : world;
}

Vec3 GameObject::LossyScale() const {
    return parent_ != nullptr ? Vec3::Scale(parent_->LossyScale(), localScale_) : localScale_;
}

float GameObject::Rotation() const {
    return parent_ != nullptr ? parent_->Rotation() + localRotation_ : localRotation_;
}

void GameObject::SetRotation(float degrees) {
    localRotation_ = parent_ != nullptr ? degrees - parent_->Rotation() : degrees;
}

// Scale, then rotation, then offset: with position (10, 0), rotation 90 and scale 2, the point (1,
// 0) becomes (2, 0), (0, 2) and lastly (10, 2).
Vec3 GameObject::TransformPoint(Vec3 local) const {
    return Position() + RotateZ(Vec3::Scale(LossyScale(), local), Rotation());
}

// Undoes the steps of TransformPoint in reverse order: (10, 2) becomes (0, 2), (2, 0) and (1, 0).
// An axis with zero scale gives 0.
Vec3 GameObject::InverseTransformPoint(Vec3 world) const {
    const Vec3 unrotated = RotateZ(world - Position(), -Rotation());
    const Vec3 scale = LossyScale();
    return {SafeDivide(unrotated.x, scale.x), SafeDivide(unrotated.y, scale.y),
            SafeDivide(unrotated.z, scale.z)};
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
    Component& ref = *component;
    ref.owner_ = this;
    components_.push_back(std::move(component));
    // Runs once owner and list are set, so the hook can reach its object; it may also destroy the
    // component, hence the check before enabling.
    ref.OnCreate();
    if (activeInHierarchy_ && ref.IsAlive()) ref.RunEnable();
    return ref;
}

void GameObject::RunDestroy() {
    // Set before the hooks, so that a Destroy or SetActive they call on this object does nothing.
    destroyed_ = true;
    const Snapshot components(runtime_->hookSnapshots_, components_);
    for (size_t i = 0; i < components.Size(); ++i)
        components[i]->RunDestroy();
    // Taken after the component hooks, so children they added are destroyed as well.
    const Snapshot children(runtime_->hookSnapshots_, children_);
    for (size_t i = 0; i < children.Size(); ++i)
        children[i]->RunDestroy();
    EndLife();
}

void GameObject::Destroy() {
    if (destroyed_) return;
    RefreshActive(false);
    RunDestroy();
    if (auto self = Detach()) runtime_->Bury(std::move(self));
}

} // namespace brixelo::rt
