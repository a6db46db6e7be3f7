#include "flow/LevelHudServices.h"

#include "flow/LevelLoader.h"
#include "flow/Main.h"
#include "storage/FileHelper.h"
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
    return LevelLoader::GetNextLevelState() == LevelLoader::NextLevelState::GameDone;
}

void LevelHudServices::ReturnToEditor() {
    LevelLoader::ReturnToEditor();
}

void LevelHudServices::OpenLevelList() {
    const LoadRequest& current = LevelLoader::Current();
    const auto manifest = FileHelper::GetCollection(current.dataPath, current.category, current.collection);
    if (!manifest || manifest->levels.empty()) {
        LevelLoader::Restart();
        return;
    }
    LoadRequest request;
    request.level = manifest->levels.front();
    request.collection = current.collection;
    request.category = current.category;
    request.dataPath = current.dataPath;
    request.scene = LevelLoader::kCoreScene;
    LevelLoader::Load(request);
}

void LevelHudServices::Restart() {
    LevelLoader::Restart();
}

void LevelHudServices::LoadNext() {
    LevelLoader::LoadNext();
}

} // namespace brixelo
