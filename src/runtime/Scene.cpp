/*
 * Owns a scene's root objects and moves that ownership in and out. Adopt takes a root and points
 * it back at this scene, Release hands it out again, and DestroyAll empties the list, also when
 * the scene itself is destroyed.
 */
#include "runtime/Scene.h"

#include "runtime/Runtime.h"

namespace brixelo::rt {

Scene::Scene(Runtime& runtime, std::string name) : runtime_(runtime), name_(std::move(name)) {
}

Scene::~Scene() {
    DestroyAll();
}

GameObject& Scene::CreateObject(std::string name) {
    auto root = std::make_unique<GameObject>(runtime_, std::move(name));
    GameObject& ref = *root;
    Adopt(std::move(root));
    ref.RefreshActive(loaded_);
    return ref;
}

std::vector<GameObject*> Scene::Roots() const {
    std::vector<GameObject*> roots;
    for (const auto& r : roots_)
        if (!r->Destroyed()) roots.push_back(r.get());
    return roots;
}

GameObject* Scene::FindRoot(const std::string& name) const {
    for (const auto& r : roots_)
        if (r->Name() == name && !r->Destroyed()) return r.get();
    return nullptr;
}

void Scene::Adopt(std::unique_ptr<GameObject> root) {
    root->parent_ = nullptr;
    root->scene_ = this;
    roots_.push_back(std::move(root));
}

std::unique_ptr<GameObject> Scene::Release(GameObject& root) {
    // From the back: unloading releases the newest roots first, which keeps it linear.
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) {
        if (it->get() != &root) continue;
        auto owned = std::move(*it);
        // A reverse iterator's base lies one past its element, so the next one's base is the
        // element itself: for index 2 of 3, base() is 3 and this gives 2.
        roots_.erase(std::next(it).base());
        owned->scene_ = nullptr;
        return owned;
    }
    return nullptr;
}

void Scene::DestroyAll() {
    // Destroying may create objects (rarely); keep going until the scene is empty.
    while (!roots_.empty()) {
        GameObject* root = roots_.back().get();
        root->Destroy();
        // Destroy may already have taken the root out of the list; only the pointer is compared,
        // never followed.
        if (!roots_.empty() && roots_.back().get() == root) roots_.pop_back();
    }
}

} // namespace brixelo::rt
