// The collection browser's transfers against the cloud stand-in: an own code refused, a share code typed
// with or without the link's address, the same code twice, an own upload fetched back onto the device,
// and its removal from the cloud.
#include "flow/LoaderWorld.h"
#include "menus/CollectionSelection.h"
#include "menus/CollectionSelectionButton.h"
#include "menus/MainMenu.h"
#include "menus/MenuScene.h"
#include "online/OnlineDataManager.h"
#include "runtime/FileSystem.h"
#include "runtime/GameObject.h"
#include "runtime/Scene.h"
#include "runtime/SpriteRenderer.h"
#include "runtime/TextLabel.h"
#include "sharing/DownloadWindow.h"
#include "sharing/UploadCompleteWindow.h"
#include "standin/CloudStandIn.h"
#include "storage/FileHelper.h"
#include "support/TempDir.h"
#include "ui/ConfirmationWindow.h"
#include "ui/SetNameWindow.h"
#include "ui/SpriteButton.h"
#include "ui/SpriteButtonInput.h"
#include "ui/TextButton.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace brixelo {
namespace {

using Category = CollectionSelection::Category;
using Menu = MainMenu::Menu;
using test::LoaderWorld;

constexpr const char* kAnn = "ann@example.com";
constexpr const char* kBob = "bob@example.com";
constexpr const char* kPassword = "a password";

// Gives a test its own runtime, two cloud accounts and an OnlineDataManager. Cloud work finishes
// on the world's frames, so a test presses a button and then steps the world until a window or a
// flag shows the outcome.
class CollectionSharingTest : public testing::Test {
protected:
    CollectionSharingTest() : secrets(secretDir.Path()) {
        FileHelper::SetTasks(&world.Runtime().GetTasks());
        MenuScene::Install(world.Runtime());
        standIn.AddAccount(kAnn, kPassword);
        standIn.AddAccount(kBob, kPassword);
        OnlineDataManager::Hooks hooks;
        hooks.networkReachable = [] { return true; };
        hooks.showMessage = [this](const std::string& text, bool, std::function<void(bool)>) {
            messages.push_back(text);
        };
        // The hooks point into this fixture, at `secrets` here and at `messages` through the
        // captured `this`, so the manager must be gone before those members are.
        hooks.secrets = &secrets;
        hooks.settings.apiUrl = standIn.ApiUrl();
        // The manager sits in the kept scene because the tests log in before Open() loads the menu
        // scene and go on using the same pointer afterwards.
        manager = &world.Runtime()
                       .Scenes()
                       .KeptScene()
                       .CreateObject("Online Data Manager")
                       .AddComponent<OnlineDataManager>(std::move(hooks));
    }
    ~CollectionSharingTest() override {
        // Members are destroyed in reverse order, which puts `world` last. Without this the
        // manager would still exist while `messages`, `standIn` and `secrets` are already gone, so
        // it goes first and the world gets one frame to carry that out.
        manager->Owner().Destroy();
        world.Step();
        FileHelper::SetTasks(nullptr);
        // A static outlives the fixture, so it is put back to the start panel for the next test in
        // this process.
        MainMenu::menuToDisplay = Menu::MainMenu;
    }

    // Steps the world until `done` holds or 60 seconds of real time pass. The condition is asked
    // before the first frame, so one that already holds costs no step, and once more at the end,
    // so one met by the last step still counts.
    bool StepUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            world.Step();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return done();
    }
    // Waits for the anonymous state first, which also covers a second login right after
    // LogoutPublic(), and then for the account's nodes. A failed ASSERT here ends this helper, not
    // the test that called it.
    void LogIn(const std::string& account = kAnn) {
        ASSERT_TRUE(StepUntil([] { return OnlineDataManager::State() == LoginState::Anonymous; }));
        OnlineDataManager::LoginUser(account, kPassword);
        ASSERT_TRUE(StepUntil([this] { return manager->nodesLoaded; }));
    }

    static void MakeCollection(const std::string& folder, const std::string& name) {
        FileHelper::CreateCollection("Editor", folder);
        rt::fs::WriteAtomic(FileHelper::LevelFilePath("Editor", folder, "Level 1"),
                            FileHelper::EncodeLevel({}));
        FileHelper::SetCollectionData(
            "Editor", folder, LevelCollectionData("Editor", name, "", {"Level 1.bytes"}, 1, ""), true);
    }

    CollectionSelection& Open(Category tab) {
        MainMenu::Load(Menu::CollectionSelection);
        for (int i = 0; i < 60 && Browser() == nullptr; ++i)
            world.Step();
        world.Step(3);
        CollectionSelection& browser = *Browser();
        Tab(browser, tab).Select(false);
        return browser;
    }
    // Scene, root and menu are checked on the way because Open() polls this before the scene is
    // there; nullptr then means "not yet".
    CollectionSelection* Browser() {
        rt::Scene* scene = world.Runtime().Scenes().GetSceneByName(MainMenu::kScene);
        rt::GameObject* root = scene != nullptr ? scene->FindRoot(MainMenu::kScene) : nullptr;
        MainMenu* menu = root != nullptr ? root->GetComponent<MainMenu>() : nullptr;
        return menu != nullptr ? menu->View().collectionSelectionMenu->GetComponent<CollectionSelection>()
                               : nullptr;
    }
    static TextButton& Tab(const CollectionSelection& browser, Category tab) {
        const auto& view = browser.View();
        return *(tab == Category::Main     ? view.buttonMain
                 : tab == Category::Editor ? view.buttonEditor
                                           : view.buttonOnline);
    }
    // An empty answer stands for no window, so the tests compare with "" to assert that nothing
    // was reported.
    static std::string Message() {
        return ConfirmationWindow::IsDisplaying() ? ConfirmationWindow::Instance()->textIndication->Text()
                                                  : "";
    }

    // Uploads the first Editor entry and answers its share code.
    std::string Upload(CollectionSelection& browser) {
        Tab(browser, Category::Editor).Select(false);
        browser.SelectButton(0);
        browser.View().buttonUpload->Press();
        EXPECT_TRUE(DownloadWindow::IsDisplaying());
        EXPECT_TRUE(StepUntil([] { return UploadCompleteWindow::IsDisplaying(); })) << Message();
        const std::string code = UploadCompleteWindow::Instance()->Code();
        UploadCompleteWindow::Hide();
        return code;
    }
    // Types `typed` into the Enter Code window of the Online tab.
    void Download(CollectionSelection& browser, const std::string& typed) {
        Tab(browser, Category::Online).Select(false);
        browser.View().buttonDownload->Press();
        ASSERT_TRUE(SetNameWindow::IsDisplaying());
        SetNameWindow& prompt = *SetNameWindow::Instance();
        // The field has to be pressed before it takes keys. The inputs then get frames of their
        // own, and Enter ends the typing without accepting the window, which is left to the button
        // below.
        prompt.setItemName->Press();
        world.Step();
        world.driver.TypeText(typed);
        world.Step();
        world.driver.PressKey(rt::KeyCode::Enter);
        world.Step();
        world.driver.ReleaseKey(rt::KeyCode::Enter);
        world.Step();
        // The field keeps the text as typed, so for "  code " the outer spaces reach the download,
        // which has to cope with them itself.
        ASSERT_EQ(prompt.setItemName->CurrentInput(), typed);
        prompt.acceptButton->Press();
        ASSERT_TRUE(DownloadWindow::IsDisplaying());
        // The window closes on success and on refusal alike; the caller tells them apart by
        // Message().
        ASSERT_TRUE(StepUntil([] { return !DownloadWindow::IsDisplaying(); }));
    }
    static std::vector<std::string> OnlineFolders() {
        std::vector<std::string> folders;
        for (const auto& entry : FileHelper::GetLevelCollections(EDataPath::PersistentData, "Online")
                                     .value_or(std::vector<LevelCollectionReference>{}))
            folders.push_back(entry.folderName);
        return folders;
    }

    LoaderWorld world{LoaderWorld::Setup::Game};
    // `secrets` is constructed from this directory's path, so the directory must stay declared
    // above it.
    test::TempDir secretDir;
    EncryptedFileStore secrets;
    test::CloudStandIn standIn;
    OnlineDataManager* manager = nullptr;
    std::vector<std::string> messages;
};

TEST_F(CollectionSharingTest, ACodeWithOrWithoutTheAddressLeadsToOneCopyThatASecondDownloadReplaces) {
    MakeCollection("Gems", "Gems");
    LogIn();
    CollectionSelection& browser = Open(Category::Editor);
    const std::string code = Upload(browser);
    ASSERT_FALSE(code.empty());
    const std::string link = OnlineDataManager::LinkOfShareCode(code);
    ASSERT_NE(link, code);
    // Her own upload: the download is refused with the service's own words.
    Download(browser, code);
    EXPECT_EQ(Message(), "This level is already in your library. Please obtain it through the editor tab.");
    ConfirmationWindow::Hide();

    // Bob types her code.
    const std::string uploaded = browser.activeCollectionFolder;
    OnlineDataManager::LogoutPublic();
    LogIn(kBob);
    // The whole folder list is compared, so a second copy under another name would fail as well as
    // a missing one. The folder also carries the same name as in Ann's library.
    for (const std::string& typed : {code, link, "  " + code + " "}) {
        Download(browser, typed);
        EXPECT_EQ(Message(), "") << typed;
        EXPECT_EQ(OnlineFolders(), std::vector<std::string>{uploaded}) << typed;
    }
    EXPECT_EQ(browser.View().collectionSelectionButtons[0]->Collection(), "Gems");
    // The stored identifier is the full link, although the last text typed was the bare code with
    // spaces around it.
    EXPECT_EQ(FileHelper::GetCollection(EDataPath::PersistentData, "Online", uploaded)->onlineIdentifier,
              link);

    Download(browser, "folder/AAAAAAAA#BBBBBBBBBBBBBBBBBBBBBB");
    EXPECT_EQ(Message(), "The provided link is invalid or expired.");
    EXPECT_EQ(OnlineFolders(), std::vector<std::string>{uploaded});
}

TEST_F(CollectionSharingTest, ACloudOnlyEntryIsFetchedBackByLoadAndRemovedFromTheCloudByDelete) {
    MakeCollection("My-Levels", "My-Levels");
    LogIn();
    CollectionSelection& browser = Open(Category::Editor);
    Upload(browser);
    const std::string folder = browser.activeCollectionFolder;
    // Uploading gave the folder a longer name: it was created as "My-Levels" and now has a dash
    // and more after it.
    ASSERT_TRUE(folder.starts_with("My-Levels-"));
    ASSERT_TRUE(FileHelper::RemoveCollection("Editor", folder));
    Tab(browser, Category::Editor).Select(false);
    // The label is the part of "My-Levels-..." before the first dash, and "WEB" stands where a
    // local collection shows its level count.
    ASSERT_EQ(browser.View().collectionSelectionButtons[0]->Collection(), "My");
    ASSERT_EQ(browser.View().collectionSelectionButtons[0]->levelCountText->Text(), "WEB");

    browser.SelectButton(0);
    EXPECT_EQ(browser.View().loadPicture->GetSprite(), browser.View().downloadSprite);
    browser.View().buttonLoad->Press();
    ASSERT_TRUE(DownloadWindow::IsDisplaying());
    EXPECT_EQ(DownloadWindow::Instance()->description->Text(), CollectionSelection::kDownloading);
    // An error window would keep this waiting until the time runs out, and its text is then
    // printed by Message().
    ASSERT_TRUE(StepUntil([] {
        return !DownloadWindow::IsDisplaying() && !ConfirmationWindow::IsDisplaying();
    })) << Message();
    ASSERT_TRUE(FileHelper::DoesCollectionExist("Editor", folder));
    EXPECT_EQ(browser.View().collectionSelectionButtons[0]->levelCountText->Text(), "0/1");

    // Gone from the device again, then from the cloud: the entry leaves the list.
    ASSERT_TRUE(FileHelper::RemoveCollection("Editor", folder));
    Tab(browser, Category::Editor).Select(false);
    browser.SelectButton(0);
    browser.View().buttonDelete->Press();
    ASSERT_EQ(Message(), CollectionSelection::kRemoveFromCloud);
    ConfirmationWindow::Instance()->OnConfirm();
    ASSERT_TRUE(StepUntil([] { return Message() == CollectionSelection::kRemoved; }));
    ConfirmationWindow::Hide();
    EXPECT_TRUE(manager->onlineCollections.empty());
    EXPECT_TRUE(browser.View().emptyIndicator->ActiveSelf());
}

} // namespace
} // namespace brixelo
