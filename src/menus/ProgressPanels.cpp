/*
 * Builds the two panels as inactive children of the menu's root and hands them to the main menu
 * through its pieces, together with their Back buttons. Each panel carries a component that is
 * given its widgets and settings here. The achievement list gets the name of a template rather
 * than finished entries, so the template is registered before the list is set up.
 */
#include "menus/ProgressPanels.h"

#include "flow/Main.h"
#include "play/HudPictures.h"
#include "play/MenuBuilder.h"
#include "progress/AchievementSelection.h"
#include "progress/GameAchievements.h"
#include "progress/SkinSelection.h"
#include "runtime/GameObject.h"
#include "runtime/Runtime.h"
#include "runtime/SpriteRenderer.h"
#include "runtime/TextLabel.h"
#include "ui/SpriteButton.h"
#include "ui/SpriteSlider.h"

namespace brixelo {

namespace {

constexpr rt::Vec2 kTab{1.2F, 0.85F};
constexpr rt::Vec2 kWide{2.4F, 0.85F};
constexpr rt::Vec2 kTrack{5.0F, 0.45F};
constexpr float kTitleSize = 0.5F;

SpriteButton& Back(const MenuBuilder& build, rt::GameObject& panel, MainMenu::Pieces& pieces) {
    SpriteButton& back = build.Button(panel, "Back", {0, -4.2F}, kWide, "Back", true);
    // No handler is attached here: the button is only listed, and what a press does is up to the
    // user of that list.
    pieces.returnButtons.push_back(&back);
    return back;
}

} // namespace

void ProgressPanels::BuildSkinPanel(const MenuBuilder& build, rt::GameObject& root,
                                    MainMenu::Pieces& pieces) {
    rt::GameObject& panel = build.Object(root, "Skin Selection");
    // Switched off before the component is added, so the panel is inactive while the component's
    // fields are still being filled.
    panel.SetActive(false);
    pieces.skinSelectionMenu = &panel;
    auto& skins = panel.AddComponent<SkinSelection>();
    skins.title = &build.Label(panel, "Title", {0, 3.3F}, kTitleSize);
    skins.tabLeft = &build.Button(panel, "Previous", {-3.0F, 3.3F}, kTab, "<");
    skins.tabRight = &build.Button(panel, "Next", {3.0F, 3.3F}, kTab, ">");
    skins.buttonInfo = &build.Button(panel, "Info", {-1.4F, -3.1F}, kWide, "How?");
    // Shares its spot with the Info button, so showing both at once would draw one over the other.
    skins.buttonHD = &build.Button(panel, "Quality", {-1.4F, -3.1F}, kWide, "SD");
    skins.buttonHDText = skins.buttonHD->text;
    skins.buttonConfirm = &build.Button(panel, "Confirm", {1.4F, -3.1F}, kWide, "Choose");
    skins.achievementInfos = GameAchievements::TilesetHints(Main::GetTilesetNames());
    // The main menu is looked up at the call, not now, so it may be added to the root after this
    // panel is built. Without one the call does nothing. The root is held by reference and must
    // outlive the callback.
    skins.menu = [&root] {
        if (auto* menu = root.GetComponent<MainMenu>()) menu->SetMenu(MainMenu::Menu::MainMenu);
    };
    Back(build, panel, pieces);
}

void ProgressPanels::BuildAchievementPanel(const MenuBuilder& build, rt::GameObject& root,
                                           MainMenu::Pieces& pieces) {
    rt::Runtime& runtime = root.GetRuntime();
    // The templates belong to the runtime, so building the panel again finds the entry already
    // registered and skips it.
    if (!runtime.GetTemplates().Has(kEntryTemplate)) {
        runtime.GetTemplates().Register(kEntryTemplate, [](rt::GameObject& entry) {
            // The function outlives this call, so it makes its own builder from the entry's
            // runtime instead of capturing the one passed in.
            const MenuBuilder make(entry.GetRuntime());
            auto& slider = entry.AddComponent<SpriteSlider>();
            slider.interactable = false;
            slider.addPercentageToText = false;
            // Created before the press object, which has to be the second child.
            rt::GameObject& track = entry.CreateChild("Track");
            slider.baseSprite =
                &make.Picture(track, HudPictures::kSliderTrack, kTrack, MenuBuilder::kFaceOrder);
            // The second child: pressing the entry tells its description.
            rt::GameObject& press = entry.CreateChild("Press");
            auto& button = press.AddComponent<SpriteButton>();
            button.spriteRenderer =
                &make.Picture(press, HudPictures::kSliderFill, kTrack, MenuBuilder::kFaceOrder + 1);
            // One picture serves twice: it is the button's face and also the slider's fill.
            slider.sliderSprite = button.spriteRenderer;
            slider.text = &make.Label(entry, "Caption", {}, MenuBuilder::kCaptionSize);
        });
    }
    rt::GameObject& panel = build.Object(root, "Achievements");
    panel.SetActive(false);
    pieces.achievementsMenu = &panel;
    build.Label(panel, "Title", {0, 3.6F}, kTitleSize, "Achievements");
    auto& list = panel.AddComponent<AchievementSelection>();
    list.sliderTemplate = kEntryTemplate;
    list.listParent = &panel;
    list.firstPosition = {0, 2.9F, 0};
    // The step of 0.52 exceeds the track's height of 0.45, so entries spaced by it keep a gap of
    // 0.07.
    list.sliderOffset = -0.52F;
    Back(build, panel, pieces);
}

} // namespace brixelo
