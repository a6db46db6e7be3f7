// Named scenes built by registered builders, loaded single or additive, asynchronously.
#pragma once

#include "runtime/Scene.h"
#include "runtime/Subscription.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace brixelo::rt {

enum class LoadMode { Single, Additive };

// Progress of one asynchronous load or unload. A load holds at 0.9 until activation is allowed.
struct SceneOperation {
    float progress = 0;
    bool allowSceneActivation = true;
    bool isDone = false;
    Scene* scene = nullptr;
    std::function<void()> completed;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    explicit SceneManager(Runtime& runtime);
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;
    ~SceneManager();

    // Throws std::logic_error when `name` has a builder already.
    void Register(const std::string& name, Builder builder);
    bool IsRegistered(const std::string& name) const { return builders_.contains(name); }

    // The load completes at the start of a later frame: never inside the call.
    std::shared_ptr<SceneOperation> LoadSceneAsync(const std::string& name, LoadMode mode = LoadMode::Single);
    std::shared_ptr<SceneOperation> UnloadSceneAsync(const std::string& name);

    Scene* ActiveScene() const { return active_; }
    void SetActiveScene(Scene& scene) { active_ = &scene; }
    Scene* GetSceneByName(const std::string& name) const;
    std::vector<Scene*> LoadedScenes() const;
    // Holds the objects kept across scene loads.
    Scene& KeptScene() { return *kept_; }

    [[nodiscard]] Subscription OnSceneLoaded(std::function<void(Scene&, LoadMode)> callback) {
        return sceneLoaded_.Add(std::move(callback));
    }
    [[nodiscard]] Subscription OnSceneUnloaded(std::function<void(Scene&)> callback) {
        return sceneUnloaded_.Add(std::move(callback));
    }

    // Frame-loop entry point: advances pending operations.
    void Process();
    // Destroys every scene, the kept one last (shutdown).
    void UnloadAll();
    // Frees scenes unloaded during this frame.
    void CollectGarbage() { unloadedScenes_.clear(); }

private:
    struct Pending {
        std::string name;
        LoadMode mode;
        bool unload;
        std::shared_ptr<SceneOperation> operation;
        bool reachedHold = false;
    };
    void Activate(Pending& pending);
    void Unload(Scene& scene);
    void Finish(Pending& pending);

    Runtime& runtime_;
    std::map<std::string, Builder> builders_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> kept_;
    std::vector<std::unique_ptr<Scene>> unloadedScenes_;
    std::deque<Pending> pending_;
    Scene* active_ = nullptr;
    CallbackList<Scene&, LoadMode> sceneLoaded_;
    CallbackList<Scene&> sceneUnloaded_;
};

} // namespace brixelo::rt
