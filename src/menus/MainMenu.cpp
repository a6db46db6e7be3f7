/*
 * Switches the main menu between its panels. Load notes the wanted panel in the static
 * menuToDisplay and loads the scene; the component created there reads it back in OnCreate, once
 * its buttons are connected. The panel buttons and the back buttons lead to SetMenu, which hides
 * the other panels, shows the wanted one, fades the background and moves the focus. One step of
 * history is kept in lastMenu for going back.
 */
#include "menus/MainMenu.h"

#include "editor/EditorScenes.h"
#include "runtime/GameObject.h"
#include "runtime/Runtime.h"
#include "runtime/SpriteRenderer.h"
#include "runtime/TextLabel.h"
#include "ui/ButtonInputManager.h"
#include "ui/ConfirmationWindow.h"
#include "ui/SpriteButton.h"

#include <algorithm>
#include <array>
#include <fmt/core.h>
#include <utility>

namespace brixelo {

namespace {

// The command line's names of the panels that can be shown, in the order of the start panel's buttons.
struct NamedMenu {
    const char* name;
    MainMenu::Menu menu;
};
constexpr std::array<NamedMenu, 7> kNamedMenus{{{"start", MainMenu::Menu::MainMenu},
                                                {"levels", MainMenu::Menu::LevelSelection},
                                                {"browser", MainMenu::Menu::CollectionSelection},
                                                {"skins", MainMenu::Menu::SkinSelection},
                                                {"achievements", MainMenu::Menu::Achievements},
                                                {"options", MainMenu::Menu::OptionSelection},
                                                {"credits", MainMenu::Menu::Credits}}};

// How far the background hides the replay behind each panel; none leaves it as it is.
std::optional<float> BackgroundAlpha(MainMenu::Menu m) {
    // The options and the collection browser fall to the default, so they keep the darkness of the
    // panel they were opened from.
    switch (m) {
    case MainMenu::Menu::MainMenu:
        return 0.2F;
    case MainMenu::Menu::LevelSelection:
        return 0.7F;
    case MainMenu::Menu::SkinSelection:
    case MainMenu::Menu::Achievements:
        return 0.5F;
    case MainMenu::Menu::Credits:
        return 0.85F;
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<MainMenu::Menu> MainMenu::ParseMenu(const std::string& name) {
    // With a std::string on one side this compares the text, not the pointers; upper and lower
    // case differ.
    const auto found = std::find_if(kNamedMenus.begin(), kNamedMenus.end(),
                                    [&name](const NamedMenu& m) { return m.name == name; });
    if (found == kNamedMenus.end()) return std::nullopt;
    return found->menu;
}

const std::vector<std::string>& MainMenu::MenuNames() {
    // Built on the first call and kept, so the returned reference stays valid for later callers.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const NamedMenu& m : kNamedMenus)
            all.emplace_back(m.name);
        return all;
    }();
    return names;
}

void MainMenu::Load(Menu panel) {
    // Set before the load, because the new scene's OnCreate reads it. Without an installed runtime
    // the choice is noted but no scene is loaded.
    menuToDisplay = panel;
    if (installed != nullptr) installed->Scenes().LoadSceneAsync(kScene, rt::LoadMode::Single);
}

void MainMenu::OnCreate() {
    Connect(pieces.playButton, &MainMenu::DisplayLevelSelection);
    Connect(pieces.editorButton, &MainMenu::DisplayEditorMenu);
    Connect(pieces.buttonExit, &MainMenu::OnExit);
    Connect(pieces.buttonConfig, &MainMenu::DisplayConfig);
    Connect(pieces.collectionButton, &MainMenu::DisplayCollectionSelection);
    Connect(pieces.buttonInfo, &MainMenu::DisplayInfo);
    Connect(pieces.achievementsButton, &MainMenu::DisplayAchievements);
    Connect(pieces.skinsButton, &MainMenu::DisplaySkinMenu);
    Connect(pieces.newsButton, &MainMenu::OpenNews);
    for (SpriteButton* back : pieces.returnButtons)
        Connect(back, &MainMenu::ReturnToLastMenu);
    if (pieces.newsButton != nullptr) pieces.newsButton->Owner().SetActive(!pieces.newsAddress.empty());
    // Formatted, not concatenated: a literal prepended to a temporary trips GCC 12's -Wrestrict at -O3.
    if (pieces.versionText != nullptr)
        pieces.versionText->SetText(fmt::format("v{}", GetRuntime().Services().VersionText()));
    // Comes after the connections. Both menu and lastMenu still hold the start panel here, so
    // going back from a panel that Load opened directly leads to the start.
    SetMenu(menuToDisplay);
}

void MainMenu::Connect(SpriteButton* button, void (MainMenu::*handler)()) {
    if (button == nullptr) return;
    // The subscription is stored in the component, as the handler calls into it through this.
    handlers.push_back(button->OnPressed.Add([this, handler] { (this->*handler)(); }));
}

rt::GameObject* MainMenu::PanelOf(Menu m) const {
    switch (m) {
    case Menu::MainMenu:
        return pieces.startMenu;
    case Menu::LevelSelection:
        return pieces.levelSelectionMenu;
    case Menu::SkinSelection:
        return pieces.skinSelectionMenu;
    case Menu::OptionSelection:
        return pieces.optionSelectionMenu;
    case Menu::CollectionSelection:
        return pieces.collectionSelectionMenu;
    case Menu::Credits:
        return pieces.creditsMenu;
    case Menu::Achievements:
        return pieces.achievementsMenu;
    case Menu::CustomCampaign:
        break;
    }
    return nullptr;
}

void MainMenu::SetMenu(Menu m) {
    // Lists the values of Menu that have a panel; a new panel has to be added here and in PanelOf,
    // or it would not be hidden.
    const std::array panels{Menu::MainMenu,        Menu::LevelSelection,      Menu::SkinSelection,
                            Menu::OptionSelection, Menu::CollectionSelection, Menu::Credits,
                            Menu::Achievements};
    // Hidden first, so that the focus never rests on a panel that is going.
    for (Menu panel : panels)
        if (rt::GameObject* object = PanelOf(panel); object != nullptr && panel != m)
            object->SetActive(false);
    if (rt::GameObject* shown = PanelOf(m)) shown->SetActive(true);
    FadeBackground(m);
    // Remembers the panel being left. After start, then levels, lastMenu is the start panel and
    // menu is the level list.
    lastMenu = menu;
    menu = m;
    FocusPanel(m);
}

void MainMenu::FadeBackground(Menu m) {
    const auto alpha = BackgroundAlpha(m);
    if (!alpha || pieces.background == nullptr) return;
    // Ends a fade still running, so that two of them do not pull the same alpha in different
    // directions.
    backgroundFade.Kill();
    backgroundFade = GetRuntime().Tweens().Fade(*pieces.background, *alpha, kFadeSeconds);
}

// The controller's highlight moves to the new panel's first button, unless the panel chose one (the
// level list selects the level played last).
void MainMenu::FocusPanel(Menu m) {
    rt::GameObject* panel = PanelOf(m);
    ButtonInputManager* manager = ButtonInputManager::Instance();
    if (panel == nullptr || manager == nullptr) return;
    // Walks up from the selected object through its parents; meeting the panel on the way means
    // the selection already lies inside it and is kept.
    if (IInputFocus* selected = manager->Selection()) {
        const rt::GameObject* object = &selected->FocusComponent().Owner();
        for (; object != nullptr; object = object->Parent())
            if (object == panel) return;
    }
    std::vector<SpriteButton*> buttons = panel->GetComponentsInChildren<SpriteButton>();
    // Takes the first button that can be pressed, takes part in controller input and is visible.
    // If there is none, the focus stays where it was.
    const auto first = std::find_if(buttons.begin(), buttons.end(), [](const SpriteButton* button) {
        return button->Interactable() && button->affectedByButtonInput && button->Owner().ActiveInHierarchy();
    });
    if (first != buttons.end()) ButtonInputManager::Focus(**first);
}

void MainMenu::DisplayEditorMenu() {
    EditorScenes::LoadEditor("", "");
}

void MainMenu::ReturnToLastMenu() {
    // The collection browser is never gone back to: leaving the list it opened leads to the start.
    if (lastMenu == Menu::CollectionSelection) {
        lastMenu = Menu::MainMenu;
        SetMenu(Menu::MainMenu);
        return;
    }
    // SetMenu takes its argument by value, so it can overwrite lastMenu while still working with
    // the old panel.
    SetMenu(lastMenu);
}

void MainMenu::OnExit() {
    if (menu != Menu::MainMenu) return;
    rt::Runtime& runtime = GetRuntime();
    // Captures the runtime and not this, so the answer does not depend on the menu component still
    // being there.
    ConfirmationWindow::Display(runtime, kQuitQuestion, false, [&runtime](bool yes) {
        if (yes) runtime.Services().Quit();
    });
}

void MainMenu::OpenNews() {
    if (!pieces.newsAddress.empty()) GetRuntime().Services().OpenUrl(pieces.newsAddress);
}

} // namespace brixelo
