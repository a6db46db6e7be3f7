// The "Level Editor" scene: the level grid without play, with the editor, its cursor and the player
// input that steers the cursor. One service for the whole run registers the scene and opens it.
#pragma once

#include "runtime/Component.h"
#include "runtime/SingleInstance.h"

#include <string>

namespace brixelo {

namespace rt {
class Runtime;
class Scene;
} // namespace rt

class LevelEditor;

class EditorScenes : public rt::Component {
public:
    static constexpr const char* kScene = "Level Editor";

    // Starts the service on an object kept across loads; after the flow services, once per runtime.
    static void Install(rt::Runtime& runtime);
    // Waits while the level loader is busy, then opens the editor scene on `level` of the "Editor"
    // collection `collection` ("" and "" for none), replacing every loaded scene. False, doing nothing,
    // without the service.
    static bool LoadEditor(const std::string& level, const std::string& collection);
    static LevelEditor& Build(rt::Scene& scene);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    rt::Routine LoadWhenIdle(std::string level, std::string collection);

    static inline rt::SingleInstance<EditorScenes> instance{rt::InstanceRule::WholeRun};
};

} // namespace brixelo
