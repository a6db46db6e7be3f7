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
    return LevelLoader::isEditorRequest;
}

bool LevelHudServices::IsCollectionDone() const {
    return LevelLoader::GetNextLevelState() == LevelLoader::NextLevelState::GameDone;
}

void LevelHudServices::ReturnToEditor() {
    LevelLoader::ReturnToEditor();
}

void LevelHudServices::OpenLevelList() {
    const auto manifest =
        FileHelper::GetCollection(LevelLoader::dataPath, LevelLoader::category, LevelLoader::collectionName);
    if (!manifest || manifest->levels.empty()) {
        LevelLoader::Restart();
        return;
    }
    LoadRequest request;
    request.level = manifest->levels.front();
    request.collection = LevelLoader::collectionName;
    request.category = LevelLoader::category;
    request.dataPath = LevelLoader::dataPath;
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
