/*
 * Passes the display's questions and commands straight to LevelLoader's static functions, so every
 * answer reflects the load request held at the moment of the call.
 */
#include "flow/LevelHudServices.h"

#include "flow/LevelLoader.h"
#include "flow/Main.h"
#include "ui/UiStyle.h"

namespace brixelo {

LevelHudServices& LevelHudServices::Shared() {
    static LevelHudServices services;
    return services;
}

void LevelHudServices::ConnectStyle() {
    UiStyle::SetTextColorSource([] { return Main::GetTextColor(); });
    UiStyle::SetFontSource([] { return Main::GetTextAsset(); });
}

bool LevelHudServices::IsEditorRequest() const {
    return LevelLoader::Current().editorRequest;
}

bool LevelHudServices::IsCollectionDone() const {
    // An editor request is tested first and answers false; a collection whose manifest cannot be
    // read answers true.
    return LevelLoader::GetNextLevelState() == LevelLoader::NextLevelState::GameDone;
}

void LevelHudServices::ReturnToEditor() {
    LevelLoader::ReturnToEditor();
}

void LevelHudServices::OpenLevelList() {
    LevelLoader::OpenLevelList();
}

void LevelHudServices::Restart() {
    LevelLoader::Restart();
}

void LevelHudServices::LoadNext() {
    LevelLoader::LoadNext();
}

} // namespace brixelo
