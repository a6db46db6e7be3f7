// The online manager end to end against the stand-in: login states, the index below "Brixelo",
// uploads, links and share codes, downloads by code, removal and the backup.
#include "online/CloudSettings.h"
#include "online/MegaBase64.h"
#include "online/OnlineDataManager.h"
#include "platform/headless/HeadlessDriver.h"
#include "runtime/Log.h"
#include "runtime/Runtime.h"
#include "standin/CloudStandIn.h"
#include "storage/ArchiveReader.h"
#include "storage/FileHelper.h"
#include "support/TempDir.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

namespace brixelo {
namespace {

namespace fs = std::filesystem;

// The text before the first dash is the collection's name, "Gems", and the whole is its folder
// name in the cloud.
constexpr const char* kFolder = "Gems-0b9d2f3c-1111-4222-8333-444455556666";

class OnlineDataManagerTest : public ::testing::Test {
protected:
    OnlineDataManagerTest()
        : driver_(dir_.Path() + "/root"), secrets_(dir_.Path() + "/secrets"),
          sink_([this](rt::LogLevel, std::string_view text) {
              // The index loads on a worker thread, so lines may arrive while the test reads the
              // list.
              const std::lock_guard lock(logMutex_);
              log_.emplace_back(text);
          }) {
        fs::create_directories(Root());
        // These settings are static and outlast the fixture, so they are set again for each test
        // before a manager exists.
        FileHelper::usingExternal = false;
        FileHelper::SetPlatform(&driver_.Services());
        FileHelper::SetTasks(&driver_.Runtime().GetTasks());
        standIn_.AddAccount("ann@example.com", "ann's password");
        standIn_.AddAccount("bob@example.com", "bob's password");
    }
    ~OnlineDataManagerTest() override {
        // The manager goes first, while the platform and task pointers it may use are still set.
        // They lead into driver_, which dies with the fixture, so they are cleared afterwards.
        Stop();
        FileHelper::SetTasks(nullptr);
        FileHelper::SetPlatform(nullptr);
    }

    std::string Root() const { return dir_.Path() + "/root"; }

    // Creates the manager and returns it. The saved login is already dealt with when this returns:
    // tests check its messages and the login state without stepping a frame.
    OnlineDataManager& Start() {
        OnlineDataManager::Hooks hooks;
        // Looked up at each call, so a test sets network_ to false before Start to be offline from
        // the beginning.
        hooks.networkReachable = [this] { return network_; };
        hooks.showMessage = [this](const std::string& text, bool, std::function<void(bool)> answered) {
            messages_.push_back(text);
            // Only a message that asks for an answer replaces the stored callback; a plain notice
            // leaves an earlier one in place.
            if (answered) pendingAnswer_ = std::move(answered);
        };
        hooks.showNotification = [this](const std::string& title, const std::string& text) {
            notifications_.push_back(title + ": " + text);
        };
        hooks.showLoginWindow = [this](std::function<void(OnlineDataManager::Credentials)> answered) {
            ++loginWindows_;
            loginAnswer_ = std::move(answered);
        };
        // Lent, not handed over: the store belongs to the fixture, and so a login saved in one run
        // is found in the next.
        hooks.secrets = &secrets_;
        hooks.settings.apiUrl = standIn_.ApiUrl();
        // Millisecond delays and three retries let a failing request give up quickly instead of
        // slowing the tests.
        hooks.settings.firstRetryDelay = std::chrono::milliseconds(5);
        hooks.settings.maxRetryDelay = std::chrono::milliseconds(20);
        hooks.settings.maxRetries = 3;
        object_ = &driver_.Runtime().CreateObject("Online Data Manager");
        return object_->AddComponent<OnlineDataManager>(std::move(hooks));
    }
    // Does nothing when no manager runs, so the destructor can call it after a test has stopped
    // the manager itself.
    void Stop() {
        if (!object_) return;
        object_->Destroy();
        object_ = nullptr;
        driver_.Step();
    }
    OnlineDataManager& Manager() { return *OnlineDataManager::instance; }

    template <class Predicate>
    bool StepUntil(Predicate done) {
        // The limit is wall-clock time and only guards against a hang. Each pass steps one frame
        // of 0.02 seconds but sleeps only 0.3 ms, so game time can run much faster than real time
        // while worker threads catch up.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            driver_.Step();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        // Asked once more, so that a condition met by the very last step still counts.
        return done();
    }
    // Turns game seconds into frames of 0.02 seconds, rounding down: 0.5 gives 25 frames. No real
    // time is waited for.
    void StepSeconds(double seconds) { driver_.Step(static_cast<int>(seconds / 0.02)); }

    // Logs in through the login window and answers the "login next time" question.
    void LoginThroughWindow(const std::string& account, const std::string& password, bool remember) {
        AnswerLoginWindow(account, password, remember);
        // Signing in is done by now, but the index arrives later from its worker, and tests that
        // upload or look up paths need it.
        ASSERT_TRUE(StepUntil([this] { return Manager().nodesLoaded; }));
    }
    // Without a frame stepped, so that what waits on the game's clock has not happened yet.
    void AnswerLoginWindow(const std::string& account, const std::string& password, bool remember) {
        ASSERT_TRUE(OnlineDataManager::DisplayLoginWindow());
        ASSERT_TRUE(loginAnswer_);
        // The stored callback is emptied before it is called, because the call itself may open
        // another window and store a new one; clearing it afterwards would lose that.
        std::exchange(loginAnswer_, {})(std::pair(account, password));
        ASSERT_FALSE(messages_.empty());
        ASSERT_EQ(messages_.back(), "Login succesful! Want to automatically login next time?");
        // The answer decides whether the login is saved for the next start.
        std::exchange(pendingAnswer_, {})(remember);
    }

    // Writes the manifest and its single level, as the editor collection that Upload refers to. A
    // second call overwrites both, which gives the same collection new content.
    void MakeEditorCollection(const std::string& levelText = "level a") {
        const std::string manifest =
            std::string(R"({"levels":["a"],"version":3,"category":"Editor","name":"Gems",)") +
            R"("onlineIdentifier":")" + kFolder + R"(","author":""})";
        Write(Root() + "/Levels/Editor/" + kFolder + ".bytes", manifest);
        Write(Root() + "/Levels/Editor/" + kFolder + "/a.bytes", levelText);
    }
    static void Write(const std::string& path, const std::string& text) {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // Returns empty text for a file that is missing.
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::string Upload(std::vector<double>* progress = nullptr) {
        std::optional<std::string> result;
        OnlineDataManager::UploadCollectionPublic(
            LevelCollectionReference(EDataPath::PersistentData, "Editor", kFolder, "Gems"),
            [&](std::string path) { result = std::move(path); },
            [progress](double value) {
                if (progress) progress->push_back(value);
            });
        EXPECT_TRUE(StepUntil([&] { return result.has_value(); }));
        return result.value_or("<none>");
    }
    // Returns "" both for an empty answer and for a wait that ran out; only the second also
    // records a failure.
    std::string Link(const std::string& path) {
        std::optional<std::string> link;
        OnlineDataManager::GetItemLinkPublic(path, [&](std::string text) { link = std::move(text); });
        EXPECT_TRUE(StepUntil([&] { return link.has_value(); }));
        return link.value_or("");
    }
    std::pair<std::string, std::string> Download(const std::string& key, bool local) {
        std::optional<std::string> done;
        std::string info = "<none>";
        OnlineDataManager::DownloadCollectionGlobal(
            key, local, [&](std::string message) { done = std::move(message); },
            [&](std::string folder) { info = std::move(folder); }, {});
        EXPECT_TRUE(StepUntil([&] { return done.has_value(); }));
        return {done.value_or("<none>"), info};
    }
    int ArchivesInCloud(const std::string& email) const {
        int count = 0;
        // The parent is ignored: archives count wherever they lie, so a copy left behind by a
        // replacement would show up.
        for (const auto& [name, parent] : standIn_.NodeNames(email))
            count += name.ends_with(".zipcollection") || name == "backup.zip";
        return count;
    }
    // Compares whole lines, so a text that is merely part of a longer line does not count.
    bool Logged(const std::string& text) {
        const std::lock_guard lock(logMutex_);
        return std::find(log_.begin(), log_.end(), text) != log_.end();
    }

    // Declared first and so destroyed last, because the driver and the secret store work in
    // folders below it.
    test::TempDir dir_;
    platform::HeadlessDriver driver_;
    test::CloudStandIn standIn_;
    EncryptedFileStore secrets_;
    rt::Log::SinkScope sink_;
    std::mutex logMutex_;
    std::vector<std::string> log_;
    // Null while no manager runs; Stop relies on this.
    rt::GameObject* object_ = nullptr;
    bool network_ = true;
    std::vector<std::string> messages_;
    std::vector<std::string> notifications_;
    std::function<void(bool)> pendingAnswer_;
    std::function<void(OnlineDataManager::Credentials)> loginAnswer_;
    int loginWindows_ = 0;
};

TEST_F(OnlineDataManagerTest, WithoutAConnectionItStaysOfflineSilently) {
    network_ = false;
    Start();
    // Longer than the one second a login notification waits, so a late one would be seen as well.
    StepSeconds(1.5);
    EXPECT_EQ(OnlineDataManager::State(), LoginState::Offline);
    EXPECT_TRUE(messages_.empty());
    EXPECT_TRUE(notifications_.empty());
    EXPECT_FALSE(OnlineDataManager::DisplayLoginWindow());
    EXPECT_EQ(loginWindows_, 0);
    EXPECT_EQ(standIn_.CommandCount("us0") + standIn_.CommandCount("us"), 0);
}

TEST_F(OnlineDataManagerTest, WithoutASavedLoginItIsAnonymousAndBuildsNoIndex) {
    Start();
    StepSeconds(0.5);
    EXPECT_EQ(OnlineDataManager::State(), LoginState::Anonymous);
    EXPECT_FALSE(Manager().nodePaths);
    EXPECT_FALSE(Manager().nodesLoaded);
    EXPECT_TRUE(Logged("Logged in anonymously"));
    // The callback still comes, with an empty path, rather than leaving the caller waiting.
    EXPECT_EQ(Upload(), "") << "an upload needs an account's index";
}

// Covers two kinds of bad saved login: well-formed data that the service rejects, and text that
// cannot be parsed. Both must end alike.
TEST_F(OnlineDataManagerTest, ARejectedOrUnreadableSavedLoginFallsBackToAnonymous) {
    for (const bool readable : {true, false}) {
        if (readable) {
            // Deriving does not check the password, so a wrong one still gives well-formed data
            // that fails only at sign-in.
            CloudClient client(CloudSettings{standIn_.ApiUrl()});
            secrets_.Set(OnlineDataManager::kLoginKey,
                         client.DeriveAuthData("ann@example.com", "wrong").ToJson());
        } else {
            secrets_.Set(OnlineDataManager::kLoginKey, "{not auth data");
        }
        // Both rounds share the fixture, and the first round's message would spoil the exact
        // comparison below.
        messages_.clear();
        Start();
        EXPECT_EQ(messages_, std::vector<std::string>{"Login failed"});
        // The failed login is erased, so the next start does not run into the same message again.
        EXPECT_EQ(secrets_.Get(OnlineDataManager::kLoginKey), "");
        EXPECT_EQ(OnlineDataManager::State(), LoginState::Anonymous);
        Stop();
    }
}

TEST_F(OnlineDataManagerTest, AWindowLoginAnsweredNoSavesNothingAndTheNextStartIsAnonymous) {
    Start();
    AnswerLoginWindow("ann@example.com", "ann's password", false);
    EXPECT_TRUE(notifications_.empty()) << "the notification waits a second";
    // The index loads on a worker thread, so this wait may cover more than a second of frames.
    ASSERT_TRUE(StepUntil([this] { return Manager().nodesLoaded; }));
    EXPECT_EQ(OnlineDataManager::State(), LoginState::Account);
    ASSERT_TRUE(Manager().nodePaths);
    EXPECT_TRUE(Manager().nodePaths->empty()) << "the account has no \"Brixelo\" folder yet";
    EXPECT_EQ(secrets_.Get(OnlineDataManager::kLoginKey), "");
    // 1.1 seconds take the game clock past the one-second delay, however many frames the index
    // needed.
    StepSeconds(1.1);
    EXPECT_EQ(notifications_, std::vector<std::string>{"MEGA: Successfully logged in!"});
    Stop();
    Start();
    // The secret store was kept across the restart, so an anonymous start shows that declining
    // really left nothing in it.
    EXPECT_EQ(OnlineDataManager::State(), LoginState::Anonymous);
}

TEST_F(OnlineDataManagerTest, AWindowLoginAnsweredYesIsResumedAtTheNextStartAndKeptSecret) {
    Start();
    LoginThroughWindow("ann@example.com", "ann's password", true);
    Stop();
    // Taken between the two runs, so that a further password login at the restart would raise the
    // count.
    const int logins = standIn_.CommandCount("us");
    Start();
    EXPECT_EQ(OnlineDataManager::State(), LoginState::Account);
    EXPECT_EQ(standIn_.CommandCount("us"), logins) << "the saved session is resumed";
    ASSERT_TRUE(StepUntil([this] { return Manager().nodesLoaded; }));

    const auto auth = CloudAuthData::FromJson(secrets_.Get(OnlineDataManager::kLoginKey));
    ASSERT_TRUE(auth);
    // The walk covers the game's data folder and the secret store, since both lie below dir_.
    for (const auto& entry : fs::recursive_directory_iterator(dir_.Path())) {
        if (!entry.is_regular_file()) continue;
        const std::string content = Read(entry.path().string());
        // The master key is looked for both in its base64 form and as raw bytes, because either
        // would give it away.
        for (const std::string& secret : {auth->account, auth->passwordKey, auth->userHash, auth->sessionId,
                                          auth->masterKey, ToText(MegaBase64::Decode(auth->masterKey))})
            EXPECT_EQ(content.find(secret), std::string::npos) << entry.path();
    }
}

TEST_F(OnlineDataManagerTest, WrongAccountsAndPasswordsGetTheirOwnMessages) {
    Start();
    ASSERT_TRUE(OnlineDataManager::DisplayLoginWindow());
    std::exchange(loginAnswer_, {})(std::pair(std::string("nobody@example.com"), std::string("x")));
    // An unknown account already fails while the login data is derived, which gives a different
    // message from a wrong password.
    EXPECT_EQ(messages_.back(), "Account or password incorrect. Please try again.");
    std::exchange(pendingAnswer_, {})(true);
    EXPECT_EQ(loginWindows_, 2) << "OK shows the login window again";
    std::exchange(loginAnswer_, {})(std::pair(std::string("ann@example.com"), std::string("wrong")));
    EXPECT_EQ(messages_.back(), "Login failed");
    EXPECT_EQ(OnlineDataManager::State(), LoginState::Anonymous);
    ASSERT_TRUE(OnlineDataManager::DisplayLoginWindow());
    // An empty optional stands for a window closed without credentials.
    std::exchange(loginAnswer_, {})(std::nullopt);
    EXPECT_EQ(messages_.size(), 2u) << "declining the window does nothing";
}

TEST_F(OnlineDataManagerTest, ACollectionIsUploadedSharedByCodeAndDownloadedByAnotherAccount) {
    MakeEditorCollection();
    Start();
    LoginThroughWindow("ann@example.com", "ann's password", false);
    std::vector<double> progress;
    const std::string folderPath = Upload(&progress);
    EXPECT_EQ(folderPath, std::string("Brixelo/Collections/") + kFolder);
    ASSERT_GE(progress.size(), 2u);
    std::string values;
    for (const double value : progress)
        values += std::to_string(value) + " ";
    // Each of the two stages must report its end exactly once; a count catches a missing report as
    // well as a doubled one.
    EXPECT_EQ(std::count(progress.begin(), progress.end(), 100.0), 2)
        << "packing, then the transfer: " << values;
    // The account started without these folders, so the upload has to create them and add them to
    // the index too.
    for (const char* key : {"Brixelo", "Brixelo/Collections"})
        EXPECT_TRUE(Manager().nodePaths->contains(key)) << key;
    EXPECT_TRUE(Manager().nodePaths->contains(folderPath + "/" + kFolder + ".zipcollection"));
    EXPECT_EQ(OnlineDataManager::OnlineCollections().at("Gems"), kFolder);

    // The code is the link without its common base, and LinkOfShareCode puts the base back.
    const std::string code = OnlineDataManager::ShareCodeOf(Link(folderPath));
    ASSERT_TRUE(code.starts_with("folder/")) << code;
    // The uploader is turned away before any file is fetched for the online library, with an empty
    // folder name.
    EXPECT_EQ(
        Download(OnlineDataManager::LinkOfShareCode(code), false),
        std::pair(
            std::string("This level is already in your library. Please obtain it through the editor tab."),
            std::string("")));

    // Logging out drops the index and the list of collections at once; only the notification waits
    // for the game clock.
    OnlineDataManager::LogoutPublic();
    EXPECT_EQ(OnlineDataManager::State(), LoginState::Anonymous);
    EXPECT_TRUE(OnlineDataManager::OnlineCollections().empty());
    EXPECT_FALSE(Manager().nodePaths);
    StepSeconds(1.1);
    EXPECT_EQ(notifications_.back(), "MEGA: Logged out");

    LoginThroughWindow("bob@example.com", "bob's password", false);
    EXPECT_TRUE(Manager().nodePaths->empty()) << "nothing of the first account remains";
    // Another account needs nothing but the code. An empty message is success, and the folder name
    // tells where the archive belongs.
    EXPECT_EQ(Download(OnlineDataManager::LinkOfShareCode(code), false),
              std::pair(std::string(""), std::string(kFolder)));
    std::optional<bool> unpacked;
    // Unpacking answers within the call, so the result is checked without stepping frames. It
    // takes the archive that the download above left behind.
    FileHelper::UnZipCollection("Online", kFolder, [&](bool ok) { unpacked = ok; });
    EXPECT_EQ(unpacked, true);
    EXPECT_EQ(Read(Root() + "/Levels/Online/" + kFolder + "/a.bytes"), "level a");

    EXPECT_EQ(Download(OnlineDataManager::LinkOfShareCode("folder/garbage"), false).first,
              "The provided link is invalid or expired.");
    // The code worked a moment ago, so the message now comes from the service's refusal and not
    // from the code's form.
    standIn_.ExpireLinks();
    EXPECT_EQ(Download(OnlineDataManager::LinkOfShareCode(code), false).first,
              "The provided link is invalid or expired.");
}

TEST_F(OnlineDataManagerTest, AnonymousPlayersDownloadByCodeAndDamagedDownloadsFail) {
    MakeEditorCollection();
    Start();
    LoginThroughWindow("ann@example.com", "ann's password", false);
    const std::string link = Link(Upload());
    // From here on there is no account and no index, so the link alone has to be enough.
    OnlineDataManager::LogoutPublic();
    ASSERT_EQ(OnlineDataManager::State(), LoginState::Anonymous);
    EXPECT_EQ(Download(link, false), std::pair(std::string(""), std::string(kFolder)));
    // The transfer itself succeeds with altered content, so it must be the check of the received
    // data that fails. The temporary file has to be gone afterwards.
    standIn_.DamageDownloads(true);
    EXPECT_EQ(Download(link, false).first, "Download Failed");
    EXPECT_FALSE(fs::exists(FileHelper::TempFilePath()));
}

TEST_F(OnlineDataManagerTest, UploadingAgainReplacesTheArchiveAndOwnCollectionsComeBack) {
    MakeEditorCollection("first");
    Start();
    LoginThroughWindow("ann@example.com", "ann's password", false);
    const std::string folderPath = Upload();
    // Same folder name, new level text: the path must stay the same while the archive is
    // exchanged.
    MakeEditorCollection("second");
    EXPECT_EQ(Upload(), folderPath);
    // The older archive must not remain beside the new one.
    EXPECT_EQ(ArchivesInCloud("ann@example.com"), 1);
    EXPECT_EQ(OnlineDataManager::OnlineCollections().size(), 1u);

    // A new device: the index is built from the cloud, and the own upload downloads by its folder name.
    Stop();
    Start();
    LoginThroughWindow("ann@example.com", "ann's password", false);
    EXPECT_EQ(OnlineDataManager::OnlineCollections().at("Gems"), kFolder);
    // With the second argument true, the key is a folder name looked up in the account's own index
    // instead of a link.
    EXPECT_EQ(Download(kFolder, true).first, "");
    std::optional<bool> unpacked;
    FileHelper::UnZipCollection("Editor", kFolder, [&](bool ok) { unpacked = ok; });
    EXPECT_EQ(unpacked, true);
    // The text "second" shows that the newer archive was fetched. The local file already held it,
    // so the successful unpacking above carries part of the proof.
    EXPECT_EQ(Read(Root() + "/Levels/Editor/" + kFolder + "/a.bytes"), "second");
    EXPECT_EQ(Download("Unknown-1", true).first, "Node reference not found");
}

TEST_F(OnlineDataManagerTest, RemovalMovesTheFolderToTheTrashAndForgetsIt) {
    MakeEditorCollection();
    Start();
    LoginThroughWindow("ann@example.com", "ann's password", false);
    const std::string folderPath = Upload();
    std::optional<bool> removed;
    // The index and the collection list change within the call, before the service has answered.
    // The callback comes later and needs frames.
    OnlineDataManager::RemoveCollectionGlobal(kFolder, [&](bool ok) { removed = ok; });
    EXPECT_FALSE(Manager().nodePaths->contains(folderPath)) << "forgotten at once";
    EXPECT_FALSE(OnlineDataManager::OnlineCollections().contains("Gems"));
    ASSERT_TRUE(StepUntil([&] { return removed.has_value(); }));
    EXPECT_TRUE(*removed);
    std::optional<bool> unknown;
    // A folder that is not in the index is answered with false within the call, so no frames are
    // stepped.
    OnlineDataManager::RemoveCollectionGlobal("Nothing-1", [&](bool ok) { unknown = ok; });
    EXPECT_EQ(unknown, false);

    // The restart builds the index anew from the cloud, which shows that the removal reached the
    // service and not only the local maps.
    Stop();
    Start();
    LoginThroughWindow("ann@example.com", "ann's password", false);
    EXPECT_FALSE(Manager().nodePaths->contains(folderPath)) << "the trash is outside \"Brixelo\"";
}

TEST_F(OnlineDataManagerTest, TheBackupLeavesOutTempAndReplacesTheOlderOne) {
    MakeEditorCollection();
    Write(Root() + "/Temp/leftover.bytes", "scratch");
    Start();
    LoginThroughWindow("ann@example.com", "ann's password", false);
    // The second round finds a backup already in the cloud and has to replace it; the count of one
    // below depends on that.
    for (int round = 0; round < 2; ++round) {
        Manager().BackupSaveData();
        ASSERT_TRUE(StepUntil([this] { return Logged("Upload succes: backup.zip"); }));
        {
            const std::lock_guard lock(logMutex_);
            // Without this, the second round's wait would be satisfied by the first round's line
            // and end before the upload.
            log_.clear();
        }
    }
    EXPECT_EQ(ArchivesInCloud("ann@example.com"), 1);
    ASSERT_TRUE(Manager().nodePaths->contains("Brixelo/Backup/backup.zip"));

    // Lies outside the data folder that gets backed up.
    const std::string copy = dir_.Path() + "/backup-copy.zip";
    Manager()
        .client->DownloadNodeToFile(Manager().nodePaths->at("Brixelo/Backup/backup.zip"), copy, {})
        .get();
    std::ifstream in(copy, std::ios::binary);
    ArchiveReader reader(in);
    std::vector<std::string> paths;
    ArchiveReader::Record record;
    // Ends at the first result that is not a record, whether that is the end of the archive or an
    // error.
    while (reader.Next(record) == ArchiveReader::Result::Record)
        paths.push_back(record.path);
    // Checked first, because an empty list of paths would pass the loop below without proving
    // anything.
    EXPECT_NE(std::find(paths.begin(), paths.end(), std::string("Levels/Editor/") + kFolder + "/a.bytes"),
              paths.end());
    for (const std::string& path : paths)
        EXPECT_FALSE(path.starts_with("Temp")) << path;
}

TEST_F(OnlineDataManagerTest, ALoginAnswersTheProofOfWorkTheServiceDemands) {
    standIn_.DemandProofOfWork(200);
    Start();
    LoginThroughWindow("ann@example.com", "ann's password", false);
    EXPECT_EQ(OnlineDataManager::State(), LoginState::Account);
    // At least one, as the number of requests that are challenged is not what matters here.
    EXPECT_GE(standIn_.ProofsAccepted(), 1);
}

TEST_F(OnlineDataManagerTest, ATryAgainStormEndsInTheOperationsFailureAnswers) {
    MakeEditorCollection();
    Start();
    LoginThroughWindow("ann@example.com", "ann's password", false);
    // Set only after the login. A thousand refusals are far more than three retries per request
    // can use up, so each operation below runs out of attempts.
    standIn_.AnswerTryAgain(1000);
    EXPECT_EQ(Upload(), "");
    EXPECT_TRUE(Logged("Upload failed"));
    ASSERT_TRUE(OnlineDataManager::DisplayLoginWindow());
    std::exchange(loginAnswer_, {})(std::pair(std::string("ann@example.com"), std::string("ann's password")));
    EXPECT_EQ(messages_.back(), "Account or password incorrect. Please try again.")
        << "the login data cannot be derived while the service only says try again";
    // Ends the refusals before the fixture takes the manager down.
    standIn_.AnswerTryAgain(0);
}

TEST(OnlineShareCode, ACodeWithSpaceAroundItOrTheWholeLinkLeadsToTheSameLink) {
    const std::string link = OnlineDataManager::LinkOfShareCode("folder/q3BnDAJa#pXe0qU1c8bW6");
    EXPECT_EQ(link, CloudSettings{}.linkBase + "folder/q3BnDAJa#pXe0qU1c8bW6");
    // Codes are pasted by hand, so spaces, tabs and line ends around them are dropped, and a whole
    // link is not given a second base.
    for (const char* entered :
         {"  folder/q3BnDAJa#pXe0qU1c8bW6\n", "\tfolder/q3BnDAJa#pXe0qU1c8bW6\r\n",
          "https://mega.nz/folder/q3BnDAJa#pXe0qU1c8bW6", " https://mega.nz/folder/q3BnDAJa#pXe0qU1c8bW6 "})
        EXPECT_EQ(OnlineDataManager::LinkOfShareCode(entered), link) << entered;
    EXPECT_EQ(OnlineDataManager::ShareCodeOf(link), "folder/q3BnDAJa#pXe0qU1c8bW6");
}

TEST_F(OnlineDataManagerTest, MalformedCodesGetTheInvalidLinkMessageAndLeaveNothingBehind) {
    Start();
    ASSERT_EQ(OnlineDataManager::State(), LoginState::Anonymous);
    // The list holds blank text, codes without an id or a key, keys with bad characters or of the
    // wrong length, characters beyond ASCII, another host and a file path. Each must end in the
    // same message instead of an exception or a missing callback.
    for (const char* code :
         {"", "   ", "folder/", "folder/abc", "folder/abc#", "folder/abc#!!!!", "file/#", "Level code...",
          "folder/q3BnDAJa#pXe0qU1c8bW6M2hYkT4vRgpXe0qU1c8bW6M2hY", "folder/\xc3\xbc\xc3\xbc#\xe2\x82\xac",
          "https://example.org/folder/abc#def", "../../etc/passwd"}) {
        EXPECT_EQ(Download(OnlineDataManager::LinkOfShareCode(code), false),
                  std::pair(std::string("The provided link is invalid or expired."), std::string("")))
            << code;
        // Checked inside the loop, so a leftover file is blamed on the code that caused it.
        EXPECT_FALSE(fs::exists(FileHelper::TempFilePath())) << code;
    }
}

TEST(OnlineIndex, TheWalkKeepsToBrixeloAndTheFirstFolderOfEachCollectionName) {
    const auto node = [](std::string id, std::string parent, std::string name, CloudNodeType type) {
        CloudNode n;
        n.id = std::move(id);
        n.parentId = std::move(parent);
        n.name = std::move(name);
        n.type = type;
        return n;
    };
    const CloudNode root = node("r", "", "", CloudNodeType::Root);
    // A flat list, as the service gives it: parent ids form the tree. Gems-1 stands before Gems-2,
    // and that order decides which of them owns the name "Gems".
    const std::vector<CloudNode> nodes = {
        root,
        node("o", "r", "Other", CloudNodeType::Folder),
        node("x", "o", "Collections", CloudNodeType::Folder),
        node("b", "r", "Brixelo", CloudNodeType::Folder),
        node("c", "b", "Collections", CloudNodeType::Folder),
        node("g1", "c", "Gems-1", CloudNodeType::Folder),
        node("g2", "c", "Gems-2", CloudNodeType::Folder),
        node("a1", "g1", "Gems-1.zipcollection", CloudNodeType::File),
        node("odd", "c", "NoDash", CloudNodeType::Folder),
    };
    std::map<std::string, CloudNode> index;
    std::map<std::string, std::string> collections;
    OnlineDataManager::IndexNodes(nodes, root, index, "", true, collections);
    std::vector<std::string> keys;
    for (const auto& [key, value] : index)
        keys.push_back(key);
    // The map iterates in key order, hence the sorted list. "Other" and the "Collections" folder
    // inside it are absent, since only the branch below "Brixelo" is followed.
    EXPECT_EQ(keys, (std::vector<std::string>{"Brixelo", "Brixelo/Collections", "Brixelo/Collections/Gems-1",
                                              "Brixelo/Collections/Gems-1/Gems-1.zipcollection",
                                              "Brixelo/Collections/Gems-2", "Brixelo/Collections/NoDash"}));
    // Gems-2 keeps its path in the index but does not take over the name from Gems-1. A folder
    // name without a dash serves whole as its own collection name.
    EXPECT_EQ(collections, (std::map<std::string, std::string>{{"Gems", "Gems-1"}, {"NoDash", "NoDash"}}));
}

} // namespace
} // namespace brixelo
