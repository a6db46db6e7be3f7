// The two main-menu panels of the player's progress: the skin panel and the achievement list, built into
// the menu's root with the menu's own widgets.
#pragma once

#include "menus/MainMenu.h"

namespace brixelo {

class MenuBuilder;

class ProgressPanels {
public:
    static constexpr const char* kEntryTemplate = "Achievement Entry";

    static void BuildSkinPanel(const MenuBuilder& build, rt::GameObject& root, MainMenu::Pieces& pieces);
    static void BuildAchievementPanel(const MenuBuilder& build, rt::GameObject& root,
                                      MainMenu::Pieces& pieces);
};

} // namespace brixelo
