// Two players share a collection through the cloud stand-in, each in a desktop game of their own with
// their own saved data: the first logs in from the options panel and uploads from the collection
// browser, the share code goes from the window that shows it through the clipboard to the second, who
// without an account goes by keys alone from the start panel to the browser's Online tab, pastes the
// code, and opens and plays the downloaded collection. A restart of the first game resumes the saved
// login; the upload is then removed from the cloud and the player logs out. Nothing the games log holds
// the account or its keys.
#include "BuildInfo.h"
#include "app/GameStart.h"
#include "flow/FlowServices.h"
#include "flow/LevelLoader.h"
#include "menus/CollectionSelection.h"
#include "menus/CollectionSelectionButton.h"
#include "menus/MainMenu.h"
#include "menus/MenuScene.h"
#include "menus/OptionSelection.h"
#include "online/OnlineDataManager.h"
#include "platform/headless/HeadlessDriver.h"
#include "play/Core.h"
#include "progress/ProgressServices.h"
#include "runtime/FileSystem.h"
#include "runtime/GameObject.h"
#include "runtime/Log.h"
#include "runtime/Scene.h"
#include "runtime/TextLabel.h"
#include "sharing/DownloadWindow.h"
#include "sharing/LoginWindow.h"
#include "sharing/OnlineServices.h"
#include "sharing/UploadCompleteWindow.h"
#include "standin/CloudStandIn.h"
#include "storage/FileHelper.h"
#include "support/TempDir.h"
#include "ui/ButtonInputManager.h"
#include "ui/ConfirmationWindow.h"
#include "ui/IInputFocus.h"
#include "ui/SetNameWindow.h"
#include "ui/SpriteButton.h"
#include "ui/SpriteButtonInput.h"
#include "ui/TextButton.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace brixelo {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFolder = "Gems";
// Has to name a level of the built-in Main Quest, as MakeEditorCollection copies its file from
// there.
constexpr const char* kLevel = "First Steps";
constexpr const char* kAccount = "ann@example.com";
constexpr const char* kPassword = "ann's password";

// One player's desktop game: its saved data, its saved login and the services the game starts.
class PlayerGame {
public:
    PlayerGame(const std::string& folder, const std::string& apiUrl)
        : driver_(folder + "/data", std::string(build::kSourceDir) + "/resources") {
        // A static flag that outlives a single game, so each new game sets it back.
        FileHelper::usingExternal = false;
        FileHelper::SetPlatform(&driver_.Services());
        FileHelper::SetTasks(&driver_.Runtime().GetTasks());
        driver_.Services().SetNetworkReachable(true);
        rt::Runtime& runtime = driver_.Runtime();
        runtime.GetGraphics().SetScreenSize({1280, 720});
        FlowPorts ports;
        ports.navigation = &MenuScene::Navigation();
        FlowServices::Start(runtime, ports);
        MenuScene::Install(runtime);
        ProgressServices::Start(runtime, [] { return 15; });
        // The login store lies beside the data folder, not in it. A later PlayerGame on the same
        // folder finds both again, which is how the test restarts a game.
        OnlineServices::Options options;
        options.settings.apiUrl = apiUrl;
        options.secrets = std::make_unique<EncryptedFileStore>(folder + "/secrets");
        OnlineServices::Start(runtime, std::move(options));
        runtime.Scenes()
            .KeptScene()
            .CreateObject("Game Start")
            .AddComponent<GameStart>(GameStart::Choice{}, MainMenu::Menu::MainMenu);
    }
    // FileHelper holds pointers into this object's driver, so a copy could not stand in for it.
    PlayerGame(const PlayerGame&) = delete;
    PlayerGame& operator=(const PlayerGame&) = delete;
    // Clears the static pointers before driver_ is destroyed. The next game sets its own, so one
    // PlayerGame must end before another begins.
    ~PlayerGame() {
        FileHelper::SetTasks(nullptr);
        FileHelper::SetPlatform(nullptr);
    }

    platform::HeadlessDriver& Driver() { return driver_; }

    // Limited by 60 seconds of real time rather than by frames, because the cloud's answers take
    // real time to arrive. The short sleep gives other threads room to work between frames.
    bool StepUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            driver_.Step();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return done();
    }
    // The menu is up and the network check has answered.
    bool Started() {
        return StepUntil([this] { return Menu() != nullptr && OnlineDataManager::instance != nullptr; });
    }

    // The helpers below use the result without a null check, so they need Started() to have
    // succeeded first.
    MainMenu* Menu() {
        rt::Scene* scene = driver_.Runtime().Scenes().GetSceneByName(MainMenu::kScene);
        rt::GameObject* root = scene != nullptr ? scene->FindRoot(MainMenu::kScene) : nullptr;
        return root != nullptr ? root->GetComponent<MainMenu>() : nullptr;
    }
    // The options panel shown afresh, as the player opens it from the start panel.
    SpriteButton& CloudButton() {
        // Leaves the panel if it is already open, so that DisplayConfig opens it anew and the
        // button's label matches the present login state.
        if (Menu()->menu == MainMenu::Menu::OptionSelection) Menu()->ReturnToLastMenu();
        Menu()->DisplayConfig();
        // The search includes inactive children and goes by the object's name, not by the label,
        // which changes with the login state.
        for (SpriteButton* button :
             Menu()->View().optionSelectionMenu->GetComponentsInChildren<SpriteButton>(true))
            if (button->Owner().Name() == "Cloud") return *button;
        throw std::logic_error("no cloud button");
    }
    // Opens the browser directly, without keys, and gives it 3 frames before the tab is pressed.
    // Any category other than Editor leads to the Online tab.
    CollectionSelection& Browser(CollectionSelection::Category tab) {
        Menu()->SetMenu(MainMenu::Menu::CollectionSelection);
        driver_.Step(3);
        auto& browser = *Menu()->View().collectionSelectionMenu->GetComponent<CollectionSelection>();
        const auto& view = browser.View();
        TextButton* button =
            tab == CollectionSelection::Category::Editor ? view.buttonEditor : view.buttonOnline;
        button->Select(false);
        driver_.Step();
        return browser;
    }
    // Empty while no confirmation window is up, so a comparison with an empty string means that no
    // message is shown.
    std::string Message() const {
        return ConfirmationWindow::IsDisplaying() ? ConfirmationWindow::Instance()->textIndication->Text()
                                                  : "";
    }

    // Pressing the field opens its text entry and Enter closes it. Each step gets a frame of its
    // own, and Enter is released at the end so that the next field sees a new press.
    void Type(SpriteButtonInput& field, const std::string& text) {
        field.Press();
        driver_.Step();
        driver_.TypeText(text);
        driver_.Step();
        driver_.PressKey(rt::KeyCode::Enter);
        driver_.Step();
        driver_.ReleaseKey(rt::KeyCode::Enter);
        driver_.Step();
    }

    // Sends the runtime's own key codes to the driver, with no SDL event in between. One press
    // takes 13 frames.
    void Key(rt::KeyCode key) {
        driver_.PressKey(key);
        driver_.Step(3);
        driver_.ReleaseKey(key);
        driver_.Step(10);
    }
    // The name of what the keys would confirm.
    std::string Focus() const {
        const ButtonInputManager* manager = ButtonInputManager::Instance();
        IInputFocus* focus = manager != nullptr ? manager->Selection() : nullptr;
        return focus != nullptr ? focus->FocusComponent().Owner().Name() : "";
    }

    // Ctrl+V into the field whose keyboard is open.
    void Paste() {
        // Control goes down before V and up after it, so the frame in between sees the two held
        // together.
        driver_.PressKey(rt::KeyCode::LeftControl);
        driver_.PressKey(rt::KeyCode::V);
        driver_.Step();
        driver_.ReleaseKey(rt::KeyCode::V);
        driver_.ReleaseKey(rt::KeyCode::LeftControl);
        driver_.Step();
    }

    // Turns a call that answers through a callback into a plain result by stepping the game until
    // the answer is in. Result must be named by the caller, while Start is deduced. Nullopt means
    // that no answer came within StepUntil's time limit.
    template <class Result, class Start>
    std::optional<Result> Await(Start start) {
        std::optional<Result> result;
        start([&result](Result value) { result = std::move(value); });
        StepUntil([&result] { return result.has_value(); });
        return result;
    }

private:
    platform::HeadlessDriver driver_;
};

class SharingJourneyTest : public testing::Test {
protected:
    // The sink copies every log line under a lock, since lines may come from threads other than
    // the test's. The account is registered before any game can try to log in.
    SharingJourneyTest()
        : sink([this](rt::LogLevel, std::string_view text) {
              const std::lock_guard lock(logMutex);
              log.emplace_back(text);
          }) {
        standIn.AddAccount(kAccount, kPassword);
    }

    // The first player's editor collection: one level of the built-in campaign under its own name.
    void MakeEditorCollection() const {
        const std::string levels = First() + "/data/Levels/Editor";
        // The level goes into a folder named after the collection, and the manifest lies beside
        // that folder under the same name with .bytes added. This has to be in place before the
        // first game starts.
        fs::create_directories(levels + "/" + kFolder);
        fs::copy_file(std::string(build::kSourceDir) + "/resources/Levels/Main/Main Quest/" + kLevel +
                          ".bytes",
                      levels + "/" + kFolder + "/" + kLevel + ".bytes");
        ASSERT_TRUE(rt::fs::WriteAtomic(
            levels + "/" + kFolder + ".bytes",
            std::string(R"({"levels":[")") + kLevel +
                R"("],"version":3,"category":"Editor","name":"Gems","onlineIdentifier":"","author":"Ann"})"));
    }

    std::string First() const { return dir.Path() + "/first"; }
    std::string Second() const { return dir.Path() + "/second"; }

    // Lines of the log that hold any of `secrets`.
    std::vector<std::string> LinesHolding(const std::vector<std::string>& secrets) {
        // Takes the same lock as the sink, so the list cannot grow while it is read.
        const std::lock_guard lock(logMutex);
        std::vector<std::string> found;
        // Empty secrets are skipped because find would match them in every line. A line holding
        // two secrets is listed twice.
        for (const std::string& line : log)
            for (const std::string& secret : secrets)
                if (!secret.empty() && line.find(secret) != std::string::npos) found.push_back(line);
        return found;
    }

    // The sink comes last, so it is created after the mutex and the list it writes to and removed
    // before them.
    test::TempDir dir;
    test::CloudStandIn standIn;
    std::mutex logMutex;
    std::vector<std::string> log;
    rt::Log::SinkScope sink;
};

TEST_F(SharingJourneyTest, ACollectionGoesFromOnePlayerToAnotherByItsShareCode) {
    MakeEditorCollection();
    std::string code;
    std::string identifier;
    // Begins with what is known beforehand; the keys that come into being at login are added
    // below.
    std::vector<std::string> secrets{kAccount, kPassword};
    {
        PlayerGame ann(First(), standIn.ApiUrl());
        ASSERT_TRUE(ann.Started());
        ASSERT_EQ(OnlineDataManager::State(), LoginState::Anonymous);
        SpriteButton& cloud = ann.CloudButton();
        EXPECT_EQ(cloud.text->Text(), "MEGA: LOG IN");
        cloud.Press();
        ASSERT_TRUE(LoginWindow::IsDisplaying());
        LoginWindow& login = *LoginWindow::Instance();
        ann.Type(*login.accountField, kAccount);
        ann.Type(*login.passwordField, kPassword);
        login.confirmButton->Press();
        // No frame is stepped between the press and this check, so the login has to be done by the
        // time Press returns.
        ASSERT_EQ(ann.Message(), "Login succesful! Want to automatically login next time?");
        ConfirmationWindow::Instance()->OnConfirm();
        ASSERT_TRUE(ann.StepUntil([] { return OnlineDataManager::instance->nodesLoaded; }));
        EXPECT_EQ(ann.CloudButton().text->Text(), "MEGA: LOG OUT");
        // Opens a second store on the same folder, so the check sees what was written to disk and
        // not what the running game remembers.
        const auto saved = CloudAuthData::FromJson(
            EncryptedFileStore(First() + "/secrets").Get(OnlineDataManager::kLoginKey));
        ASSERT_TRUE(saved) << "yes saves the login";
        secrets.insert(secrets.end(),
                       {saved->passwordKey, saved->userHash, saved->sessionId, saved->masterKey});

        CollectionSelection& browser = ann.Browser(CollectionSelection::Category::Editor);
        ASSERT_FALSE(browser.View().collectionSelectionButtons.empty());
        browser.View().collectionSelectionButtons[0]->Press();
        ASSERT_EQ(browser.activeCollectionName, "Gems");
        browser.View().buttonUpload->Press();
        EXPECT_TRUE(DownloadWindow::IsDisplaying()) << "the transfer's progress";
        // Ends on success or on the failure message, so a failed upload is reported at once
        // instead of after the full 60 seconds.
        ASSERT_TRUE(ann.StepUntil([&ann] {
            return UploadCompleteWindow::IsDisplaying() ||
                   ann.Message() == CollectionSelection::kUploadFailed;
        }));
        ASSERT_TRUE(UploadCompleteWindow::IsDisplaying()) << ann.Message();
        EXPECT_FALSE(DownloadWindow::IsDisplaying());
        // The code is taken from the clipboard, where the game put it, and must equal the one in
        // the window.
        code = ann.Driver().Services().Clipboard();
        EXPECT_EQ(code, UploadCompleteWindow::Instance()->Code());
        EXPECT_FALSE(code.starts_with("https://")) << "a code, not the whole link: " << code;
        EXPECT_EQ(UploadCompleteWindow::Instance()->description->Text(),
                  CollectionSelection::kUploadComplete);
        // The upload renames the local folder as well. This name is the key by which the later
        // blocks find the collection on both players' disks and in the cloud.
        identifier = browser.activeCollectionFolder;
        EXPECT_TRUE(identifier.starts_with("Gems-")) << "renamed to its identifier: " << identifier;
        UploadCompleteWindow::Instance()->confirmButton->Press();
    }

    {
        PlayerGame bob(Second(), standIn.ApiUrl());
        ASSERT_TRUE(bob.Started());
        EXPECT_EQ(OnlineDataManager::State(), LoginState::Anonymous);
        // By keys alone: the start panel's Collections, the Online tab, Enter Code, the code pasted.
        const std::vector<std::pair<rt::KeyCode, std::string>> toThePrompt{
            {rt::KeyCode::DownArrow, "Collections"}, {rt::KeyCode::Enter, "Collection 1"},
            {rt::KeyCode::RightArrow, "Online"},     {rt::KeyCode::Enter, "Online"},
            {rt::KeyCode::LeftArrow, "Editor"},      {rt::KeyCode::DownArrow, "Download"}};
        // Each pair is a key and the control that must be highlighted after it. Checking at every
        // step names the first wrong turn, instead of letting later keys act on the wrong control.
        for (const auto& [key, focus] : toThePrompt) {
            bob.Key(key);
            ASSERT_EQ(bob.Focus(), focus) << static_cast<int>(key);
        }
        bob.Key(rt::KeyCode::Enter);
        ASSERT_TRUE(SetNameWindow::IsDisplaying());
        CollectionSelection& browser =
            *bob.Menu()->View().collectionSelectionMenu->GetComponent<CollectionSelection>();
        SetNameWindow& prompt = *SetNameWindow::Instance();
        ASSERT_EQ(bob.Focus(), "Name");
        // Pasted as it came, with the white space of a chat message around it.
        bob.Driver().Services().SetClipboard("  " + code + " ");
        bob.Key(rt::KeyCode::Enter);
        bob.Paste();
        bob.Key(rt::KeyCode::Enter);
        // The field keeps the spaces as pasted. They must be dropped later, when the code is used,
        // or the download below would not succeed.
        EXPECT_EQ(prompt.setItemName->CurrentInput(), "  " + code + " ");
        bob.Key(rt::KeyCode::DownArrow);
        ASSERT_EQ(bob.Focus(), "Accept");
        bob.Key(rt::KeyCode::Enter);
        // Waits until the progress window has closed and there is an outcome, either a message or
        // the loaded collection. The empty message checked next rules out an error.
        ASSERT_TRUE(bob.StepUntil([&browser] {
            return !DownloadWindow::IsDisplaying() &&
                   (ConfirmationWindow::IsDisplaying() ||
                    (browser.collectionInfo && !browser.collectionInfo->empty()));
        }));
        ASSERT_EQ(bob.Message(), "");
        // The download lies under the uploader's identifier, and its manifest holds the full link
        // built from the bare code.
        const auto manifest = FileHelper::GetCollection(EDataPath::PersistentData, "Online", identifier);
        ASSERT_TRUE(manifest.has_value());
        EXPECT_EQ(manifest->onlineIdentifier, OnlineDataManager::LinkOfShareCode(code));

        // The new entry chosen, then Open and the list's first level, by keys.
        const std::vector<std::pair<rt::KeyCode, std::string>> toTheLevel{
            {rt::KeyCode::UpArrow, "Main"},       {rt::KeyCode::DownArrow, "Collection 1"},
            {rt::KeyCode::Enter, "Collection 1"}, {rt::KeyCode::DownArrow, "Delete"},
            {rt::KeyCode::LeftArrow, "Back"},     {rt::KeyCode::LeftArrow, "Download"},
            {rt::KeyCode::LeftArrow, "Load"}};
        for (const auto& [key, focus] : toTheLevel) {
            bob.Key(key);
            ASSERT_EQ(bob.Focus(), focus) << static_cast<int>(key);
        }
        EXPECT_EQ(browser.activeCollectionFolder, identifier);
        // The highlight stands on Load, so this Enter opens the level list. The next one starts
        // the first level, which is already highlighted.
        bob.Key(rt::KeyCode::Enter);
        ASSERT_EQ(bob.Menu()->menu, MainMenu::Menu::LevelSelection);
        bob.Key(rt::KeyCode::Enter);
        ASSERT_TRUE(bob.StepUntil([] { return Core::GetPlayer() != nullptr && !LevelLoader::IsLoading(); }));
        EXPECT_EQ(LevelLoader::Current().category, "Online");
        EXPECT_EQ(LevelLoader::Current().collection, identifier);
        EXPECT_EQ(LevelLoader::Current().level, kLevel);
        // The folder itself must be absent, so merely starting a game may not create it.
        EXPECT_FALSE(fs::exists(Second() + "/secrets")) << "an anonymous player saves no login";
    }

    {
        PlayerGame ann(First(), standIn.ApiUrl());
        const int logins = standIn.CommandCount("us");
        ASSERT_TRUE(ann.Started());
        // The collections are looked up further down, and at() throws for a missing name, so the
        // node list has to be loaded first.
        ASSERT_TRUE(ann.StepUntil([] { return OnlineDataManager::instance->nodesLoaded; }));
        EXPECT_EQ(OnlineDataManager::State(), LoginState::Account) << "the saved login";
        EXPECT_EQ(standIn.CommandCount("us"), logins) << "its session resumed, no fresh login";
        EXPECT_FALSE(LoginWindow::IsDisplaying());
        EXPECT_EQ(OnlineDataManager::OnlineCollections().at("Gems"), identifier);

        const auto removed = ann.Await<bool>(
            [&identifier](auto done) { OnlineDataManager::RemoveCollectionGlobal(identifier, done); });
        // The result is an optional, so this fails on a refusal as well as on no answer at all.
        EXPECT_EQ(removed, true);
        EXPECT_TRUE(OnlineDataManager::OnlineCollections().empty());
        // A node with this name may still exist in the account, but its parent must no longer be
        // the Collections folder.
        for (const auto& [name, parent] : standIn.NodeNames(kAccount))
            if (name == identifier) {
                EXPECT_NE(parent, "Collections") << "moved to the trash";
            }
        EXPECT_TRUE(fs::exists(First() + "/data/Levels/Editor/" + identifier))
            << "the player's own copy stays";

        SpriteButton& cloud = ann.CloudButton();
        // The same button logs out now that an account is logged in. The label is read with no
        // frame in between, so the change has to happen within Press.
        cloud.Press();
        EXPECT_EQ(cloud.text->Text(), "MEGA: LOG IN") << "a logout shows at once";
        EXPECT_EQ(OnlineDataManager::State(), LoginState::Anonymous);
        EXPECT_EQ(EncryptedFileStore(First() + "/secrets").Get(OnlineDataManager::kLoginKey), "");
    }
    // Checked after the last game has closed, so the log of all three runs is covered. Comparing
    // with an empty list makes a failure print the lines concerned.
    EXPECT_EQ(LinesHolding(secrets), std::vector<std::string>{});
}

} // namespace
} // namespace brixelo
