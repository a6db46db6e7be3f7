// The main menu's panels in the game's own menu scene: which panel the back buttons lead to, the quit
// question, the pages of the level list, the options panel's settings and the texts read from resources.
#include "flow/LevelLoader.h"
#include "flow/LoaderWorld.h"
#include "flow/Main.h"
#include "menus/LevelSelection.h"
#include "menus/LevelSelectionButton.h"
#include "menus/MainMenu.h"
#include "menus/MenuScene.h"
#include "menus/OptionSelection.h"
#include "runtime/FileSystem.h"
#include "runtime/GameObject.h"
#include "runtime/Scene.h"
#include "runtime/TextLabel.h"
#include "storage/Config.h"
#include "storage/FileHelper.h"
#include "storage/ScoreManager.h"
#include "support/TempDir.h"
#include "ui/ButtonInputManager.h"
#include "ui/ConfirmationWindow.h"
#include "ui/SpriteButton.h"
#include "ui/SpriteSlider.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace brixelo {
namespace {

using Menu = MainMenu::Menu;
using test::LoaderWorld;

// Runs the menu scene in a world of its own. Tests call ActiveCollectionOf() before Open(), since
// the level list is built from the collection that is active when its panel opens.
class MainMenuTest : public testing::Test {
protected:
    MainMenuTest() : MainMenuTest("") {}
    // The game's resources read from `resources` ("" for its own).
    explicit MainMenuTest(const std::string& resources) : world(LoaderWorld::Setup::Game, resources) {
        MenuScene::Install(world.Runtime());
    }
    // The panel to show is a static and outlives the fixture; left alone, one test's choice would
    // reach the next.
    ~MainMenuTest() override { MainMenu::menuToDisplay = Menu::MainMenu; }

    // A collection of `count` one-room levels, made the active one.
    void ActiveCollectionOf(int count) {
        std::vector<std::string> names;
        for (int i = 1; i <= count; ++i) {
            names.push_back("Level " + std::to_string(i));
            world.WriteLevel(names.back(), {{0, 0, BlockType::Player}, {1, 0, BlockType::Exit}});
        }
        // No levels means nothing to put in order, so for zero the folder and its data are created
        // directly. Otherwise the collection wouldn't exist and the list would fall back to the
        // default one, as it does for an unreadable collection.
        if (count == 0) {
            FileHelper::CreateCollection(LoaderWorld::kCategory, LoaderWorld::kCollection);
            FileHelper::SetCollectionData(LoaderWorld::kCategory, LoaderWorld::kCollection, {}, true);
        } else {
            world.SetOrder(names);
        }
        Main::SetActiveCollection(LevelCollectionReference(EDataPath::PersistentData, LoaderWorld::kCategory,
                                                           LoaderWorld::kCollection, "Tests"));
    }

    // Polls up to 60 frames for the menu to appear, then steps five more so that the panel has
    // settled.
    MainMenu& Open(Menu panel) {
        MainMenu::Load(panel);
        for (int i = 0; i < 60 && Find() == nullptr; ++i)
            world.Step();
        world.Step(5);
        EXPECT_NE(Find(), nullptr);
        return *Find();
    }

    MainMenu* Find() {
        rt::Scene* scene = world.Runtime().Scenes().GetSceneByName(MainMenu::kScene);
        rt::GameObject* root = scene != nullptr ? scene->FindRoot(MainMenu::kScene) : nullptr;
        return root != nullptr ? root->GetComponent<MainMenu>() : nullptr;
    }

    static LevelSelection& List(const MainMenu& menu) {
        return *menu.View().levelSelectionMenu->GetComponent<LevelSelection>();
    }

    // Counts the buttons' own active flags, so that a page with fewer levels than buttons shows up
    // as a smaller number.
    static int VisibleButtons(const LevelSelection& list) {
        int shown = 0;
        for (const LevelSelectionButton* button : list.selections)
            shown += button->Owner().ActiveSelf() ? 1 : 0;
        return shown;
    }

    LoaderWorld world;
};

TEST_F(MainMenuTest, EachPanelIsShownAloneAndTheStartPanelFirst) {
    MainMenu& menu = Open(Menu::MainMenu);
    EXPECT_TRUE(menu.View().startMenu->ActiveSelf());
    menu.SetMenu(Menu::CustomCampaign);
    for (rt::GameObject* panel : {menu.View().startMenu, menu.View().levelSelectionMenu,
                                  menu.View().optionSelectionMenu, menu.View().creditsMenu})
        EXPECT_FALSE(panel->ActiveSelf()) << panel->Name();
    menu.DisplayConfig();
    EXPECT_TRUE(menu.View().optionSelectionMenu->ActiveSelf());
    EXPECT_FALSE(menu.View().startMenu->ActiveSelf());
}

TEST_F(MainMenuTest, BackLeadsToThePanelBeforeButNeverToTheCollectionBrowser) {
    MainMenu& menu = Open(Menu::MainMenu);
    menu.DisplayConfig();
    menu.View().returnButtons.back()->Press();
    EXPECT_EQ(menu.menu, Menu::MainMenu);

    // The browser opens the level list; leaving it shows the start panel.
    menu.SetMenu(Menu::CollectionSelection);
    // Two steps are taken so that the browser is the panel before the level list. Back would then
    // lead to the browser, but the start panel is expected instead.
    menu.SetMenu(Menu::LevelSelection);
    menu.ReturnToLastMenu();
    EXPECT_EQ(menu.menu, Menu::MainMenu);
    EXPECT_TRUE(menu.View().startMenu->ActiveSelf());
}

TEST_F(MainMenuTest, QuittingIsAskedOnTheStartPanelOnly) {
    MainMenu& menu = Open(Menu::LevelSelection);
    menu.OnExit();
    EXPECT_FALSE(ConfirmationWindow::IsDisplaying());
    menu.ReturnToLastMenu();
    ASSERT_EQ(menu.menu, Menu::MainMenu);
    menu.OnExit();
    ASSERT_TRUE(ConfirmationWindow::IsDisplaying());
    ASSERT_NE(ConfirmationWindow::Instance()->textIndication, nullptr);
    EXPECT_EQ(ConfirmationWindow::Instance()->textIndication->Text(), "Do you want to quit?");
    // Cancel must drop the request: a frame later the platform still has no quit asked of it.
    ConfirmationWindow::Instance()->OnCancel();
    world.Step();
    EXPECT_FALSE(world.driver.Services().QuitRequested());
}

TEST_F(MainMenuTest, VersionLabelIsVFollowedByTheVersion) {
    MainMenu& menu = Open(Menu::MainMenu);
    EXPECT_EQ(menu.View().versionText->Text(), "v" + world.driver.Services().VersionText());
}

// Six buttons to a page: 13 levels fill pages one and two and leave one for page three.
TEST_F(MainMenuTest, ThirteenLevelsMakeThreePagesTheLastWithOneButton) {
    ActiveCollectionOf(13);
    LevelSelection& list = List(Open(Menu::LevelSelection));
    EXPECT_EQ(list.totalTabs, 3);
    EXPECT_EQ(VisibleButtons(list), 6);
    EXPECT_FALSE(list.tabLeft->Interactable());
    list.tabRight->Press();
    list.tabRight->Press();
    // Pages count from 1 but the index within a page from 0. On page three, index 0 is the level
    // at 2 * 6 + 0 = 12, counted from 0, which is "Level 13"; index 1 is past the end and gives an
    // empty name.
    EXPECT_EQ(list.activeTab, 3);
    EXPECT_EQ(VisibleButtons(list), 1);
    EXPECT_EQ(list.GetLevelByTabIndex(0), "Level 13");
    EXPECT_EQ(list.GetLevelByTabIndex(1), "");
    EXPECT_FALSE(list.tabRight->Interactable());
    EXPECT_TRUE(list.tabLeft->Interactable());
}

TEST_F(MainMenuTest, AnEmptyCollectionShowsOnlyItsText) {
    ActiveCollectionOf(0);
    LevelSelection& list = List(Open(Menu::LevelSelection));
    EXPECT_EQ(VisibleButtons(list), 0);
    EXPECT_TRUE(list.collectionEmptyText->Owner().ActiveSelf());
    // Nothing to turn means no pager: the arrow and the page text are hidden, not merely disabled
    // like the left arrow on the first of three pages.
    EXPECT_FALSE(list.tabLeft->Owner().ActiveSelf());
    EXPECT_FALSE(list.tabText->Owner().ActiveSelf());
}

TEST_F(MainMenuTest, AnUnreadableActiveCollectionFallsBackToTheDefault) {
    // The reference is set without creating the folder, so it can't be read and the list takes a
    // collection of category "Main".
    Main::SetActiveCollection(LevelCollectionReference(EDataPath::PersistentData, "Custom", "Gone", "Gone"));
    LevelSelection& list = List(Open(Menu::LevelSelection));
    EXPECT_EQ(list.collectionReference.category, "Main");
    EXPECT_GT(list.totalLevels, 0);
}

TEST_F(MainMenuTest, ReturningFromALevelOfPageThreeShowsItSelected) {
    ActiveCollectionOf(13);
    ScoreManager::StoreScore(500, 2, "Level 13", LoaderWorld::kCollection, LoaderWorld::kCategory,
                             EDataPath::PersistentData);
    // Playing the level makes it the current one, and the list opens on the page that holds it:
    // level 13 is the only button of page three, hence the front one is selected.
    ASSERT_TRUE(world.LoadAndSettle("Level 13"));
    MainMenu& menu = Open(Menu::LevelSelection);
    LevelSelection& list = List(menu);
    EXPECT_EQ(list.activeTab, 3);
    EXPECT_EQ(ButtonInputManager::Instance()->Selection(), list.selections.front());
    EXPECT_EQ(list.selections.front()->StarCount(), 2);
}

TEST_F(MainMenuTest, ChoosingALevelLoadsItAndLocksTheList) {
    ActiveCollectionOf(3);
    LevelSelection& list = List(Open(Menu::LevelSelection));
    list.selections[1]->Press();
    // The list is locked at once, before the level has loaded, so a second press can't choose
    // another level meanwhile.
    EXPECT_FALSE(list.selections[0]->Interactable());
    ASSERT_TRUE(world.Settle());
    EXPECT_EQ(LevelLoader::Current().level, "Level 2");
    EXPECT_EQ(LevelLoader::Current().scene, LevelLoader::kCoreScene);
}

// A resources folder with nothing but the menu's two texts.
class MenuTexts {
protected:
    explicit MenuTexts(const std::string& news) {
        std::filesystem::create_directories(folder.Path() + "/Menu");
        rt::fs::WriteAtomic(folder.Path() + "/" + MenuScene::kNewsResource, news);
        rt::fs::WriteAtomic(folder.Path() + "/" + MenuScene::kCreditsResource, "Made by us.\nFonts: ours.\n");
    }
    test::TempDir folder;
};

// The address with the spaces and line end an editor leaves around it.
class WithNewsTest : private MenuTexts, public MainMenuTest {
protected:
    // MenuTexts is listed as the first base, so its folder is filled before MainMenuTest starts
    // the game on it and is removed only after the world is gone.
    WithNewsTest() : MenuTexts(" https://news.invalid/brixelo \n"), MainMenuTest(folder.Path()) {}
};

// The same setup with blank space in place of an address; nothing is left once it is trimmed,
// which hides the button.
class WithoutNewsTest : private MenuTexts, public MainMenuTest {
protected:
    WithoutNewsTest() : MenuTexts(" \n"), MainMenuTest(folder.Path()) {}
};

TEST_F(WithNewsTest, TheNewsButtonOpensTheAddressOfItsResource) {
    MainMenu& menu = Open(Menu::MainMenu);
    ASSERT_TRUE(menu.View().newsButton->Owner().ActiveSelf());
    menu.View().newsButton->Press();
    // Exactly one address is opened, without the spaces and the line end in the file.
    EXPECT_EQ(world.driver.Services().openedUrls, std::vector<std::string>{"https://news.invalid/brixelo"});
}

TEST_F(WithNewsTest, TheCreditsShowTheirResourceText) {
    MainMenu& menu = Open(Menu::Credits);
    const rt::GameObject* text = menu.View().creditsMenu->FindChild("Text");
    ASSERT_NE(text, nullptr);
    // Unlike the address, the credits are shown as written, with the final line end kept.
    EXPECT_EQ(text->GetComponent<rt::TextLabel>()->Text(), "Made by us.\nFonts: ours.\n");
}

TEST_F(WithoutNewsTest, TheNewsButtonIsHidden) {
    MainMenu& menu = Open(Menu::MainMenu);
    EXPECT_FALSE(menu.View().newsButton->Owner().ActiveSelf());
    // The play button is checked as well, so that a menu with no buttons at all wouldn't pass.
    EXPECT_TRUE(menu.View().playButton->Owner().ActiveSelf());
}

} // namespace
} // namespace brixelo
