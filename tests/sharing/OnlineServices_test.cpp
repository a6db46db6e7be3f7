// The online manager as the game starts it, against the loopback stand-in: the network check, the
// login window, the confirmation window and the notification serving it, the saved login kept secret.
#include "online/MegaBase64.h"
#include "online/OnlineDataManager.h"
#include "platform/headless/HeadlessDriver.h"
#include "progress/AchievementNotification.h"
#include "sharing/LoginWindow.h"
#include "sharing/OnlineServices.h"
#include "standin/CloudStandIn.h"
#include "storage/FileHelper.h"
#include "support/TempDir.h"
#include "ui/ConfirmationWindow.h"
#include "ui/SpriteButton.h"
#include "ui/SpriteButtonInput.h"

#include <arpa/inet.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace brixelo {
namespace {

namespace fs = std::filesystem;

// One name serves as the level folder, the manifest's file name, its `onlineIdentifier` and the
// collection reference used for the upload.
constexpr const char* kFolder = "Gems-0b9d2f3c-1111-4222-8333-444455556666";

// A port that takes connections and never answers them: a TLS handshake with it waits for ever.
class SilentListener {
public:
    SilentListener() {
        socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        // Port 0 lets the system choose a free port, which `getsockname` then reads back.
        // Listening without accepting is enough: the system completes the connection from its
        // backlog, and the client then waits for bytes that never come.
        if (::bind(socket_, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(socket_, 4) != 0)
            throw std::runtime_error("no loopback port to listen on");
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~SilentListener() { ::close(socket_); }
    std::string Url() const { return "https://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    int socket_ = -1;
    int port_ = 0;
};

// Sets up the game's runtime, a loopback cloud with one account, and a temporary folder for both
// saves and secrets. `FileHelper` is static, so it is pointed at this test's driver in the
// constructor and must be cleared again before that driver dies.
class OnlineServicesTest : public testing::Test {
protected:
    OnlineServicesTest() : driver(dir.Path() + "/root") {
        fs::create_directories(dir.Path() + "/root");
        driver.Services().SetNetworkReachable(true);
        FileHelper::usingExternal = false;
        FileHelper::SetPlatform(&driver.Services());
        FileHelper::SetTasks(&driver.Runtime().GetTasks());
        standIn.AddAccount("ann@example.com", "ann's password");
    }
    ~OnlineServicesTest() override {
        // A destructor's body runs before the members are destroyed, so the driver is still alive
        // while the static pointers to it are taken away.
        FileHelper::SetTasks(nullptr);
        FileHelper::SetPlatform(nullptr);
    }

    // Lies beside the game's root, not in it, so a test can tell whether the secret store was
    // touched, yet a scan of `dir` covers both.
    std::string SecretsFolder() const { return dir.Path() + "/secrets"; }

    OnlineServices& Start(std::string apiUrl = "") {
        OnlineServices::Options options;
        options.settings.apiUrl = apiUrl.empty() ? standIn.ApiUrl() : apiUrl;
        options.settings.firstRetryDelay = std::chrono::milliseconds(5);
        options.settings.maxRetryDelay = std::chrono::milliseconds(20);
        options.settings.maxRetries = 3;
        options.secrets = std::make_unique<EncryptedFileStore>(SecretsFolder());
        options.networkTimeout = std::chrono::milliseconds(300);
        return OnlineServices::Start(driver.Runtime(), std::move(options));
    }

    template <class Predicate>
    bool StepUntil(Predicate done) {
        // The limit is real time, because the work waited for happens outside the frames too; the
        // short sleep gives other threads a chance to run. On a timeout the predicate is asked
        // once more and its answer returned, so callers must check the result.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            driver.Step();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return done();
    }
    bool Started() {
        // The instance stays null until the network check has ended, with or without success, so
        // this is the signal that the manager can be used.
        return StepUntil([] { return OnlineDataManager::instance != nullptr; });
    }
    std::string Message() const {
        // Gives an empty string when no window is open, so tests can compare the text without
        // first checking for a window.
        return ConfirmationWindow::IsDisplaying() ? ConfirmationWindow::Instance()->textIndication->Text()
                                                  : "";
    }
    // The notification shown after the one-second wait.
    std::pair<std::string, std::string> Notification() {
        AchievementNotification* shown = AchievementNotification::instance.Get();
        if (shown == nullptr) return {};
        return {shown->achievementTitle->Text(), shown->achievementDescription->Text()};
    }
    void Type(SpriteButtonInput& field, const std::string& text) {
        // Pressing gives the field the focus, and Enter ends the input. A frame runs after each
        // event, since input is taken in frame by frame and a press and release within one frame
        // could be missed.
        field.Press();
        driver.Step();
        driver.TypeText(text);
        driver.Step();
        driver.PressKey(rt::KeyCode::Enter);
        driver.Step();
        driver.ReleaseKey(rt::KeyCode::Enter);
        driver.Step();
    }
    // Through the login window and the question that follows it.
    void LogIn(const std::string& account, const std::string& password, bool remember) {
        // The `ASSERT` macros return from the function they stand in, so this helper must return
        // void, and a failure here does not by itself stop the calling test.
        ASSERT_TRUE(OnlineDataManager::DisplayLoginWindow());
        ASSERT_TRUE(LoginWindow::IsDisplaying());
        LoginWindow& window = *LoginWindow::Instance();
        Type(*window.accountField, account);
        Type(*window.passwordField, password);
        window.confirmButton->Press();
        // Read with no step in between: the login has been answered by the time `Press` returns.
        ASSERT_EQ(Message(), "Login succesful! Want to automatically login next time?");
        if (remember)
            ConfirmationWindow::Instance()->OnConfirm();
        else
            ConfirmationWindow::Instance()->OnCancel();
        // The login is finished for a test only when the account's nodes are loaded, as uploads
        // and backups rely on them.
        ASSERT_TRUE(StepUntil([] { return OnlineDataManager::instance->nodesLoaded; }));
    }

    test::TempDir dir;
    platform::HeadlessDriver driver;
    test::CloudStandIn standIn;
};

TEST_F(OnlineServicesTest, WithoutANetworkTheGameStaysOfflineAndAsksNothing) {
    driver.Services().SetNetworkReachable(false);
    Start();
    ASSERT_TRUE(Started());
    // Goes on well past the start, so that a late request or window would still be caught by the
    // checks below.
    driver.Step(100);
    EXPECT_EQ(OnlineDataManager::State(), LoginState::Offline);
    EXPECT_FALSE(OnlineDataManager::DisplayLoginWindow());
    EXPECT_FALSE(LoginWindow::IsDisplaying());
    EXPECT_FALSE(ConfirmationWindow::IsDisplaying());
    EXPECT_EQ(standIn.CommandCount("us0") + standIn.CommandCount("us"), 0);
    EXPECT_FALSE(fs::exists(SecretsFolder())) << "nothing reads or writes the login";
}

TEST_F(OnlineServicesTest, AServiceThatNeverAnswersLeavesTheGameRunningAndOffline) {
    SilentListener silent;
    Start(silent.Url());
    // Only a few frames, so the check is still waiting on the silent port: the instance is null,
    // yet stepping has not blocked.
    driver.Step(5);
    EXPECT_EQ(OnlineDataManager::instance.Get(), nullptr) << "frames go on while the check waits";
    EXPECT_EQ(OnlineDataManager::State(), LoginState::Offline);
    ASSERT_TRUE(Started());
    EXPECT_EQ(OnlineDataManager::State(), LoginState::Offline);
    EXPECT_FALSE(ConfirmationWindow::IsDisplaying());
}

TEST_F(OnlineServicesTest, TheWindowsServeALoginALogoutAndTheirNotifications) {
    Start();
    ASSERT_TRUE(Started());
    EXPECT_EQ(OnlineDataManager::State(), LoginState::Anonymous);
    LogIn("ann@example.com", "ann's password", false);
    EXPECT_EQ(OnlineDataManager::State(), LoginState::Account);
    EXPECT_FALSE(ConfirmationWindow::IsDisplaying());
    driver.Step(60);
    EXPECT_EQ(Notification(), std::pair(std::string("MEGA"), std::string("Successfully logged in!")));

    OnlineDataManager::LogoutPublic();
    // The state changes within the logout call, while its notification has to wait for the earlier
    // one to leave.
    EXPECT_EQ(OnlineDataManager::State(), LoginState::Anonymous);
    driver.Step(300); // the first pop-up slides out, the second slides in
    EXPECT_EQ(Notification(), std::pair(std::string("MEGA"), std::string("Logged out")));

    // A wrong password: the window's pair reaches the service, which refuses it.
    ASSERT_TRUE(OnlineDataManager::DisplayLoginWindow());
    LoginWindow& window = *LoginWindow::Instance();
    Type(*window.accountField, "ann@example.com");
    Type(*window.passwordField, "wrong");
    window.confirmButton->Press();
    EXPECT_EQ(Message(), "Login failed");
    EXPECT_EQ(OnlineDataManager::State(), LoginState::Anonymous);
}

TEST_F(OnlineServicesTest, ARejectedSavedLoginShowsOneMessageAndIsForgotten) {
    {
        // The block ends the client and the store before the game opens the same folder. What it
        // leaves there is a well-formed login derived from the wrong password, so the refusal
        // comes from the service and not from parsing.
        CloudClient client(CloudSettings{standIn.ApiUrl()});
        EncryptedFileStore(SecretsFolder())
            .Set(OnlineDataManager::kLoginKey, client.DeriveAuthData("ann@example.com", "wrong").ToJson());
    }
    Start();
    ASSERT_TRUE(Started());
    EXPECT_EQ(Message(), "Login failed");
    EXPECT_EQ(OnlineDataManager::State(), LoginState::Anonymous);
    // A new store reads the folder afresh, so the empty result shows that the login was removed on
    // disk and not just in memory.
    EXPECT_EQ(EncryptedFileStore(SecretsFolder()).Get(OnlineDataManager::kLoginKey), "");
}

// Everything the game writes while it logs in, saves the login, uploads and backs up.
TEST_F(OnlineServicesTest, NoFileTheGameWritesHoldsTheAccountOrAnyKeyInClear) {
    // Describes a collection with the single level "a", whose file is written below next to this
    // manifest.
    const std::string manifest =
        std::string(R"({"levels":["a"],"version":3,"category":"Editor","name":"Gems",)") +
        R"("onlineIdentifier":")" + kFolder + R"(","author":""})";
    fs::create_directories(dir.Path() + "/root/Levels/Editor/" + kFolder);
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // game starts.
    std::ofstream(dir.Path() + "/root/Levels/Editor/" + kFolder + ".bytes") << manifest;
    std::ofstream(dir.Path() + "/root/Levels/Editor/" + kFolder + "/a.bytes") << "level a";
    Start();
    ASSERT_TRUE(Started());
    LogIn("ann@example.com", "ann's password", true);
    // Stays empty until the upload's callback runs, which is how the wait below knows that it
    // succeeded.
    std::optional<std::string> uploaded;
    OnlineDataManager::UploadCollectionPublic(
        LevelCollectionReference(EDataPath::PersistentData, "Editor", kFolder, "Gems"),
        [&](std::string path) { uploaded = std::move(path); }, {});
    ASSERT_TRUE(StepUntil([&] { return uploaded.has_value(); }));
    OnlineDataManager::instance->BackupSaveData();
    ASSERT_TRUE(StepUntil([] {
        // The index may be null, so it is tested first, and it is fetched anew on each try. The
        // backup counts as done once its archive is listed there.
        const auto& index = OnlineDataManager::instance->nodePaths;
        return index && index->contains("Brixelo/Backup/backup.zip");
    }));

    // Logging in with `remember` set has saved the login; reading it back through the store yields
    // the real keys to search for.
    const auto auth =
        CloudAuthData::FromJson(EncryptedFileStore(SecretsFolder()).Get(OnlineDataManager::kLoginKey));
    ASSERT_TRUE(auth);
    // The master key is searched for twice, as its Base64 text and as the raw bytes, because a
    // file could hold either form.
    const std::vector<std::string> secrets = {"ann@example.com",
                                              "ann's password",
                                              auth->passwordKey,
                                              auth->userHash,
                                              auth->sessionId,
                                              auth->masterKey,
                                              ToText(MegaBase64::Decode(auth->masterKey))};
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(dir.Path())) {
        if (!entry.is_regular_file()) continue;
        ++files;
        // Binary mode keeps the bytes unchanged, which matters for the encrypted store, the
        // archives and the raw key.
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string content((std::istreambuf_iterator<char>(in)), {});
        for (const std::string& secret : secrets)
            EXPECT_EQ(content.find(secret), std::string::npos) << entry.path();
    }
    // Guards against a scan that passes because it found next to nothing to read.
    EXPECT_GE(files, 5) << "the store, its key, the collection, the archives";
}

} // namespace
} // namespace brixelo
