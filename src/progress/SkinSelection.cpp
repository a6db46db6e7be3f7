/*
 * Drives the skin panel from the saved tile set and back. The first OnEnable runs SetUp, which
 * connects the buttons; every OnEnable then notes the saved set and variant as the base. The tabs
 * and the HD button go through SwitchTileset, which applies the set without saving and redraws
 * title and buttons to match its lock. Only ConfirmTileset saves; otherwise OnDisable goes back to
 * the base.
 */
#include "progress/SkinSelection.h"

#include "flow/Main.h"
#include "progress/StatisticManager.h"
#include "runtime/GameObject.h"
#include "storage/Config.h"
#include "ui/ConfirmationWindow.h"
#include "ui/SpriteButton.h"

#include <algorithm>
#include <fmt/format.h>

namespace brixelo {

void SkinSelection::SetUp() {
    setUp = true;
    totalselections = Main::GetTilesetNames();
    requiredAchievements = Main::GetTilesetAchievements();
    const auto connect = [this](SpriteButton* button, void (SkinSelection::*operation)()) {
        if (button != nullptr)
            button->OnPressed.Add([this, operation] { (this->*operation)(); }).BindTo(*this);
    };
    connect(tabLeft, &SkinSelection::SwitchTabLeft);
    connect(tabRight, &SkinSelection::SwitchTabRight);
    connect(buttonConfirm, &SkinSelection::ConfirmTileset);
    connect(buttonInfo, &SkinSelection::DisplayAchievementUnlockInfo);
    connect(buttonHD, &SkinSelection::SetTilesetHD);
    // Read before SwitchTileset, which applies whatever hd holds; the name and lock lists above
    // must be filled by then too.
    hd = Config::GetTileMapHD();
    SwitchTileset(Config::GetTileMapIndex());
}

void SkinSelection::OnEnable() {
    if (!setUp) SetUp();
    confirmedNewSelection = false;
    baseSelection = Config::GetTileMapIndex();
    baseHD = Config::GetTileMapHD();
}

void SkinSelection::OnDisable() {
    if (confirmedNewSelection) return;
    // hd goes first, because SwitchTileset passes it on with the index.
    hd = baseHD;
    SwitchTileset(baseSelection);
}

bool SkinSelection::IsUnlocked(int index) const {
    // An index without an entry needs no achievement, so it counts as unlocked. A set whose needed
    // name no achievement bears stays locked, as does every set that needs one while there is no
    // statistics manager, since the list is then empty.
    if (index < 0 || static_cast<size_t>(index) >= requiredAchievements.size()) return true;
    const std::optional<std::string>& needed = requiredAchievements[static_cast<size_t>(index)];
    if (!needed) return true;
    const std::vector<Achievement>& achievements = StatisticManager::Achievements();
    return std::any_of(achievements.begin(), achievements.end(),
                       [&](const Achievement& a) { return a.name == *needed && a.completed; });
}

void SkinSelection::Show(SpriteButton* button, bool shown) {
    if (button != nullptr) button->Owner().SetActive(shown);
}

void SkinSelection::SwitchTileset(int index) {
    selection = index;
    Main::SetTileset(index, hd, false);
    const bool unlocked = IsUnlocked(index);
    Show(buttonInfo, !unlocked);
    Show(buttonHD, unlocked);
    if (buttonHDText != nullptr) buttonHDText->SetText(hd ? "HD" : "SD");
    if (title != nullptr) {
        // A locked set keeps its position but not its name: index 2 of 5 reads "Locked" above
        // "3/5".
        const bool named = unlocked && index >= 0 && static_cast<size_t>(index) < totalselections.size();
        title->SetText(fmt::format("{0}\n{1}/{2}",
                                   named ? totalselections[static_cast<size_t>(index)] : kLocked, index + 1,
                                   totalselections.size()));
        // Off and on again, so that whatever follows the title's size lays it out anew.
        title->Owner().SetActive(false);
        title->Owner().SetActive(true);
    }
    if (buttonConfirm != nullptr) buttonConfirm->SetInteractable(unlocked);
}

void SkinSelection::SwitchTabLeft() {
    const int count = static_cast<int>(totalselections.size());
    if (count == 0) return;
    // With 5 sets, left from 0 goes to 4 and left from 3 goes to 2.
    SwitchTileset(selection <= 0 ? count - 1 : selection - 1);
}

void SkinSelection::SwitchTabRight() {
    const int count = static_cast<int>(totalselections.size());
    if (count == 0) return;
    SwitchTileset(selection >= count - 1 ? 0 : selection + 1);
}

void SkinSelection::SetTilesetHD() {
    hd = !hd;
    SwitchTileset(selection);
    if (buttonHDText != nullptr) buttonHDText->SetText(hd ? "HD" : "SD");
}

void SkinSelection::ConfirmTileset() {
    // The confirm button is off for a locked set; a press that reaches here anyway changes nothing.
    if (!IsUnlocked(selection)) return;
    Main::SetTileset(selection, hd, true);
    // Set before menu runs: if that hides the panel, OnDisable would otherwise put the old set
    // back.
    confirmedNewSelection = true;
    if (menu) menu();
}

void SkinSelection::DisplayAchievementUnlockInfo() {
    // A set without a hint shows the prefix alone.
    const std::string hint = static_cast<size_t>(selection) < achievementInfos.size() && selection >= 0
                                 ? achievementInfos[static_cast<size_t>(selection)]
                                 : "";
    ConfirmationWindow::Display(GetRuntime(), kUnlockPrefix + hint, true, {});
}

} // namespace brixelo
