// The collection browser in the game's menu scene: its tabs and pages, the entries that are only in the
// cloud, which buttons each tab and choice allow, and what load, upload and delete do without a cloud
// service behind them.
#include "flow/LoaderWorld.h"
#include "flow/Main.h"
#include "menus/CollectionSelection.h"
#include "menus/CollectionSelectionButton.h"
#include "menus/LevelSelection.h"
#include "menus/MainMenu.h"
#include "menus/MenuScene.h"
#include "online/OnlineDataManager.h"
#include "runtime/FileSystem.h"
#include "runtime/GameObject.h"
#include "runtime/Scene.h"
#include "runtime/SpriteRenderer.h"
#include "runtime/TextLabel.h"
#include "storage/FileHelper.h"
#include "storage/ScoreManager.h"
#include "support/TempDir.h"
#include "ui/ConfirmationWindow.h"
#include "ui/SpriteButton.h"
#include "ui/TextButton.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace brixelo {
namespace {

using Category = CollectionSelection::Category;
using Menu = MainMenu::Menu;
using test::LoaderWorld;

// Runs the real menu scene in a test world and presses its buttons as a player would, with an
// online manager added only by the tests that need one.
class CollectionSelectionTest : public testing::Test {
protected:
    CollectionSelectionTest() : secrets(secretDir.Path()) { MenuScene::Install(world.Runtime()); }
    ~CollectionSelectionTest() override {
        // The manager's hooks point at this fixture and its secrets, so it has to go before they
        // do.
        if (manager != nullptr) manager->Owner().Destroy();
        // This is static and outlives the fixture, so it is put back for the next test.
        MainMenu::menuToDisplay = Menu::MainMenu;
    }

    // The manager the browser asks, without a connection unless `online`, so that nothing is signed in.
    OnlineDataManager& StartManager(bool online) {
        OnlineDataManager::Hooks hooks;
        hooks.networkReachable = [online] { return online; };
        // Counts the requests for a login instead of opening a window.
        hooks.showLoginWindow = [this](auto) { ++loginWindows; };
        hooks.secrets = &secrets;
        // Nothing may leave the machine.
        hooks.settings.apiUrl = "http://127.0.0.1:9/";
        // The manager goes into the kept scene because Open loads the menu scene afterwards, and
        // the manager has to survive that.
        manager = &world.Runtime()
                       .Scenes()
                       .KeptScene()
                       .CreateObject("Online Data Manager")
                       .AddComponent<OnlineDataManager>(hooks);
        return *manager;
    }

    // Writes a collection into the writable storage: the folder, its level files and then the
    // manifest that lists them. With levels = 2 it lists "Level 1.bytes" and "Level 2.bytes",
    // while LevelFilePath is given the names without the extension.
    static void MakeCollection(const std::string& category, const std::string& folder,
                               const std::string& name, int levels = 1, const std::string& identifier = "") {
        FileHelper::CreateCollection(category, folder);
        std::vector<std::string> files;
        for (int i = 1; i <= levels; ++i) {
            files.push_back("Level " + std::to_string(i) + ".bytes");
            rt::fs::WriteAtomic(FileHelper::LevelFilePath(category, folder, "Level " + std::to_string(i)),
                                FileHelper::EncodeLevel({}));
        }
        FileHelper::SetCollectionData(category, folder,
                                      LevelCollectionData(category, name, "", files, 1, identifier), true);
    }

    // Loads the menu on its collection panel and chooses a tab. A manager or collections that the
    // list should show are set up before this call.
    CollectionSelection& Open(Category tab = Category::Main) {
        MainMenu::Load(Menu::CollectionSelection);
        // The browser appears some steps after the load is asked for; the limit of 60 keeps a load
        // that never finishes from hanging the test.
        for (int i = 0; i < 60 && Browser() == nullptr; ++i)
            world.Step();
        world.Step(3);
        CollectionSelection& browser = *Browser();
        TabButton(browser, tab)->Select(false);
        return browser;
    }
    // Shares its name with the alias for the enumeration. Before :: the language looks for types
    // and namespaces only, so Menu::MainMenu still means the alias, while Menu() calls this
    // function. The result is null until the scene, its root and the component are there.
    MainMenu* Menu() {
        rt::Scene* scene = world.Runtime().Scenes().GetSceneByName(MainMenu::kScene);
        rt::GameObject* root = scene != nullptr ? scene->FindRoot(MainMenu::kScene) : nullptr;
        return root != nullptr ? root->GetComponent<MainMenu>() : nullptr;
    }
    // Looked up anew on each call, since loading the menu scene again brings a new browser.
    CollectionSelection* Browser() {
        MainMenu* menu = Menu();
        return menu != nullptr ? menu->View().collectionSelectionMenu->GetComponent<CollectionSelection>()
                               : nullptr;
    }
    static TextButton* TabButton(const CollectionSelection& browser, Category tab) {
        const auto& view = browser.View();
        return tab == Category::Main     ? view.buttonMain
               : tab == Category::Editor ? view.buttonEditor
                                         : view.buttonOnline;
    }
    // Gives one string for each active slot of the current page, the name followed by the count
    // text, such as "Gems 1/3", or "My WEB" for an entry that is only in the cloud.
    static std::vector<std::string> Shown(const CollectionSelection& browser) {
        std::vector<std::string> shown;
        for (const CollectionSelectionButton* slot : browser.View().collectionSelectionButtons)
            if (slot->Owner().ActiveSelf())
                shown.push_back(slot->Collection() + " " + slot->levelCountText->Text());
        return shown;
    }
    // An empty string means that no message is on display, so tests can also check that nothing
    // was said.
    static std::string LastMessage() {
        ConfirmationWindow* window = ConfirmationWindow::Instance();
        return window != nullptr && ConfirmationWindow::IsDisplaying() ? window->textIndication->Text() : "";
    }

    // The world is declared first and therefore destroyed last, after the secrets and their
    // folder.
    LoaderWorld world{LoaderWorld::Setup::Game};
    test::TempDir secretDir;
    EncryptedFileStore secrets;
    OnlineDataManager* manager = nullptr;
    int loginWindows = 0;
};

TEST_F(CollectionSelectionTest, ATabWithoutEntriesShowsTheEmptyIndicatorAndNoPages) {
    CollectionSelection& browser = Open(Category::Online);
    // With no entries the page label is blank, not a count such as "1/1".
    EXPECT_EQ(browser.View().tab->Text(), "");
    EXPECT_TRUE(browser.View().emptyIndicator->ActiveSelf());
    EXPECT_FALSE(browser.View().buttonLeft->Interactable());
    EXPECT_FALSE(browser.View().buttonRight->Interactable());
    EXPECT_TRUE(Shown(browser).empty());
}

TEST_F(CollectionSelectionTest, ElevenEntriesMakeThreePagesTheLastWithOneSlot) {
    for (int i = 0; i < 11; ++i)
        MakeCollection("Editor", "F" + std::to_string(i), "Set " + std::to_string(i));
    CollectionSelection& browser = Open(Category::Editor);
    // The page counts below rest on this size: 11 entries fill two pages of five and leave one for
    // the third.
    ASSERT_EQ(browser.PageSize(), 5);
    EXPECT_EQ(browser.View().tab->Text(), "1/3");
    EXPECT_FALSE(browser.View().emptyIndicator->ActiveSelf());
    EXPECT_EQ(Shown(browser).size(), 5U);
    browser.View().buttonRight->Press();
    browser.View().buttonRight->Press();
    EXPECT_EQ(browser.View().tab->Text(), "3/3");
    EXPECT_EQ(Shown(browser).size(), 1U);
    EXPECT_FALSE(browser.View().buttonRight->Interactable());
    EXPECT_TRUE(browser.View().buttonLeft->Interactable());
    browser.View().buttonRight->Press();
    // Here activeTab is the page number, counted from one, and not the category.
    EXPECT_EQ(browser.activeTab, 3) << "the right button does nothing on the last page";
}

TEST_F(CollectionSelectionTest, MainListsWritableMainCollectionsBeforeTheBuiltInOnes) {
    MakeCollection("Main", "Extra", "Extra");
    CollectionSelection& browser = Open(Category::Main);
    ASSERT_TRUE(browser.collectionInfo.has_value());
    ASSERT_GE(browser.collectionInfo->size(), 2U);
    EXPECT_EQ(browser.collectionInfo->front().folderName, "Extra");
    EXPECT_EQ(browser.collectionInfo->at(1).path, EDataPath::Resources);
    EXPECT_EQ(browser.collectionInfo->at(1).folderName, "Main Quest");
}

TEST_F(CollectionSelectionTest, LevelCountsTellHowManyLevelsHaveAScore) {
    MakeCollection("Editor", "Gems", "Gems", 3);
    // One of the three levels gets a score, which makes the count "1/3".
    ScoreManager::StoreScore(100, 1, "Level 2", "Gems", "Editor", EDataPath::PersistentData);
    CollectionSelection& browser = Open(Category::Editor);
    EXPECT_EQ(Shown(browser), std::vector<std::string>{"Gems 1/3"});
}

TEST_F(CollectionSelectionTest, CloudOnlyEntriesComeFirstUnderTheNameBeforeTheirFirstDash) {
    OnlineDataManager& online = StartManager(false);
    for (int i = 0; i < 5; ++i)
        online.onlineCollections["A" + std::to_string(i)] = "A" + std::to_string(i) + "-guid";
    online.onlineCollections["My"] = "My-Levels-guid";
    // Already on the device: listed once, as the local entry.
    online.onlineCollections["Kept"] = "Kept-guid";
    MakeCollection("Editor", "Kept-guid", "Kept");
    CollectionSelection& browser = Open(Category::Editor);
    // Five entries from A0 to A4, then "My" and the local "Kept" make seven; "Kept" would be an
    // eighth if its cloud copy were listed as well.
    ASSERT_EQ(browser.collectionInfo->size(), 7U);
    EXPECT_EQ(browser.collectionInfo->back().folderName, "Kept-guid");
    EXPECT_FALSE(CollectionSelection::IsCloudOnly(browser.collectionInfo->back()));

    // The first page takes A0 to A4, so the second begins with the last cloud-only entry and ends
    // with the local one.
    browser.View().buttonRight->Press();
    EXPECT_EQ(Shown(browser), (std::vector<std::string>{"My WEB", "Kept 0/1"}));
    browser.View().collectionSelectionButtons[0]->Press();
    // The slot shows the short name, but choosing it records the full identifier as the folder.
    EXPECT_EQ(browser.activeCollectionFolder, "My-Levels-guid");
    // The picture on the load button tells the two kinds apart: download for an entry that is only
    // in the cloud, select for one on the device.
    EXPECT_EQ(browser.View().loadPicture->GetSprite(), browser.View().downloadSprite);
    browser.View().collectionSelectionButtons[1]->Press();
    EXPECT_EQ(browser.View().loadPicture->GetSprite(), browser.View().selectSprite);

    // Loading a cloud-only entry fetches it; this manager has no index to find it in.
    browser.View().collectionSelectionButtons[0]->Press();
    browser.View().buttonLoad->Press();
    world.Step();
    EXPECT_EQ(LastMessage(), CollectionSelection::kDownloadFailed);
    // A failed download leaves the player in the browser instead of moving on to the levels.
    EXPECT_EQ(Menu()->menu, Menu::CollectionSelection);
}

// What each tab allows before and after an entry is chosen.
TEST_F(CollectionSelectionTest, ButtonsFollowTheTabAndTheChosenEntry) {
    // The cloud-only entry is listed before the local one, so on the Editor tab slot 0 is "Cloud"
    // and slot 1 is "Mine".
    OnlineDataManager& online = StartManager(false);
    online.onlineCollections["Cloud"] = "Cloud-guid";
    MakeCollection("Editor", "Mine", "Mine");
    MakeCollection("Online", "Theirs", "Theirs");
    struct Case {
        Category tab;
        int slot; // -1: nothing chosen
        bool load, download, upload, remove, refresh, community;
    };
    // Read a row as tab, slot and then the expected buttons. A cloud-only entry can be loaded and
    // deleted but neither uploaded nor refreshed, and on the Online tab download is open even with
    // nothing chosen.
    const std::vector<Case> cases{
        {Category::Main, -1, false, false, false, false, false, false},
        {Category::Main, 0, true, false, false, false, false, false},
        {Category::Editor, -1, false, false, false, false, false, true},
        {Category::Editor, 0, true, false, false, true, false, true}, // cloud-only
        {Category::Editor, 1, true, false, true, true, true, true},
        {Category::Online, -1, false, true, false, false, false, true},
        {Category::Online, 0, true, true, false, true, true, true},
    };
    CollectionSelection& browser = Open();
    auto& view = browser.View();
    // The community button needs a page to open.
    const_cast<CollectionSelection::Pieces&>(view).communityAddress = "https://community.invalid/";
    for (const Case& c : cases) {
        // Choosing the tab again starts each row without a choice; the rows with slot -1 depend on
        // the previous row's choice being dropped.
        TabButton(browser, c.tab)->Select(false);
        if (c.slot >= 0) view.collectionSelectionButtons[static_cast<size_t>(c.slot)]->Press();
        // Names the row in a failure message, since all rows share the same checks.
        const std::string at =
            CollectionSelection::CategoryToString(c.tab) + " slot " + std::to_string(c.slot);
        EXPECT_EQ(view.buttonLoad->Interactable(), c.load) << at;
        EXPECT_EQ(view.buttonDownload->Interactable(), c.download) << at;
        EXPECT_EQ(view.buttonUpload->Interactable(), c.upload) << at;
        EXPECT_EQ(view.buttonDelete->Interactable(), c.remove) << at;
        EXPECT_EQ(view.buttonRefresh->Interactable(), c.refresh) << at;
        // This button is hidden where it does not apply, while the others stay visible and are
        // merely disabled.
        EXPECT_EQ(view.buttonReddit->Owner().ActiveSelf(), c.community) << at;
    }
}

TEST_F(CollectionSelectionTest, ChangingThePageClearsTheChoice) {
    // Six entries are one more than a page holds, which gives a second page to turn to.
    for (int i = 0; i < 6; ++i)
        MakeCollection("Editor", "F" + std::to_string(i), "Set " + std::to_string(i));
    CollectionSelection& browser = Open(Category::Editor);
    browser.View().collectionSelectionButtons[2]->Press();
    // Makes sure that there was a choice to lose before the page is turned.
    ASSERT_TRUE(browser.View().buttonDelete->Interactable());
    browser.View().buttonRight->Press();
    EXPECT_FALSE(browser.View().buttonLoad->Interactable());
    EXPECT_FALSE(browser.View().buttonDelete->Interactable());
    EXPECT_EQ(browser.activeCollectionName, "");
}

TEST_F(CollectionSelectionTest, LoadingALocalEntryShowsItsLevelsAndBackLeadsToTheStartPanel) {
    MakeCollection("Editor", "Gems", "Gems", 2);
    CollectionSelection& browser = Open(Category::Editor);
    browser.View().collectionSelectionButtons[0]->Press();
    browser.View().buttonLoad->Press();
    world.Step();
    EXPECT_EQ(Main::GetActiveCollection().folderName, "Gems");
    ASSERT_EQ(Menu()->menu, Menu::LevelSelection);
    auto* list = Menu()->View().levelSelectionMenu->GetComponent<LevelSelection>();
    EXPECT_EQ(list->totalLevels, 2);
    // Going back from the levels skips the browser, although the levels were reached through it.
    Menu()->ReturnToLastMenu();
    EXPECT_EQ(Menu()->menu, Menu::MainMenu);
    // Shown again, the browser opens on the active collection's tab.
    Menu()->DisplayCollectionSelection();
    EXPECT_EQ(Browser()->category, Category::Editor);
}

TEST_F(CollectionSelectionTest, UploadAsksForALoginWhenAnonymousAndRefusesOffline) {
    MakeCollection("Editor", "Gems", "Gems");
    // Offline comes first and must not ask for a login, so the counter, which is never reset,
    // stands at exactly 1 after the anonymous round.
    for (const bool online : {false, true}) {
        StartManager(online);
        ASSERT_EQ(OnlineDataManager::State(), online ? LoginState::Anonymous : LoginState::Offline);
        CollectionSelection& browser = Open(Category::Editor);
        browser.View().collectionSelectionButtons[0]->Press();
        browser.View().buttonUpload->Press();
        EXPECT_EQ(loginWindows, online ? 1 : 0);
        EXPECT_EQ(LastMessage(), online ? "" : CollectionSelection::kOffline);
        // Hidden so that a message from this round is not taken for one of the next, which expects
        // none.
        ConfirmationWindow::Hide();
        manager->Owner().Destroy();
        // Cleared together with the object, otherwise the fixture's destructor would destroy it a
        // second time after the last round.
        manager = nullptr;
        world.Step();
    }
}

TEST_F(CollectionSelectionTest, AFirstUploadNamesTheFolderAfterANewIdentifierThatLaterUploadsKeep) {
    MakeCollection("Editor", "Gems", "Gems");
    OnlineDataManager& online = StartManager(false);
    // Logged in, but the index has not arrived yet: the upload itself is refused.
    online.state = LoginState::Account;
    CollectionSelection& browser = Open(Category::Editor);
    std::string identifier;
    // The first round renames "Gems" to its name plus a new identifier, even though the upload
    // then fails; the second must find that folder and leave its name alone.
    for (int upload = 0; upload < 2; ++upload) {
        browser.View().collectionSelectionButtons[0]->Press();
        browser.View().buttonUpload->Press();
        world.Step();
        EXPECT_EQ(LastMessage(), CollectionSelection::kUploadFailed);
        ConfirmationWindow::Hide();
        const auto collections = FileHelper::GetLevelCollections(EDataPath::PersistentData, "Editor");
        // A single collection shows that the folder was renamed and not copied.
        ASSERT_EQ(collections->size(), 1U);
        const std::string folder = collections->front().folderName;
        if (upload == 0) identifier = folder;
        EXPECT_EQ(folder, identifier);
        // The identifier can be written out because it is predictable in the test world.
        EXPECT_EQ(folder, "Gems-00000000-0000-4000-8000-000000000001");
        // The manifest has to carry the same identifier as the folder, so that the two stay
        // matched.
        EXPECT_EQ(FileHelper::GetCollection(EDataPath::PersistentData, "Editor", folder)->onlineIdentifier,
                  folder);
        EXPECT_EQ(Main::GetActiveCollection().folderName, folder);
        // The shown entry follows the rename.
        EXPECT_EQ(browser.collectionInfo->front().folderName, folder);
    }
}

TEST_F(CollectionSelectionTest, RemovingALocalCopyLeavesTheCloudCopyListed) {
    OnlineDataManager& online = StartManager(false);
    // The cloud entry and the local folder share the identifier "Gems-guid", so they are listed as
    // one, with the local level count.
    online.onlineCollections["Gems"] = "Gems-guid";
    MakeCollection("Editor", "Gems-guid", "Gems");
    CollectionSelection& browser = Open(Category::Editor);
    EXPECT_EQ(Shown(browser), std::vector<std::string>{"Gems 0/1"});
    browser.View().collectionSelectionButtons[0]->Press();
    browser.View().buttonDelete->Press();
    // Delete asks first; nothing is removed until the confirmation is given below.
    ASSERT_EQ(LastMessage(), CollectionSelection::kRemoveLocal);
    ConfirmationWindow::Instance()->OnConfirm();
    world.Step();
    EXPECT_FALSE(FileHelper::DoesCollectionExist("Editor", "Gems-guid"));
    // With the local folder gone, the cloud copy is no longer covered by it and shows up as an
    // entry of its own.
    EXPECT_EQ(Shown(browser), std::vector<std::string>{"Gems WEB"});
}

} // namespace
} // namespace brixelo
