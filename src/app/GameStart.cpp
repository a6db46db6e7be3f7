/*
 * Decides the first scene once the component starts: the menu when nothing is named, otherwise a
 * level built by FirstRequest and handed to LevelLoader. A choice that leads to no level falls
 * back to the main menu.
 */
#include "app/GameStart.h"

#include "flow/LevelLoader.h"
#include "flow/Main.h"
#include "runtime/Log.h"
#include "storage/FileHelper.h"

#include <fmt/core.h>

namespace brixelo {

std::optional<LoadRequest> GameStart::FirstRequest(const Choice& choice) {
    LoadRequest request;
    if (!choice.collection.empty()) {
        request.category = choice.category;
        request.collection = choice.collection;
        request.dataPath = CategoryDataPath(choice.category);
    } else {
        // Reached when just a level is named, too: it is then taken from the active collection,
        // and choice.category is ignored.
        const LevelCollectionReference active = Main::GetActiveCollection();
        request.category = active.category;
        request.collection = active.folderName;
        request.dataPath = active.path;
    }
    request.scene = LevelLoader::kCoreScene;
    request.level = choice.level;
    // A named level goes through without a look at the manifest; an empty one becomes the
    // manifest's first.
    if (request.level.empty()) {
        const auto manifest =
            FileHelper::GetCollection(request.dataPath, request.category, request.collection);
        // A manifest that can't be read counts as a collection without levels.
        if (!manifest || manifest->levels.empty()) return std::nullopt;
        request.level = manifest->levels.front();
    }
    return request;
}

void GameStart::OnStart() {
    if (!choice_.Named()) {
        MainMenu::Load(panel_);
        return;
    }
    const auto first = FirstRequest(choice_);
    if (!first) {
        rt::Log::Error(
            fmt::format("No level to start: the collection \"{}\" has no levels", choice_.collection));
        MainMenu::Load(MainMenu::Menu::MainMenu);
        return;
    }
    LevelLoader::Load(*first);
}

} // namespace brixelo
