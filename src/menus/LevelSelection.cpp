/*
 * Pages through the levels of the active collection and starts the one pressed. OnCreate connects
 * the buttons and may preset activeTab and returnSlot from the last load request; OnEnable reads
 * the collection again, recomputes the page count, fills the page and uses up returnSlot. Slot i
 * of page p stands for level (p - 1) * PageSize() + i, and both the drawing and the loading rely
 * on that formula.
 */
#include "menus/LevelSelection.h"

#include "flow/LevelLoader.h"
#include "flow/Main.h"
#include "menus/LevelSelectionButton.h"
#include "progress/ProgressServices.h"
#include "runtime/GameObject.h"
#include "runtime/TextLabel.h"
#include "storage/FileHelper.h"
#include "storage/ScoreManager.h"
#include "ui/ButtonInputManager.h"

#include <fmt/format.h>

namespace brixelo {

void LevelSelection::OnCreate() {
    // The slot is captured by value, so each handler keeps its own number after the loop has moved
    // on.
    for (size_t i = 0; i < selections.size(); ++i)
        handlers.push_back(selections[i]->OnPressed.Add([this, i] { LoadLevel(static_cast<int>(i)); }));
    handlers.push_back(tabLeft->OnPressed.Add([this] { SwitchTab(-1); }));
    handlers.push_back(tabRight->OnPressed.Add([this] { SwitchTab(1); }));
    ProgressServices::OnLevelListCreated();
    ReturnToLastPlayed();
}

// The level played last (leaving or finishing it led here) is the one the player sees selected.
void LevelSelection::ReturnToLastPlayed() {
    const LoadRequest& last = LevelLoader::Current();
    if (last.scene != LevelLoader::kCoreScene || last.level.empty() || last.editorRequest) return;
    const LevelCollectionReference active = Main::GetActiveCollection();
    // The index is looked up in the active collection, so a level played from another one must not
    // preset the page.
    if (last.category != active.category || last.collection != active.folderName) return;
    const auto data = FileHelper::GetCollection(active);
    const int index = data ? data->GetLevelIndex(last.level) : -1;
    if (index < 0 || PageSize() == 0) return;
    // With six buttons, index 8 gives page 8 / 6 + 1 = 2 and slot 8 % 6 = 2, the third button.
    activeTab = index / PageSize() + 1;
    returnSlot = index % PageSize();
}

void LevelSelection::OnEnable() {
    collectionReference = Main::GetActiveCollection();
    collectionData = FileHelper::GetCollection(collectionReference);
    // The default collection is tried once. If that cannot be read either, the banner falls back
    // to the folder name and the list counts as empty.
    if (!collectionData) {
        Main::SetToDefaultCollection();
        collectionReference = Main::GetActiveCollection();
        collectionData = FileHelper::GetCollection(collectionReference);
    }
    const std::string name = collectionData ? collectionData->name : collectionReference.folderName;
    bannerText->SetText(fmt::format("{} ({})", name, collectionReference.category));
    totalLevels = collectionData ? static_cast<int>(collectionData->levels.size()) : 0;
    // Rounds up: 13 levels at six a page give (13 + 5) / 6 = 3 pages.
    totalTabs = PageSize() == 0 ? 0 : (totalLevels + PageSize() - 1) / PageSize();
    // The page survives hiding and showing the panel unless the collection now has fewer pages.
    if (activeTab > totalTabs) activeTab = 1;
    RefreshInformation();
    if (returnSlot < 0) return;
    ButtonInputManager::Select(*selections[static_cast<size_t>(returnSlot)]);
    returnSlot = -1;
}

std::string LevelSelection::GetLevelByTabIndex(int i) const {
    const int index = (activeTab - 1) * PageSize() + i;
    if (!collectionData || index < 0 || index >= totalLevels) return "";
    return collectionData->levels[static_cast<size_t>(index)];
}

void LevelSelection::LoadLevel(int i) {
    const std::string level = GetLevelByTabIndex(i);
    if (level.empty()) return;
    // No second press while the level loads.
    for (LevelSelectionButton* button : selections)
        button->SetInteractable(false);
    LoadRequest request;
    request.level = level;
    request.collection = collectionReference.folderName;
    request.category = collectionReference.category;
    request.dataPath = collectionReference.path;
    request.scene = LevelLoader::kCoreScene;
    LevelLoader::Load(request);
}

void LevelSelection::SwitchTab(int direction) {
    // The range is not checked here: RefreshInformation turns off the arrow at either end of the
    // list.
    activeTab += direction;
    RefreshInformation();
}

void LevelSelection::RefreshInformation() {
    for (int i = 0; i < PageSize(); ++i) {
        LevelSelectionButton& button = *selections[static_cast<size_t>(i)];
        const int c = (activeTab - 1) * PageSize() + i;
        if (c >= totalLevels) {
            button.SetText("");
            button.SetInteractable(false);
            button.Owner().SetActive(false);
            button.SetStars(0);
            continue;
        }
        button.SetText(std::to_string(c + 1));
        button.Owner().SetActive(true);
        button.SetInteractable(true);
        // A level without a score shows no stars.
        const auto score =
            ScoreManager::ObtainScore(GetLevelByTabIndex(i), collectionReference.category,
                                      collectionReference.folderName, collectionReference.path);
        button.SetStars(score ? score->stars : 0);
    }
    const bool hasLevels = totalLevels > 0;
    if (hasLevels) {
        tabLeft->SetInteractable(activeTab != 1);
        tabRight->SetInteractable(activeTab < totalTabs);
        tabText->SetText(std::to_string(activeTab));
    }
    collectionEmptyText->Owner().SetActive(!hasLevels);
    tabLeft->Owner().SetActive(hasLevels);
    tabRight->Owner().SetActive(hasLevels);
    tabText->Owner().SetActive(hasLevels);
}

} // namespace brixelo
