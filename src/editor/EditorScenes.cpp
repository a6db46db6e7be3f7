/*
 * Registers the editor scene, opens it on request and assembles its objects. Install creates the
 * service, whose OnCreate registers Build under the scene's name. LoadEditor starts a routine that
 * waits for the level loader, leaves the request in LevelEditor's static members and loads the
 * scene. Build then creates the cursor, input, display and editor components and wires them
 * together with plain pointers, so each piece is made before those that refer to it.
 */
#include "editor/EditorScenes.h"

#include "editor/EditorCheck.h"
#include "editor/EditorCollections.h"
#include "editor/EditorCursor.h"
#include "editor/EditorMouse.h"
#include "editor/EditorView.h"
#include "editor/LevelEditor.h"
#include "engine/Block.h"
#include "flow/LevelLoader.h"
#include "flow/LevelScenes.h"
#include "play/PlayerInput.h"
#include "presentation/GameCamera.h"
#include "runtime/Audio.h"
#include "runtime/GameObject.h"
#include "runtime/Runtime.h"
#include "runtime/Scene.h"
#include "runtime/SceneManager.h"
#include "runtime/SpriteRenderer.h"
#include "runtime/TextLabel.h"
#include "ui/ButtonInputManager.h"
#include "ui/SpriteButton.h"
#include "ui/SpriteButtonInput.h"

#include <functional>
#include <string>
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
    // Gives up the claim made in OnCreate, so the static instance does not go on naming a
    // destroyed service.
    instance.Release(*this);
}

// True means only that the wait has begun; the scene opens in a later step of the routine.
bool EditorScenes::LoadEditor(const std::string& level, const std::string& collection) {
    EditorScenes* service = instance.Get();
    if (service == nullptr) return false;
    service->StartRoutine(service->LoadWhenIdle(level, collection));
    return true;
}

// The strings are taken by value because the routine outlives the call that started it. References
// could dangle after the first wait.
rt::Routine EditorScenes::LoadWhenIdle(std::string level, std::string collection) {
    while (LevelLoader::IsLoading())
        co_await rt::NextFrame{};
    // The request is written after the wait and directly before the load, so it does not change
    // while the level loader is still at work.
    LevelEditor::requestLevel = std::move(level);
    LevelEditor::requestCollection = std::move(collection);
    GetRuntime().Scenes().LoadSceneAsync(kScene, rt::LoadMode::Single);
}

namespace {

// Used for the cursor's outline and the pointer's alike.
constexpr int kCursorOrder = 50;

// The owner should be the component that the action captures by reference, since the subscription
// is bound to it.
void OnPress(SpriteButton* button, std::function<void()> action, rt::Component& owner) {
    button->OnPressed.Add(std::move(action)).BindTo(owner);
}

void OnInput(SpriteButtonInput* field, std::function<void(const std::string&)> handler,
             rt::Component& owner) {
    field->OnInputChanged.Add(std::move(handler)).BindTo(owner);
}

// The lists own the way back, the removal and the level's name and author; the editor the rest.
void Connect(EditorCollections& lists, LevelEditor& editor, const EditorView& view) {
    lists.editor = &editor;
    lists.hudElements = view.hudElements;
    lists.infoMenu = view.infoMenu;
    lists.levelNameText = view.levelNameText;
    lists.authorNameText = view.authorNameText;
    lists.setLevelName = view.setLevelName;
    lists.setAuthorName = view.setAuthorName;
    // The diamond count and the scores are handed over without a handler; only edits of the name
    // and the author call the lists from here.
    lists.setDiamondCount = view.setDiamondCount;
    lists.setMidScore = view.setMidScore;
    lists.setMaxScore = view.setMaxScore;
    OnPress(
        view.returnButton, [&lists] { lists.ReturnToMainMenu(); }, lists);
    OnPress(
        view.buttonRemove, [&lists] { lists.Remove(); }, lists);
    OnInput(
        view.setLevelName, [&lists](const std::string& text) { lists.Rename(text); }, lists);
    OnInput(
        view.setAuthorName, [&lists](const std::string& text) { lists.SetAuthor(text); }, lists);
}

} // namespace

LevelEditor& EditorScenes::Build(rt::Scene& scene) {
    const LevelSceneParts parts = LevelScenes::Build(LevelScenes::Kind::Grid, scene);
    rt::Audio& audio = scene.GetRuntime().GetAudio();
    scene.CreateObject("Button Input Manager").AddComponent<ButtonInputManager>().moveSound =
        audio.LoadClip("Sounds/Focus Move");

    rt::GameObject& cursorObject = scene.CreateObject("Editor Cursor");
    auto& cursor = cursorObject.AddComponent<EditorCursor>();
    cursor.moveSound = audio.LoadClip("Sounds/Editor Cursor Move");
    // The camera follows the cursor from the start. EditorMouse clears this target while the mouse
    // edits and restores it when the cursor moves.
    if (parts.camera != nullptr) parts.camera->target = rt::HandleOf(&cursorObject);
    rt::SpriteRenderer& outline =
        EditorView::Outline(cursorObject.CreateChild("Block Selection Outline"), kCursorOrder);

    rt::GameObject& inputObject = scene.CreateObject("Editor Input");
    auto& input = inputObject.AddComponent<PlayerInput>();
    input.SetListeners({&cursorObject});
    // EditorMouse paints with a left drag, so the same drag must not also steer the cursor as a
    // swipe.
    input.swipeWithMouse = false;

    // The display rides on the camera, so that it stays in view while the cursor leads it over the grid.
    rt::GameObject& overlay = parts.camera != nullptr ? parts.camera->Owner().CreateChild("Editor Display")
                                                      : scene.CreateObject("Editor Display");
    // The view is a value made of pointers. The copy given to the editor below therefore names the
    // same objects, which live under the overlay.
    const EditorView view = EditorView::Build(scene.GetRuntime(), overlay);

    rt::GameObject& editorObject = scene.CreateObject("Level Editor");
    auto& editor = editorObject.AddComponent<LevelEditor>();
    editor.view = view;
    editor.cursor = &cursor;
    editor.blockSelectionOutline = &outline;
    outline.Owner().SetActive(false);
    editor.blockSelectionSprite = view.blockSelectionSprite;
    editor.playerInput = &input;
    editor.notificationText = view.notificationText;
    editor.statusText = view.statusText;
    editor.blockContainer = &scene.CreateObject("Editor Blocks");
    editor.placeTileSound = audio.LoadClip("Sounds/Editor Place");
    editor.errorSound = audio.LoadClip("Sounds/Editor Error");
    editor.switchTabSound = audio.LoadClip("Sounds/Editor Switch");

    auto& mouse = editorObject.AddComponent<EditorMouse>();
    mouse.editor = &editor;
    // This may be null when the grid has no camera; EditorMouse checks for that before each use.
    mouse.camera = parts.camera;
    mouse.pointerCell = &scene.CreateObject("Pointer Cell");
    // The outline is a child because it carries its own local offset, while EditorMouse moves the
    // parent to the cell's corner. Half opacity sets it apart from the cursor's outline.
    EditorView::Outline(mouse.pointerCell->CreateChild("Outline"), kCursorOrder).SetColor({1, 1, 1, 0.5F});
    // Stays hidden until EditorMouse has a cell to show.
    mouse.pointerCell->SetActive(false);
    Connect(editorObject.AddComponent<EditorCollections>(), editor, view);

    auto& check = editorObject.AddComponent<EditorCheck>();
    check.editor = &editor;
    check.text = view.checkText;
    OnPress(
        view.checkButton, [&check] { check.Toggle(); }, check);
    return editor;
}

} // namespace brixelo
