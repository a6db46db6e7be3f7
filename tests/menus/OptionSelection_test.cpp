// The options panel writes through to the settings on every change and on nothing else.
#include "flow/LoaderWorld.h"
#include "flow/PresentationPorts.h"
#include "menus/MainMenu.h"
#include "menus/MenuScene.h"
#include "menus/OptionSelection.h"
#include "presentation/PresentationSettings.h"
#include "runtime/FileSystem.h"
#include "runtime/GameObject.h"
#include "runtime/Scene.h"
#include "runtime/TextLabel.h"
#include "storage/Config.h"
#include "ui/SpriteButton.h"
#include "ui/SpriteSlider.h"

#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace brixelo {
namespace {

using test::LoaderWorld;

TEST(OptionSelectionCycle, FrameRatesGoRoundInOrder) {
    // 45 isn't one of the offered rates, so it goes to 30, the lowest, as the highest does.
    const std::vector<std::pair<int, int>> cases{{60, 90},  {90, 100}, {100, 120},
                                                 {120, 30}, {30, 60},  {45, 30}};
    for (const auto& [from, to] : cases)
        EXPECT_EQ(OptionSelection::NextFrameRate(from), to) << from;
}

class OptionSelectionTest : public testing::Test {
protected:
    // The ports are connected before the menu is loaded, so that a volume changed on the panel
    // reaches the stored settings. The destructor connects an empty set again, as
    // PresentationSettings would otherwise carry them into the next test.
    OptionSelectionTest() {
        MenuScene::Install(world.Runtime());
        // The volumes are stored through the settings, as in the game.
        PresentationPorts::ConnectServices();
        MainMenu::Load(MainMenu::Menu::MainMenu);
        world.Step(10);
        rt::Scene* scene = world.Runtime().Scenes().GetSceneByName(MainMenu::kScene);
        menu = scene->FindRoot(MainMenu::kScene)->GetComponent<MainMenu>();
    }

    ~OptionSelectionTest() override { PresentationSettings::Connect({}); }

    OptionSelection& Show() {
        menu->DisplayConfig();
        return *menu->View().optionSelectionMenu->GetComponent<OptionSelection>();
    }

    // The `true` takes in inactive children, so controls are found on a hidden panel too, as the
    // last test needs. An unknown name throws, since there is no slider to refer to.
    SpriteSlider& Slider(const char* name) const {
        for (SpriteSlider* slider :
             menu->View().optionSelectionMenu->GetComponentsInChildren<SpriteSlider>(true))
            if (slider->Owner().Name() == name) return *slider;
        throw std::logic_error(name);
    }

    SpriteButton& Button(const char* name) const {
        for (SpriteButton* button :
             menu->View().optionSelectionMenu->GetComponentsInChildren<SpriteButton>(true))
            if (button->Owner().Name() == name) return *button;
        throw std::logic_error(name);
    }

    // Gives the raw file text, so a comparison catches a write that alters the stored settings.
    std::optional<std::string> SavedSettings() {
        return rt::fs::ReadText(world.driver.Services().StorageRoot() + "/config.bytes");
    }

    LoaderWorld world{LoaderWorld::Setup::Game};
    MainMenu* menu = nullptr;
};

TEST_F(OptionSelectionTest, OpeningShowsTheStoredValuesAndStoresNothing) {
    Config::SetMusicVolume(0.25F);
    Config::SetSFXVolume(0.5F);
    // Taken after the volumes are set and before the panel opens, so a difference can only come
    // from opening it.
    const auto before = SavedSettings();
    Show();
    EXPECT_FLOAT_EQ(Slider("Music").LastAmount(), 0.25F);
    EXPECT_FLOAT_EQ(Slider("Sound Effects").LastAmount(), 0.5F);
    EXPECT_EQ(SavedSettings(), before);
    EXPECT_EQ(Button("Frame Rate").text->Text(), "FRAMERATE 60");
    EXPECT_EQ(Button("Cloud").text->Text(), "MEGA: LOG OUT");
}

TEST_F(OptionSelectionTest, TheFrameRateButtonCyclesAndSaves) {
    Show();
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) {
        Button("Frame Rate").Press();
        seen.push_back(Config::GetFrameRate());
    }
    // The rate starts at 60, and five presses go once round all five rates: 90, 100, 120, 30 and
    // back to 60.
    EXPECT_EQ(seen, (std::vector<int>{90, 100, 120, 30, 60}));
    EXPECT_EQ(Button("Frame Rate").text->Text(), "FRAMERATE 60");
}

TEST_F(OptionSelectionTest, TheMusicSliderAtZeroStoresTheSmallestVolume) {
    Show();
    Slider("Music").SetPercentage(0);
    // Zero isn't stored as such; the floor is 0.0001. One press of up then adds about a tenth, and
    // the tolerance leaves room for that floor.
    EXPECT_FLOAT_EQ(Config::GetMusicVolume(), 0.0001F);
    Button("Music Up").Press();
    EXPECT_NEAR(Config::GetMusicVolume(), 0.1F, 1e-4);
}

TEST_F(OptionSelectionTest, TogglesFlipTheirSettingAndLabel) {
    Show();
    const bool shake = Config::GetScreenShake();
    Button("Screen Shake").Press();
    EXPECT_NE(Config::GetScreenShake(), shake);
    // `shake` is the value before the press, hence the label reads Off when it was on.
    EXPECT_EQ(Button("Screen Shake").text->Text(), std::string("Screen Shake ") + (shake ? "Off" : "On"));
    const bool keep = Config::GetKeepLevelInView();
    Button("Camera").Press();
    EXPECT_NE(Config::GetKeepLevelInView(), keep);
}

TEST_F(OptionSelectionTest, HidingThePanelDisconnectsIt) {
    Show();
    menu->ReturnToLastMenu();
    const int rate = Config::GetFrameRate();
    // The button can still be pressed from code, but the hidden panel no longer listens, so the
    // rate stays as it was.
    Button("Frame Rate").Press();
    EXPECT_EQ(Config::GetFrameRate(), rate);
}

} // namespace
} // namespace brixelo
