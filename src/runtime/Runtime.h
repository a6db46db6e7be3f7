// One running game: its clock, frame loop, scenes, streams, routines, tweens, input, audio and drawing
// model, over the platform services of a backend.
#pragma once

#include "runtime/Audio.h"
#include "runtime/Clock.h"
#include "runtime/Graphics.h"
#include "runtime/Input.h"
#include "runtime/MainThreadQueue.h"
#include "runtime/PlatformServices.h"
#include "runtime/Random.h"
#include "runtime/RoutineScheduler.h"
#include "runtime/SceneManager.h"
#include "runtime/Streams.h"
#include "runtime/Tasks.h"
#include "runtime/Templates.h"
#include "runtime/TweenManager.h"

#include <functional>
#include <memory>
#include <vector>

namespace brixelo::rt {

class Runtime {
public:
    explicit Runtime(std::unique_ptr<PlatformServices> services);
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    ~Runtime();

    // Runs one frame of `deltaSeconds` (see docs/ARCHITECTURE.md for the order of work).
    void Frame(double deltaSeconds);
    // Called at the drawing point of every frame (the backend's renderer).
    void SetDrawer(std::function<void(Runtime&)> drawer) { drawer_ = std::move(drawer); }

    Clock& Time() { return clock_; }
    const Clock& Time() const { return clock_; }
    Streams& GetStreams() { return streams_; }
    RoutineScheduler& Routines() { return routines_; }
    TweenManager& Tweens() { return *tweens_; }
    SceneManager& Scenes() { return *scenes_; }
    Templates& GetTemplates() { return templates_; }
    Input& GetInput() { return *input_; }
    Audio& GetAudio() { return *audio_; }
    Graphics& GetGraphics() { return *graphics_; }
    PlatformServices& Services() { return *services_; }
    MainThreadQueue& MainThread() { return mainThread_; }
    Tasks& GetTasks() { return *tasks_; }
    CosmeticRandom& Random() { return random_; }

    // A new root object in the active scene (the kept scene when none is loaded).
    GameObject& CreateObject(std::string name);
    GameObject* Instantiate(const std::string& templateName, GameObject* parent = nullptr) {
        return templates_.Instantiate(*this, templateName, parent);
    }
    // Keeps a root object (with its children) across single scene loads.
    void KeepAcrossLoads(GameObject& root);

private:
    friend class Component;
    friend class GameObject;

    void QueueStart(Component& component);
    void FlushStarts();
    void Bury(std::unique_ptr<GameObject> object) { graveyard_.push_back(std::move(object)); }
    void Bury(std::unique_ptr<Component> component) { deadComponents_.push_back(std::move(component)); }
    void RunFixedSteps(double scaledDelta);

    Clock clock_;
    std::unique_ptr<PlatformServices> services_;
    MainThreadQueue mainThread_;
    std::unique_ptr<Tasks> tasks_;
    CosmeticRandom random_;
    Streams streams_{clock_};
    RoutineScheduler routines_{clock_};
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<Graphics> graphics_;
    Templates templates_;
    std::vector<Handle<Component>> pendingStart_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<std::unique_ptr<Component>> deadComponents_;
    std::function<void(Runtime&)> drawer_;
    // What GameObject's hook walks iterate over, one reused stack for all of them.
    std::vector<void*> hookSnapshots_;
    std::unique_ptr<SceneManager> scenes_; // last: scenes go first, while every service still exists
};

} // namespace brixelo::rt
