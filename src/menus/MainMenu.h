// The main menu: one component that switches between the panels of the "Main Menu" scene (the start
// panel, the level list, the tile sets, the options, the collection browser, the credits and the
// achievements) over a darkened recorded play of a built-in level. Other scenes come back to it with
// `Load`, naming the panel to show.
#pragma once

#include "runtime/Component.h"
#include "runtime/Subscription.h"
#include "runtime/TweenHandle.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brixelo {

namespace rt {
class Camera;
class GameObject;
class Runtime;
class SpriteRenderer;
class TextLabel;
} // namespace rt

class SpriteButton;

class MainMenu : public rt::Component {
public:
    enum class Menu : int32_t {
        MainMenu = 0,
        LevelSelection = 1,
        // No panel of its own: every panel is hidden.
        CustomCampaign = 2,
        SkinSelection = 3,
        OptionSelection = 4,
        CollectionSelection = 5,
        Credits = 6,
        Achievements = 7,
    };

    static constexpr const char* kScene = "Main Menu";
    static constexpr const char* kQuitQuestion = "Do you want to quit?";
    static constexpr float kFadeSeconds = 0.5F;

    // The panel of a name on the command line ("start", "levels", ...), and the names of the panels that
    // can be opened so.
    static std::optional<Menu> ParseMenu(const std::string& name);
    static const std::vector<std::string>& MenuNames();

    // What the scene builds; a missing panel or button is null.
    struct Pieces {
        rt::GameObject* startMenu = nullptr;
        rt::GameObject* levelSelectionMenu = nullptr;
        rt::GameObject* skinSelectionMenu = nullptr;
        rt::GameObject* optionSelectionMenu = nullptr;
        rt::GameObject* collectionSelectionMenu = nullptr;
        rt::GameObject* creditsMenu = nullptr;
        rt::GameObject* achievementsMenu = nullptr;
        SpriteButton* playButton = nullptr;
        SpriteButton* editorButton = nullptr;
        SpriteButton* buttonExit = nullptr;
        SpriteButton* buttonConfig = nullptr;
        SpriteButton* buttonInfo = nullptr;
        SpriteButton* collectionButton = nullptr;
        SpriteButton* achievementsButton = nullptr;
        SpriteButton* newsButton = nullptr;
        SpriteButton* skinsButton = nullptr;
        rt::TextLabel* newsButtonText = nullptr;
        rt::TextLabel* versionText = nullptr;
        rt::SpriteRenderer* background = nullptr;
        std::vector<SpriteButton*> returnButtons;
        rt::Camera* activeCamera = nullptr;
        // Where the news button leads; "" hides it.
        std::string newsAddress;
    };

    explicit MainMenu(Pieces scene) : pieces(std::move(scene)) {}

    // The panel shown when the menu scene starts.
    static inline Menu menuToDisplay = Menu::MainMenu;
    Menu lastMenu = Menu::MainMenu;
    Menu menu = Menu::MainMenu;

    // Loads the menu scene in place of every scene, showing `panel`; the runtime is the one the menu
    // scene was installed in (MenuScene::Install).
    static void Load(Menu panel);
    static void SetRuntime(rt::Runtime* runtime) { installed = runtime; }

    void SetMenu(Menu m);
    void DisplayLevelSelection() { SetMenu(Menu::LevelSelection); }
    // Opens the level editor on its collections.
    void DisplayEditorMenu();
    void DisplaySkinMenu() { SetMenu(Menu::SkinSelection); }
    void DisplayConfig() { SetMenu(Menu::OptionSelection); }
    void DisplayCollectionSelection() { SetMenu(Menu::CollectionSelection); }
    void DisplayInfo() { SetMenu(Menu::Credits); }
    void DisplayAchievements() { SetMenu(Menu::Achievements); }
    void ReturnToLastMenu();
    // On the start panel only: asks whether to quit, and quits on yes.
    void OnExit();
    void OpenNews();

    const Pieces& View() const { return pieces; }

protected:
    void OnCreate() override;

private:
    void Connect(SpriteButton* button, void (MainMenu::*handler)());
    void FadeBackground(Menu m);
    void FocusPanel(Menu m);
    rt::GameObject* PanelOf(Menu m) const;

    Pieces pieces;
    std::vector<rt::Subscription> handlers;
    rt::TweenHandle backgroundFade;

    static inline rt::Runtime* installed = nullptr;
};

} // namespace brixelo
