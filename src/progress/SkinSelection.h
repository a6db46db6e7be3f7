// The skin panel: steps through the tile sets with wrap-around tabs, previews each one live on the
// whole screen without saving it, tells how a locked set is earned, toggles the standard and
// high-definition variant of an unlocked set, and makes the shown set permanent on confirm. Leaving
// without confirming puts back the set saved when the panel was shown.
#pragma once

#include "progress/Achievement.h"
#include "runtime/Component.h"
#include "runtime/TextLabel.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace brixelo {

class SpriteButton;

class SkinSelection : public rt::Component {
public:
    static constexpr const char* kLocked = "Locked";
    static constexpr const char* kUnlockPrefix = "Unlock:\n ";

    // Back to the menu's start panel (the menu's SetMenu); may be empty.
    std::function<void()> menu;
    rt::TextLabel* title = nullptr;
    SpriteButton* tabLeft = nullptr;
    SpriteButton* tabRight = nullptr;
    SpriteButton* buttonConfirm = nullptr;
    SpriteButton* buttonInfo = nullptr;
    SpriteButton* buttonHD = nullptr;
    rt::TextLabel* buttonHDText = nullptr;
    // One unlock hint per tile set, by index.
    std::vector<std::string> achievementInfos;

    bool confirmedNewSelection = false;
    int baseSelection = 0;
    bool baseHD = false;
    bool hd = false;
    int selection = 0;
    std::vector<std::string> totalselections;
    // Per tile set, the name of the achievement that earns it; none: always available.
    std::vector<std::optional<std::string>> requiredAchievements;

    void SwitchTileset(int index);
    void SwitchTabLeft();
    void SwitchTabRight();
    void SetTilesetHD();
    void ConfirmTileset();
    void DisplayAchievementUnlockInfo();

    // Whether the set at `index` may be chosen: it needs nothing, or its achievement is completed.
    bool IsUnlocked(int index) const;

protected:
    // Shown.
    void OnEnable() override;
    // Hidden.
    void OnDisable() override;

private:
    void SetUp();
    static void Show(SpriteButton* button, bool shown);

    bool setUp = false;
};

} // namespace brixelo
