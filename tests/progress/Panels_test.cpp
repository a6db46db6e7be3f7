// The skin panel and the achievement list, driven through their buttons as the menu will show them.
#include "ProgressTest.h"
#include "flow/LevelPlayer.h"
#include "flow/Main.h"
#include "progress/AchievementSelection.h"
#include "progress/GameAchievements.h"
#include "progress/ProgressServices.h"
#include "progress/SkinSelection.h"
#include "runtime/Runtime.h"
#include "storage/Config.h"
#include "ui/ConfirmationWindow.h"
#include "ui/SpriteButton.h"
#include "ui/SpriteSlider.h"

#include <gmock/gmock.h>

namespace brixelo::test {
namespace {

// Builds the panel by hand on an inactive object and shows or leaves it by switching that object
// on and off. What the player sees is read from the panel's labels, what the game uses from Main,
// and what is saved from Config.
class SkinSelectionTest : public ProgressTest {
protected:
    SkinSelectionTest() {
        // The progress services get a frame to start before the panel exists, because locks and
        // hints depend on achievements.
        ProgressServices::Start(driver.Runtime(), [] { return 15; });
        Run(kStep);
        rt::GameObject& root = driver.Runtime().Scenes().KeptScene().CreateObject("Skin Selection");
        // Kept inactive while the fields are wired, so the panel does not wake up with null
        // buttons.
        root.SetActive(false);
        const auto button = [&root](const char* name) {
            return &root.CreateChild(name).AddComponent<SpriteButton>();
        };
        panel = &root.AddComponent<SkinSelection>();
        panel->title = &root.CreateChild("Title").AddComponent<rt::TextLabel>();
        panel->tabLeft = button("Left");
        panel->tabRight = button("Right");
        panel->buttonConfirm = button("Confirm");
        panel->buttonInfo = button("Info");
        panel->buttonHD = button("HD");
        panel->buttonHDText = &panel->buttonHD->Owner().CreateChild("Text").AddComponent<rt::TextLabel>();
        panel->achievementInfos = GameAchievements::TilesetHints(Main::GetTilesetNames());
        // Counts the returns to the menu, which lets a test prove that a refused confirmation did
        // not leave the panel.
        panel->menu = [this] { ++returnsToMenu; };
    }

    // Hiding the object stands for leaving the panel, which is when an unconfirmed choice is
    // undone. The step lets the change take effect.
    void ShowPanel(bool visible) {
        panel->Owner().SetActive(visible);
        Run(kStep);
    }
    static int Current() { return Main::instance->currentTileset; }
    static bool CurrentHD() { return Main::instance->currentTilesetHD; }

    // Constructed after the base's driver, whose runtime it needs, and before the constructor body
    // runs.
    LevelPlayer services{driver.Runtime()};
    SkinSelection* panel = nullptr;
    int returnsToMenu = 0;
};

// The title shows the index plus one: left from index 0 wraps to 3, shown as "4/4", and right from
// there returns to 0. A press takes effect without a step.
TEST_F(SkinSelectionTest, TabsWrapAroundBothWays) {
    ShowPanel(true);
    EXPECT_EQ(panel->title->Text(), "Classic\n1/4");
    panel->tabLeft->Press();
    EXPECT_EQ(panel->title->Text(), "Locked\n4/4");
    EXPECT_EQ(Current(), 3);
    panel->tabRight->Press();
    EXPECT_EQ(panel->title->Text(), "Classic\n1/4");
    EXPECT_EQ(Current(), 0);
}

// Nothing has been won, so the set at index 1 is locked: its name is hidden, yet it is applied to
// Main as a preview.
TEST_F(SkinSelectionTest, LockedSetIsPreviewedButCannotBeConfirmedAndTellsHowToEarnIt) {
    ShowPanel(true);
    panel->tabRight->Press();
    EXPECT_EQ(panel->title->Text(), "Locked\n2/4");
    EXPECT_EQ(Current(), 1) << "the screen already shows the locked set";
    EXPECT_TRUE(panel->buttonInfo->Owner().ActiveSelf());
    EXPECT_FALSE(panel->buttonHD->Owner().ActiveSelf());
    EXPECT_FALSE(panel->buttonConfirm->Interactable());
    // Pressed although it is not interactable, to show that the press is ignored: no return to the
    // menu and no change in Config.
    panel->buttonConfirm->Press();
    EXPECT_EQ(returnsToMenu, 0);
    EXPECT_EQ(Config::GetTileMapIndex(), 0);
    panel->buttonInfo->Press();
    Run(kStep);
    ASSERT_NE(ConfirmationWindow::Instance(), nullptr);
    EXPECT_EQ(ConfirmationWindow::Instance()->textIndication->Text(),
              "Unlock:\n Complete \"Tunnel Rat\": win 5 levels.");
}

TEST_F(SkinSelectionTest, LeavingRestoresTheSavedSetAndConfirmingKeepsTheNewOne) {
    // Five wins meet the requirement of "Tunnel Rat", so the set at index 1 shows its name and can
    // be confirmed.
    StatisticManager::IncrementStatistic(Statistic::LevelsCompleted, 5);
    ShowPanel(true);
    panel->tabRight->Press();
    EXPECT_EQ(panel->title->Text(), "Crystal Caves\n2/4");
    EXPECT_FALSE(panel->buttonInfo->Owner().ActiveSelf());
    EXPECT_TRUE(panel->buttonConfirm->Interactable());
    panel->buttonHD->Press();
    EXPECT_EQ(panel->buttonHDText->Text(), "HD");
    EXPECT_TRUE(CurrentHD());
    // Left without confirming, so both parts of the preview, the set and its HD flag, fall back to
    // the saved values.
    ShowPanel(false);
    EXPECT_EQ(Current(), 0);
    EXPECT_FALSE(CurrentHD());

    ShowPanel(true);
    panel->tabRight->Press();
    panel->buttonHD->Press();
    // One press gives "HD" again, so reopening had started from the saved flag, which is off; a
    // kept preview would have been toggled off here.
    EXPECT_EQ(panel->buttonHDText->Text(), "HD");
    panel->buttonConfirm->Press();
    EXPECT_EQ(returnsToMenu, 1);
    // The same way out as before, but after a confirmation it keeps index 1 with HD, and Config
    // holds both.
    ShowPanel(false);
    EXPECT_EQ(Current(), 1);
    EXPECT_TRUE(CurrentHD());
    EXPECT_EQ(Config::GetTileMapIndex(), 1);
    EXPECT_TRUE(Config::GetTileMapHD());
}

// Supplies a small entry template in place of the menu's own and lets the list build its rows from
// it.
class AchievementSelectionTest : public ProgressTest {
protected:
    static constexpr const char* kEntry = "Test Achievement Entry";

    AchievementSelectionTest() {
        // The caption and the button are children of the entry, while the slider sits on the entry
        // itself and points to the caption. The test relies on this shape when it goes from a
        // button to its parent.
        driver.Runtime().GetTemplates().Register(kEntry, [](rt::GameObject& entry) {
            auto& caption = entry.CreateChild("Caption").AddComponent<rt::TextLabel>();
            entry.CreateChild("Button").AddComponent<SpriteButton>();
            entry.AddComponent<SpriteSlider>().text = &caption;
        });
    }

    // The list is configured while inactive and builds its entries once it is activated, so the
    // template name, parent and first position must be set before that. Call it after
    // StartManager, which supplies the achievements.
    AchievementSelection& ShowList() {
        rt::GameObject& root = driver.Runtime().Scenes().KeptScene().CreateObject("Achievements");
        root.SetActive(false);
        auto& list = root.AddComponent<AchievementSelection>();
        list.sliderTemplate = kEntry;
        list.listParent = &root;
        list.firstPosition = {0, 4, 0};
        root.SetActive(true);
        Run(kStep);
        return list;
    }
};

TEST_F(AchievementSelectionTest, BarsShowProgressClampedWithFadedCaptionsUntilComplete) {
    StartManager({Make("Nothing needed", Statistic::EditorLevelsPlayed, 0),
                  Make("Over", Statistic::LevelsCompleted, 1), Make("Half", Statistic::LevelsCompleted, 4)});
    StatisticManager::IncrementStatistic(Statistic::LevelsCompleted, 2);
    AchievementSelection& list = ShowList();
    ASSERT_EQ(list.spriteButtons.size(), 3U);
    struct Expected {
        float fill;
        float opacity;
    };
    // With two levels completed, "Over" is 2/1, cut to 1 and shown at full opacity, and "Half" is
    // 2/4 = 0.5 with a faded caption. A requirement of 0 gives an empty bar and a faded caption,
    // not a division by zero.
    const Expected expected[] = {{0, 0.65F}, {1, 1}, {0.5F, 0.65F}};
    for (size_t i = 0; i < 3; ++i) {
        rt::GameObject& entry = *list.spriteButtons[i]->Owner().Parent();
        auto* slider = entry.GetComponent<SpriteSlider>();
        EXPECT_FLOAT_EQ(slider->LastAmount(), expected[i].fill) << i;
        EXPECT_FLOAT_EQ(slider->text->GetColor().a, expected[i].opacity) << i;
        // Rows go down by 2.7 from the first position: 4, then 1.3, then -1.4.
        EXPECT_FLOAT_EQ(entry.LocalPosition().y, 4 - 2.7F * static_cast<float>(i)) << i;
    }
    // The third button opens the window with its own achievement's description, which Make built
    // as "Half done".
    list.spriteButtons[2]->Press();
    Run(kStep);
    ASSERT_NE(ConfirmationWindow::Instance(), nullptr);
    EXPECT_EQ(ConfirmationWindow::Instance()->textIndication->Text(), "Half done");
}

} // namespace
} // namespace brixelo::test
