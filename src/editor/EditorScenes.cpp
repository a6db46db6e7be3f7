#include "editor/EditorScenes.h"

#include "editor/EditorCursor.h"
#include "editor/LevelEditor.h"
#include "flow/LevelLoader.h"
#include "flow/LevelScenes.h"
#include "play/PlayerInput.h"
#include "runtime/GameObject.h"
#include "runtime/Runtime.h"
#include "runtime/Scene.h"
#include "runtime/SceneManager.h"
#include "runtime/SpriteRenderer.h"
#include "runtime/TextLabel.h"

#include <utility>

namespace brixelo {

void EditorScenes::Install(rt::Runtime& runtime) {
    runtime.Scenes().KeptScene().CreateObject("Editor Services").AddComponent<EditorScenes>();
}

void EditorScenes::OnCreate() {
    instance.Claim(*this);
    GetRuntime().Scenes().Register(kScene, [](rt::Scene& scene) { Build(scene); });
}

void EditorScenes::OnDestroy() {
    instance.Release(*this);
}

void EditorScenes::LoadEditor(const std::string& level, const std::string& collection) {
    EditorScenes* service = instance.Get();
    if (service != nullptr) service->StartRoutine(service->LoadWhenIdle(level, collection));
}

rt::Routine EditorScenes::LoadWhenIdle(std::string level, std::string collection) {
    while (LevelLoader::IsLoading())
        co_await rt::NextFrame{};
    LevelEditor::requestLevel = std::move(level);
    LevelEditor::requestCollection = std::move(collection);
    GetRuntime().Scenes().LoadSceneAsync(kScene, rt::LoadMode::Single);
}

LevelEditor& EditorScenes::Build(rt::Scene& scene) {
    LevelScenes::Build(LevelScenes::Kind::Grid, scene);

    rt::GameObject& cursorObject = scene.CreateObject("Editor Cursor");
    auto& cursor = cursorObject.AddComponent<EditorCursor>();
    rt::GameObject& outline = cursorObject.CreateChild("Block Selection Outline");
    auto& outlineRenderer = outline.AddComponent<rt::SpriteRenderer>();

    rt::GameObject& inputObject = scene.CreateObject("Editor Input");
    auto& input = inputObject.AddComponent<PlayerInput>();
    input.SetListeners({&cursorObject});

    rt::GameObject& messageObject = scene.CreateObject("Notification Text");
    auto& message = messageObject.AddComponent<rt::TextLabel>();
    message.SetEnabled(false);

    rt::GameObject& editorObject = scene.CreateObject("Level Editor");
    auto& editor = editorObject.AddComponent<LevelEditor>();
    editor.cursor = &cursor;
    editor.blockSelectionOutline = &outlineRenderer;
    editor.blockSelectionSprite = &outlineRenderer;
    editor.playerInput = &input;
    editor.notificationText = &message;
    editor.blockContainer = &scene.CreateObject("Editor Blocks");
    return editor;
}

} // namespace brixelo
