/*
 * Waits, frame by frame, for a level editor that accepts editing, opens the chosen part of it once
 * and then destroys itself. Parse turns a name into the part that the constructor stores for
 * Check.
 */
#include "app/EditorShowcase.h"

#include "editor/EditorScenes.h"
#include "editor/LevelEditor.h"
#include "runtime/Runtime.h"
#include "runtime/Scene.h"
#include "runtime/SceneManager.h"

namespace brixelo {

std::optional<EditorShowcase::Part> EditorShowcase::Parse(std::string_view name) {
    if (name == "picker") return Part::Picker;
    if (name == "settings") return Part::Settings;
    if (name == "help") return Part::Help;
    return std::nullopt;
}

void EditorShowcase::OnStart() {
    OnEveryFrame([this] { Check(); });
}

void EditorShowcase::Check() {
    rt::Scene* scene = GetRuntime().Scenes().GetSceneByName(EditorScenes::kScene);
    LevelEditor* editor = scene != nullptr ? scene->FindComponent<LevelEditor>() : nullptr;
    // The scene or its editor may not be there yet; returning here just tries again next frame.
    if (editor == nullptr || !editor->EditingAllowed()) return;
    switch (part_) {
    case Part::Picker:
        editor->SwitchSelectionRight();
        break;
    case Part::Settings:
        editor->OpenConfigMenu();
        break;
    case Part::Help:
        editor->DisplayInfoMenu();
        break;
    }
    // Without this the next frame would run the same action again.
    Destroy();
}

} // namespace brixelo
