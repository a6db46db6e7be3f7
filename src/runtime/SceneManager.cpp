/*
 * Queues load and unload requests and carries them out in Process, once per frame. A load runs its
 * registered builder on a new scene and then tells the listeners; an unload destroys the scene's
 * objects but parks the scene itself until CollectGarbage. The kept scene is outside the list of
 * loaded scenes, so single loads never touch it.
 */
#include "runtime/SceneManager.h"

#include "runtime/Log.h"
#include "runtime/Runtime.h"

#include <algorithm>
#include <stdexcept>

namespace brixelo::rt {

SceneManager::SceneManager(Runtime& runtime)
    : runtime_(runtime), kept_(std::make_unique<Scene>(runtime, "Kept Across Loads")) {
}

SceneManager::~SceneManager() {
    UnloadAll();
}

void SceneManager::Register(const std::string& name, Builder builder) {
    // A second builder would silently take over a scene that another part of the game relies on.
    if (!builders_.emplace(name, std::move(builder)).second)
        throw std::logic_error("the scene \"" + name + "\" is registered already");
}

std::shared_ptr<SceneOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadMode mode) {
    auto operation = std::make_shared<SceneOperation>();
    pending_.push_back({name, mode, false, operation});
    return operation;
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    auto operation = std::make_shared<SceneOperation>();
    // The mode is only a filler here, since Process looks at the unload flag first.
    pending_.push_back({name, LoadMode::Additive, true, operation});
    return operation;
}

// When a name is loaded twice, the scene loaded first is found, and so unloaded first.
Scene* SceneManager::GetSceneByName(const std::string& name) const {
    for (const auto& s : scenes_)
        if (s->Name() == name) return s.get();
    return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> loaded;
    for (const auto& s : scenes_)
        loaded.push_back(s.get());
    return loaded;
}

void SceneManager::Process() {
    // Operations complete in request order; a load held back blocks the ones behind it.
    while (!pending_.empty()) {
        Pending& front = pending_.front();
        if (front.unload) {
            if (Scene* scene = GetSceneByName(front.name)) Unload(*scene);
        } else {
            front.operation->progress = 0.9F;
            if (!front.operation->allowSceneActivation) return;
            Activate(front);
        }
        // Taken off the queue before its callback runs. Requests made by callbacks during this
        // loop join the queue and are handled in the same call.
        Pending done = std::move(front);
        pending_.pop_front();
        Finish(done);
    }
}

void SceneManager::Activate(Pending& pending) {
    auto builder = builders_.find(pending.name);
    if (builder == builders_.end()) {
        // Checked before anything is unloaded, so the current scenes survive an unknown name. The
        // operation still finishes, with a null scene.
        Log::Error("Scene '" + pending.name + "' is not registered.");
        return;
    }
    if (pending.mode == LoadMode::Single)
        while (!scenes_.empty())
            Unload(*scenes_.back());
    scenes_.push_back(std::make_unique<Scene>(runtime_, pending.name));
    Scene& scene = *scenes_.back();
    // Set before the builder runs, so objects it creates through the runtime land in the new
    // scene.
    if (pending.mode == LoadMode::Single || active_ == nullptr) active_ = &scene;
    builder->second(scene);
    pending.operation->scene = &scene;
    sceneLoaded_.Notify(scene, pending.mode);
}

void SceneManager::Finish(Pending& pending) {
    pending.operation->progress = 1;
    pending.operation->isDone = true;
    if (pending.operation->completed) pending.operation->completed();
}

void SceneManager::Unload(Scene& scene) {
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; });
    if (it == scenes_.end()) return;
    scene.DestroyAll();
    scene.loaded_ = false;
    // Kept alive so that the listeners below, and pointers used later in the frame, still reach a
    // valid scene.
    unloadedScenes_.push_back(std::move(*it));
    scenes_.erase(it);
    if (active_ == &scene) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
    sceneUnloaded_.Notify(scene);
}

void SceneManager::UnloadAll() {
    // Dropped requests never complete: isDone stays false and their callbacks are not called.
    pending_.clear();
    while (!scenes_.empty())
        Unload(*scenes_.back());
    kept_->DestroyAll();
}

} // namespace brixelo::rt
