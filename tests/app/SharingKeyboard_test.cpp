// The desktop game's collection browser driven by key events against the cloud stand-in: a player logs
// in from the upload button, shares an editor collection and reads its code; after a logout another
// account downloads the collection by that code under "Online" and plays its first level.
#include "BuildInfo.h"
#include "app/FocusWalk.h"
#include "app/GameStart.h"
#include "flow/FlowServices.h"
#include "flow/LevelLoader.h"
#include "menus/CollectionSelection.h"
#include "menus/CollectionSelectionButton.h"
#include "menus/LevelSelection.h"
#include "menus/LevelSelectionButton.h"
#include "menus/MainMenu.h"
#include "menus/MenuScene.h"
#include "online/OnlineDataManager.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/sdl/InputTranslator.h"
#include "play/Core.h"
#include "progress/ProgressServices.h"
#include "runtime/FileSystem.h"
#include "runtime/GameObject.h"
#include "runtime/Scene.h"
#include "runtime/TextLabel.h"
#include "sharing/DownloadWindow.h"
#include "sharing/LoginWindow.h"
#include "sharing/OnlineServices.h"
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
#include <cmath>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace brixelo {
namespace {

constexpr const char* kAnn = "ann@example.com";
constexpr const char* kBob = "bob@example.com";
// Serves twice: it names the built-in level file that goes into Ann's collection, and at the end
// it must be the name of the level Bob is playing.
constexpr const char* kLevel = "First Steps";

class SharingKeyboardTest : public testing::Test {
protected:
    SharingKeyboardTest() {
        driver.Services().SetNetworkReachable(true);
        // FileHelper gets its platform and tasks ahead of MakeEditorCollection, which writes
        // through it. The collection is on disk before GameStart is added as the last step.
        FileHelper::SetPlatform(&driver.Services());
        FileHelper::SetTasks(&driver.Runtime().GetTasks());
        standIn.AddAccount(kAnn, "ann's password");
        standIn.AddAccount(kBob, "bob's password");
        // gtest's ASSERT macros return from a void function and cannot stand in a constructor, so
        // the asserting steps sit in a method. A failure there lets the constructor run on, but
        // gtest then skips the test body.
        MakeEditorCollection();
        driver.Runtime().GetGraphics().SetScreenSize({1280, 720});
        translator.SetDrawingSize({1280, 720});
        FlowPorts ports;
        ports.navigation = &MenuScene::Navigation();
        FlowServices::Start(driver.Runtime(), ports);
        MenuScene::Install(driver.Runtime());
        ProgressServices::Start(driver.Runtime(), [] { return 15; });
        OnlineServices::Options online;
        online.settings.apiUrl = standIn.ApiUrl();
        online.secrets = std::make_unique<EncryptedFileStore>(secrets.Path());
        // Two seconds is far below the sixty that StepUntil allows, so a request that times out
        // can still surface in the game while the test is waiting.
        online.networkTimeout = std::chrono::milliseconds(2000);
        OnlineServices::Start(driver.Runtime(), std::move(online));
        driver.Runtime()
            .Scenes()
            .KeptScene()
            .CreateObject("Game Start")
            .AddComponent<GameStart>(GameStart::Choice{}, MainMenu::Menu::MainMenu);
    }
    // FileHelper holds these pointers in static state that outlives the fixture. They are cleared
    // in the destructor body because driver, which they point into, is destroyed only after it.
    ~SharingKeyboardTest() override {
        FileHelper::SetTasks(nullptr);
        FileHelper::SetPlatform(nullptr);
    }

    // Ann's collection of one built-in level, never uploaded.
    void MakeEditorCollection() {
        const auto level = rt::fs::ReadBytes(std::string(build::kSourceDir) +
                                             "/resources/Levels/Main/Main Quest/" + kLevel + ".bytes");
        ASSERT_TRUE(level.has_value());
        ASSERT_TRUE(FileHelper::CreateCollection("Editor", "Gems"));
        ASSERT_TRUE(rt::fs::WriteAtomic(FileHelper::LevelFilePath("Editor", "Gems", kLevel), *level));
        // The manifest lists the level under the same name its file was just written with.
        ASSERT_TRUE(FileHelper::SetCollectionData(
            "Editor", "Gems", LevelCollectionData("Editor", "Gems", "Ann", {kLevel}, 1, ""), true));
    }

    // The three steps let the game react to one event before the next arrives.
    void Send(SDL_Event event) {
        translator.Handle(event);
        driver.Step(3);
    }
    // Down and up are separate events with steps in between, so a press spans several frames: 3 +
    // 3 + 10 makes 16 steps per key. The scancode is filled in, while the key symbol stays zero.
    void Key(SDL_Scancode code) {
        for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event event{};
            event.type = type;
            event.key.type = type;
            event.key.keysym.scancode = code;
            Send(event);
        }
        driver.Step(10);
    }
    // What a keyboard layout delivers as text, in the pieces an SDL text event holds.
    void Text(const std::string& text) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        // SDL2's text array holds 32 bytes, one of them for the terminating zero. A text of 40
        // bytes therefore goes out as 31 and then 9.
        const size_t piece = sizeof(event.text.text) - 1;
        for (size_t at = 0; at < text.size(); at += piece) {
            // std::string::copy writes no terminator. Without the clearing, the 9 bytes of that
            // second piece would be followed by 22 left over from the first.
            std::memset(event.text.text, 0, sizeof(event.text.text));
            text.copy(event.text.text, piece, at);
            Send(event);
        }
    }

    // Moves the focus by key presses until the target has it, then presses Return. A failed walk
    // prints the target's object name and skips the Return, but ASSERT leaves just this helper:
    // the caller carries on with its next line.
    void Choose(IInputFocus& target) {
        ASSERT_TRUE(test::WalkFocusTo(target, [this](SDL_Scancode code) { Key(code); }))
            << target.FocusComponent().Owner().Name();
        Key(SDL_SCANCODE_RETURN);
    }
    void Type(SpriteButtonInput& field, const std::string& text) {
        Choose(field);
        Text(text);
        Key(SDL_SCANCODE_RETURN);
    }

    // Steps frames while the stand-in and the workers answer on their own threads.
    bool StepUntil(const std::function<bool()>& done) {
        // Measured in real time, not in frames, because the answers come from other threads at
        // their own speed.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            driver.Step();
            // Leaves the other threads time to run and caps the loop at about 3,300 steps a
            // second.
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        // Asked once more, so a condition met by the last step before the deadline still counts.
        // Since done runs many times, it must not change anything.
        return done();
    }
    // Empty when no confirmation window is up, so a test can compare it directly or append it to a
    // failed wait to show what the game had reported.
    static std::string Message() {
        return ConfirmationWindow::IsDisplaying() ? ConfirmationWindow::Instance()->textIndication->Text()
                                                  : "";
    }

    // Null until the menu scene is loaded and its root carries the component, which makes it fit
    // for polling during startup. The scene and its root object share one name.
    MainMenu* Menu() {
        rt::Scene* scene = driver.Runtime().Scenes().GetSceneByName(MainMenu::kScene);
        if (scene == nullptr) return nullptr;
        rt::GameObject* object = scene->FindRoot(MainMenu::kScene);
        return object != nullptr ? object->GetComponent<MainMenu>() : nullptr;
    }
    // Dereferences Menu() unchecked, as CloudButton does, so call either only after a wait has
    // seen the menu.
    CollectionSelection& Browser() {
        return *Menu()->View().collectionSelectionMenu->GetComponent<CollectionSelection>();
    }
    SpriteButton& CloudButton() {
        rt::GameObject* row = Menu()->View().optionSelectionMenu->FindChild("Cloud");
        return *row->GetComponent<SpriteButton>();
    }

    // The login window, by keys, and "no" to logging in by itself next time.
    void LogIn(const std::string& account, const std::string& password) {
        ASSERT_TRUE(StepUntil([] { return LoginWindow::IsDisplaying(); }));
        LoginWindow& window = *LoginWindow::Instance();
        Type(*window.accountField, account);
        Type(*window.passwordField, password);
        Choose(*window.confirmButton);
        // No wait precedes this, so the message has to be up within the steps Choose runs after
        // its Return.
        ASSERT_EQ(Message(), "Login succesful! Want to automatically login next time?");
        Choose(*ConfirmationWindow::Instance()->buttonCancel);
        ASSERT_TRUE(StepUntil([] { return OnlineDataManager::instance->nodesLoaded; }));
        EXPECT_EQ(OnlineDataManager::State(), LoginState::Account);
    }

    test::TempDir root;
    test::TempDir secrets;
    test::CloudStandIn standIn;
    platform::HeadlessDriver driver{root.Path(), std::string(build::kSourceDir) + "/resources"};
    platform::InputTranslator translator{driver.Runtime().GetInput()};
};

TEST_F(SharingKeyboardTest, ACodeSharedByOneAccountIsDownloadedByAnotherAndItsFirstLevelPlayed) {
    // From here on Menu() is dereferenced without a check, which this wait makes possible.
    ASSERT_TRUE(StepUntil(
        [this] { return Menu() != nullptr && OnlineDataManager::State() == LoginState::Anonymous; }));

    // Ann: the browser's Editor tab, her collection, upload; being anonymous, the login window first.
    Choose(*Menu()->View().collectionButton);
    ASSERT_EQ(Menu()->menu, MainMenu::Menu::CollectionSelection);
    // Taken once and used to the end, across both logins and the trips to other menus, so the test
    // relies on the browser staying the same object.
    const CollectionSelection::Pieces& view = Browser().View();
    Choose(*view.buttonEditor);
    ASSERT_EQ(Browser().category, CollectionSelection::Category::Editor);
    Choose(*view.collectionSelectionButtons[0]);
    ASSERT_EQ(Browser().activeCollectionName, "Gems");
    Choose(*view.buttonUpload);
    LogIn(kAnn, "ann's password");

    // The first press on upload led to the login window instead, so the collection is picked and
    // the upload pressed a second time.
    Choose(*view.collectionSelectionButtons[0]);
    Choose(*view.buttonUpload);
    ASSERT_TRUE(DownloadWindow::IsDisplaying());
    EXPECT_EQ(DownloadWindow::Instance()->description->Text(), CollectionSelection::kUploading);
    ASSERT_TRUE(StepUntil([] { return UploadCompleteWindow::IsDisplaying(); })) << Message();
    EXPECT_FALSE(DownloadWindow::IsDisplaying());
    // Copied out of the window, because Bob types it long after the window has closed.
    const std::string code = UploadCompleteWindow::Instance()->Code();
    ASSERT_FALSE(code.empty());
    EXPECT_EQ(code.find("://"), std::string::npos) << "a code, not a link: " << code;
    // Checked before the confirm button is pressed: the code is on the clipboard as soon as the
    // window shows.
    EXPECT_EQ(driver.Services().Clipboard(), code);
    Choose(*UploadCompleteWindow::Instance()->confirmButton);
    EXPECT_FALSE(UploadCompleteWindow::IsDisplaying());
    // Her collection now carries its cloud identifier in its folder's name.
    ASSERT_EQ(Browser().collectionInfo->size(), 1U);
    EXPECT_TRUE(Browser().collectionInfo->front().folderName.starts_with("Gems-"));

    // Back to the start panel and on to the options, where the cloud button logs out, then in as Bob.
    Key(SDL_SCANCODE_ESCAPE);
    ASSERT_EQ(Menu()->menu, MainMenu::Menu::MainMenu);
    Choose(*Menu()->View().buttonConfig);
    ASSERT_EQ(Menu()->menu, MainMenu::Menu::OptionSelection);
    // One button does both jobs: the first press logs out, and once the state is anonymous again
    // the second opens the login window that LogIn waits for.
    Choose(CloudButton());
    ASSERT_TRUE(StepUntil([] { return OnlineDataManager::State() == LoginState::Anonymous; }));
    Choose(CloudButton());
    LogIn(kBob, "bob's password");
    Key(SDL_SCANCODE_ESCAPE);
    ASSERT_EQ(Menu()->menu, MainMenu::Menu::MainMenu);

    // Bob: the Online tab, Enter Code, the code typed, and the collection downloaded.
    Choose(*Menu()->View().collectionButton);
    ASSERT_EQ(Menu()->menu, MainMenu::Menu::CollectionSelection);
    Choose(*view.buttonOnline);
    ASSERT_EQ(Browser().category, CollectionSelection::Category::Online);
    // Bob starts with nothing under Online, so this indicator disappearing later is the sign that
    // the collection has arrived.
    EXPECT_TRUE(view.emptyIndicator->ActiveSelf());
    Choose(*view.buttonDownload);
    ASSERT_TRUE(SetNameWindow::IsDisplaying());
    SetNameWindow& prompt = *SetNameWindow::Instance();
    EXPECT_EQ(prompt.titleText->Text(), CollectionSelection::kCodeTitle);
    Type(*prompt.setItemName, code);
    Choose(*prompt.acceptButton);
    ASSERT_TRUE(StepUntil([&] { return !view.emptyIndicator->ActiveSelf(); })) << Message();
    // Waited for second, since "no download window" would also be true before one had opened.
    ASSERT_TRUE(StepUntil([] { return !DownloadWindow::IsDisplaying(); }));
    EXPECT_EQ(Message(), "");
    ASSERT_EQ(Browser().collectionInfo->size(), 1U);
    const LevelCollectionReference downloaded = Browser().collectionInfo->front();
    EXPECT_EQ(downloaded.category, "Online");
    EXPECT_EQ(view.collectionSelectionButtons[0]->Collection(), "Gems");
    const auto manifest = FileHelper::GetCollection(downloaded);
    ASSERT_TRUE(manifest.has_value());
    // The manifest stores the link form of the identifier while players exchange the shorter code,
    // so the code is converted before comparing.
    EXPECT_EQ(manifest->onlineIdentifier, OnlineDataManager::LinkOfShareCode(code));

    // Open shows its levels; Enter on the first one plays it.
    Choose(*view.collectionSelectionButtons[0]);
    Choose(*view.buttonLoad);
    ASSERT_EQ(Menu()->menu, MainMenu::Menu::LevelSelection);
    auto* list = Menu()->View().levelSelectionMenu->GetComponent<LevelSelection>();
    ASSERT_NE(list, nullptr);
    Choose(*list->selections.at(0));
    ASSERT_TRUE(StepUntil([] { return Core::GetPlayer() != nullptr && !LevelLoader::IsLoading(); }));
    EXPECT_EQ(LevelLoader::Current().level, kLevel);
    EXPECT_EQ(LevelLoader::Current().category, "Online");
    // A loaded level is traced by folder name, not by the "Gems" its button shows.
    EXPECT_EQ(LevelLoader::Current().collection, downloaded.folderName);
}

} // namespace
} // namespace brixelo
