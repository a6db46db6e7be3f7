#include "editor/EditorScenes.h"

#include "editor/EditorCheck.h"
#include "editor/EditorCollections.h"
#include "editor/EditorCursor.h"
#include "editor/EditorDisplay.h"
#include "editor/LevelEditor.h"
#include "engine/Block.h"
#include "flow/LevelLoader.h"
#include "flow/LevelScenes.h"
#include "play/PlayerInput.h"
#include "presentation/GameCamera.h"
#include "runtime/GameObject.h"
#include "runtime/Runtime.h"
#include "runtime/Scene.h"
#include "runtime/SceneManager.h"
#include "runtime/SpriteRenderer.h"
#include "runtime/TextLabel.h"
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
    instance.Release(*this);
}

bool EditorScenes::LoadEditor(const std::string& level, const std::string& collection) {
    EditorScenes* service = instance.Get();
    if (service == nullptr) return false;
    service->StartRoutine(service->LoadWhenIdle(level, collection));
    return true;
}

rt::Routine EditorScenes::LoadWhenIdle(std::string level, std::string collection) {
    while (LevelLoader::IsLoading())
        co_await rt::NextFrame{};
    LevelEditor::requestLevel = std::move(level);
    LevelEditor::requestCollection = std::move(collection);
    GetRuntime().Scenes().LoadSceneAsync(kScene, rt::LoadMode::Single);
}

namespace {

constexpr float kTextSize = 0.4F;
constexpr int kCursorOrder = 50;
constexpr rt::Vec2 kMessageAt{0, 4};
constexpr rt::Vec2 kStatusAt{0, -5};
constexpr rt::Vec2 kCheckAt{0, -3.5F};

rt::TextLabel& Text(rt::GameObject& parent, std::string name, rt::Vec2 at) {
    rt::GameObject& object = parent.CreateChild(std::move(name));
    object.SetLocalPosition(rt::Vec3(at.x, at.y, 0));
    auto& label = object.AddComponent<rt::TextLabel>();
    label.SetFontSize(kTextSize);
    return label;
}

void OnPress(SpriteButton* button, std::function<void()> action, rt::Component& owner) {
    button->OnPressed.Add(std::move(action)).BindTo(owner);
}

void OnInput(SpriteButtonInput* field, std::function<void(const std::string&)> handler,
             rt::Component& owner) {
    field->OnInputChanged.Add(std::move(handler)).BindTo(owner);
}

void Connect(EditorCollections& lists, LevelEditor& editor, EditorDisplay& display) {
    lists.editor = &editor;
    lists.hudElements = display.hud;
    lists.infoMenu = display.infoMenu;
    lists.levelNameText = display.levelNameText;
    lists.authorNameText = display.authorNameText;
    lists.setLevelName = display.setLevelName;
    lists.setAuthorName = display.setAuthorName;
    lists.setDiamondCount = display.setDiamondCount;
    lists.setMidScore = display.setMidScore;
    lists.setMaxScore = display.setMaxScore;
    OnPress(
        display.returnButton, [&lists] { lists.ReturnToMainMenu(); }, lists);
    OnPress(
        display.buttonRemove, [&lists] { lists.Remove(); }, lists);
    OnPress(
        display.closeInfo, [&display] { display.infoMenu->SetActive(false); }, lists);
    OnInput(
        display.setLevelName, [&lists](const std::string& text) { lists.Rename(text); }, lists);
    OnInput(
        display.setAuthorName, [&lists](const std::string& text) { lists.SetAuthor(text); }, lists);
    OnInput(
        display.setDiamondCount, [&editor](const std::string& text) { editor.SetDiamondCountParsed(text); },
        lists);
    OnInput(
        display.setMidScore, [&editor](const std::string& text) { editor.SetMidScoreParsed(text); }, lists);
    OnInput(
        display.setMaxScore, [&editor](const std::string& text) { editor.SetMaxScoreParsed(text); }, lists);
}

} // namespace

LevelEditor& EditorScenes::Build(rt::Scene& scene) {
    const LevelSceneParts parts = LevelScenes::Build(LevelScenes::Kind::Grid, scene);

    rt::GameObject& cursorObject = scene.CreateObject("Editor Cursor");
    auto& cursor = cursorObject.AddComponent<EditorCursor>();
    if (parts.camera != nullptr) parts.camera->target = rt::HandleOf(&cursorObject);
    rt::GameObject& outline = cursorObject.CreateChild("Block Selection Outline");
    // Until the editor has a cursor picture of its own, the drawing block pulsing over the cell marks it.
    outline.SetLocalPosition(Block::kPictureOffset);
    auto& outlineRenderer = outline.AddComponent<rt::SpriteRenderer>();
    outlineRenderer.SetSortingOrder(kCursorOrder);

    rt::GameObject& inputObject = scene.CreateObject("Editor Input");
    auto& input = inputObject.AddComponent<PlayerInput>();
    input.SetListeners({&cursorObject});

    // The display rides on the camera, so that it stays in view while the cursor leads it over the grid.
    EditorDisplay& display = EditorDisplay::Build(
        parts.camera != nullptr ? parts.camera->Owner() : scene.CreateObject("Editor View"));
    rt::GameObject& overlay = display.hud->CreateChild("Editor Texts");
    auto& message = Text(overlay, "Notification Text", kMessageAt);
    message.SetEnabled(false);
    auto& status = Text(overlay, "Editing Display", kStatusAt);

    rt::GameObject& editorObject = scene.CreateObject("Level Editor");
    auto& editor = editorObject.AddComponent<LevelEditor>();
    editor.cursor = &cursor;
    editor.blockSelectionOutline = &outlineRenderer;
    editor.blockSelectionSprite = &outlineRenderer;
    editor.playerInput = &input;
    editor.notificationText = &message;
    editor.statusText = &status;
    editor.blockContainer = &scene.CreateObject("Editor Blocks");
    Connect(editorObject.AddComponent<EditorCollections>(), editor, display);

    auto& check = editorObject.AddComponent<EditorCheck>();
    check.editor = &editor;
    check.text = &Text(overlay, "Check Text", kCheckAt);
    check.text->SetEnabled(false);
    OnPress(
        display.checkButton, [&check] { check.Toggle(); }, check);
    return editor;
}

} // namespace brixelo
