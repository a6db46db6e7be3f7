// The "Main Menu" scene, built in code: the menu camera, the focus manager, the darkening background
// over the recorded play behind it, and the panels laid out for the screen. Installing it also makes
// it the way back from play: the loader's navigation opens the menu's start panel or level list.
#pragma once

#include "flow/FlowPorts.h"
#include "runtime/Component.h"

namespace brixelo {

namespace rt {
class Runtime;
class Scene;
} // namespace rt

class MenuScene final : public IGameNavigation {
public:
    // The resource that holds the news page's address ("" or none: no news button).
    static constexpr const char* kNewsResource = "Menu/News.txt";
    static constexpr const char* kCreditsResource = "Menu/Credits.txt";

    // Registers the scene with the runtime; call once, after the game's services have started.
    static void Install(rt::Runtime& runtime);
    // The loader's way to the menu, for the whole run.
    static MenuScene& Navigation();

    static void Build(rt::Scene& scene);

    void LoadMainMenu() override;
    void LoadLevelList() override;
    // Until the level editor exists, a level opened from it returns to the start panel.
    void LoadEditor(const std::string& level, const std::string& collection) override;
};

} // namespace brixelo
