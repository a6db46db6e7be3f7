// The move to shared external storage: the permission flow, the one-time copy and the switch of the
// storage root, on a platform that has external storage.
#include "ArchiveTestSupport.h"
#include "platform/headless/HeadlessServices.h"
#include "runtime/Log.h"
#include "storage/FileHelper.h"
#include "storage/StorageMigration.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace brixelo {
namespace {

namespace stdfs = std::filesystem;
using test::ReadTestFile;
using test::TreeOf;
using test::WriteTestFile;
using testing::Contains;
using Tree = std::map<std::string, std::string>;

// The headless services with a device's external storage: a path, a permission, and a permission
// dialog whose answer the test gives.
class ExternalStoragePlatform final : public rt::PlatformServices {
public:
    // Only the storage root varies between tests. It becomes the private root that the inner
    // services report, and the external side comes from the public fields below.
    explicit ExternalStoragePlatform(const std::string& root)
        : inner_({.storageRoot = root, .resourcesRoot = "", .networkReachable = false}) {}

    std::string StorageRoot() const override { return inner_.StorageRoot(); }
    const rt::PackedResources& Resources() const override { return inner_.Resources(); }
    rt::PreferenceStore& Preferences() override { return inner_.Preferences(); }
    std::string VersionText() const override { return inner_.VersionText(); }
    void SetTargetFrameRate(int framesPerSecond) override { inner_.SetTargetFrameRate(framesPerSecond); }
    int TargetFrameRate() const override { return inner_.TargetFrameRate(); }
    void SetScreenSleep(bool allowed) override { inner_.SetScreenSleep(allowed); }
    bool ScreenSleep() const override { return inner_.ScreenSleep(); }
    std::string Clipboard() const override { return inner_.Clipboard(); }
    void SetClipboard(const std::string& text) override { inner_.SetClipboard(text); }
    void OpenUrl(const std::string& url) override { inner_.OpenUrl(url); }
    void Quit() override { inner_.Quit(); }
    bool QuitRequested() const override { return inner_.QuitRequested(); }
    bool NetworkReachable() const override { return inner_.NetworkReachable(); }
    std::string NewGuid() override { return inner_.NewGuid(); }

    bool HasExternalStoragePermission() const override { return permitted; }
    // Only stores the callback and counts the request. Nothing is answered until the test calls
    // Answer, which leaves room to check the state while the dialog is open. A new request
    // replaces a pending one.
    void RequestExternalStoragePermission(std::function<void(bool)> answered) override {
        ++requests;
        pending_ = std::move(answered);
    }
    std::string ExternalStoragePath() const override { return externalPath; }

    // The player answers the system's permission dialog.
    void Answer(bool granted) {
        // A failed ASSERT leaves only this method, not the calling test. It also keeps an empty
        // callback from being called.
        ASSERT_TRUE(pending_) << "no permission request is open";
        // Set before the callback runs, so code that queries the permission from inside the
        // callback already sees the new answer.
        permitted = granted;
        // The exchange empties pending_ before the call, so a request made from within the
        // callback is kept and not wiped afterwards.
        std::exchange(pending_, {})(granted);
    }

    bool permitted = false;
    std::string externalPath;
    int requests = 0;

private:
    platform::HeadlessServices inner_;
    std::function<void(bool)> pending_;
};

// Stands in for the confirmation dialog: it keeps each message and holds both answers until the
// test picks one.
class RecordingPrompt final : public IConfirmationPrompt {
public:
    void Ask(const std::string& message, std::function<void()> yes, std::function<void()> no) override {
        messages.push_back(message);
        yes_ = std::move(yes);
        no_ = std::move(no);
    }
    // The stored answer is emptied before it runs, so each Ask can be answered yes once. A second
    // call without a new Ask would throw std::bad_function_call.
    void AnswerYes() { std::exchange(yes_, {})(); }
    void AnswerNo() { std::exchange(no_, {})(); }

    std::vector<std::string> messages;

private:
    std::function<void()> yes_;
    std::function<void()> no_;
};

// Each test starts with a filled private folder, an external path that does not exist on disk yet,
// and no permission. The facade and the migration hold plain pointers to members of this fixture.
class Migration : public ::testing::Test {
protected:
    // dir_ is declared before platform_, so Private() can already use it in this initializer list.
    Migration()
        : platform_(Private()), sink_([this](rt::LogLevel, std::string_view t) { log.emplace_back(t); }) {
        // Only the path is set. No folder is made, so a later check that External() does not exist
        // really shows that nothing was copied.
        platform_.externalPath = dir_.Path() + "/sdcard";
        WriteTestFile(Private() + "/config.bytes", "settings");
        WriteTestFile(Private() + "/Levels/Editor/Tools/a.bytes", "level a");
        // CopiedTree has no entry for this file, so a migration that took the temp folder along
        // would fail the tree comparisons.
        WriteTestFile(Private() + "/temp/cache", "the platform's own");
        // The flag is static and shared by the tests of one process. Left true by an earlier test,
        // it would make this one start on the external root.
        FileHelper::usingExternal = false;
        FileHelper::SetPlatform(&platform_);
        StorageMigration::SetPrompt(&prompt);
    }
    ~Migration() override {
        // The members are destroyed only after this body, so both pointers are cleared while their
        // targets still exist.
        StorageMigration::SetPrompt(nullptr);
        FileHelper::SetPlatform(nullptr);
        FileHelper::usingExternal = false;
    }

    std::string Private() const { return dir_.Path() + "/private"; }
    // Built from dir_ and not from the platform's externalPath, so it keeps its value when a test
    // changes that field.
    std::string External() const { return dir_.Path() + "/sdcard/Quandrel/Brixelo"; }
    ExternalStoragePlatform& Platform() { return platform_; }
    // The full expected result of a migration: relative path to content, with "/" as the content
    // of a folder. Comparing whole trees also catches files that should not be there.
    const Tree CopiedTree{{"Levels", "/"},
                          {"Levels/Editor", "/"},
                          {"Levels/Editor/Tools", "/"},
                          {"Levels/Editor/Tools/a.bytes", "level a"},
                          {"config.bytes", "settings"}};

    RecordingPrompt prompt;
    std::vector<std::string> log;

private:
    test::TempDir dir_;
    ExternalStoragePlatform platform_;
    // The sink's lambda appends to log. Because log is declared earlier, it is built before the
    // sink and outlives it.
    rt::Log::SinkScope sink_;
};

TEST_F(Migration, GrantedBeforeCopiesOnceAndSwitchesTheRoot) {
    // With the permission already held, the single call below runs through to the switch without
    // opening a dialog, hence zero requests at the end.
    Platform().permitted = true;
    FileHelper::SetToExternalStorage();

    EXPECT_TRUE(FileHelper::usingExternal);
    EXPECT_EQ(FileHelper::GetPersistentDataPath(), External());
    EXPECT_EQ(TreeOf(External()), CopiedTree);
    EXPECT_EQ(ReadTestFile(Private() + "/config.bytes"), "settings") << "the private copy stays";
    EXPECT_THAT(log, Contains("Copied data from " + Private() + " to " + External()));
    EXPECT_EQ(Platform().requests, 0);
}

TEST_F(Migration, NextStartWithTheExternalFolderSwitchesWithoutCopying) {
    Platform().permitted = true;
    FileHelper::SetToExternalStorage();
    // Makes a second copy visible: if the next start copied again, the external file would hold
    // this text and not "settings".
    WriteTestFile(Private() + "/config.bytes", "changed in private after the move");
    FileHelper::usingExternal = false; // a new run
    log.clear();

    // The external folder from the first call now exists, and that is what turns this start into a
    // plain switch of the root.
    FileHelper::SetToExternalStorage();
    EXPECT_TRUE(FileHelper::usingExternal);
    EXPECT_EQ(ReadTestFile(External() + "/config.bytes"), "settings");
    EXPECT_THAT(log, testing::Not(Contains(testing::HasSubstr("Copied data"))));
}

TEST_F(Migration, AskedPermissionContinuesWhenGranted) {
    // Without permission the call returns with the request still open. The rest of the move hangs
    // on the callback that Answer runs.
    FileHelper::SetToExternalStorage();
    EXPECT_EQ(Platform().requests, 1);
    EXPECT_FALSE(FileHelper::usingExternal) << "nothing moves before the answer";
    EXPECT_FALSE(stdfs::exists(External()));

    Platform().Answer(true);
    EXPECT_TRUE(FileHelper::usingExternal);
    EXPECT_EQ(TreeOf(External()), CopiedTree);
    // The confirmation prompt belongs to a refusal, so a granted request must not show it.
    EXPECT_THAT(prompt.messages, testing::IsEmpty());
}

TEST_F(Migration, RefusalAnsweredYesKeepsThePrivateRoot) {
    FileHelper::SetToExternalStorage();
    Platform().Answer(false);
    ASSERT_THAT(prompt.messages,
                testing::ElementsAre("Without permission you cannot share levels and the game data "
                                     "is lost when the app is removed. Are you sure?"));
    // Yes accepts the loss named in the message: the flow ends here, with no second request and no
    // external folder.
    prompt.AnswerYes();

    EXPECT_FALSE(FileHelper::usingExternal);
    EXPECT_EQ(FileHelper::GetPersistentDataPath(), Private());
    EXPECT_EQ(Platform().requests, 1);
    EXPECT_FALSE(stdfs::exists(External()));
}

TEST_F(Migration, RefusalAnsweredNoAsksAgain) {
    FileHelper::SetToExternalStorage();
    Platform().Answer(false);
    // No means the player does not accept the consequences, so the permission is requested again
    // and the count goes from 1 to 2.
    prompt.AnswerNo();
    EXPECT_EQ(Platform().requests, 2);

    // The second request carries a working callback of its own: granting it leads to the same copy
    // and switch as a first grant.
    Platform().Answer(true);
    EXPECT_TRUE(FileHelper::usingExternal);
    EXPECT_EQ(TreeOf(External()), CopiedTree);
}

TEST_F(Migration, RefusalWithoutAPromptKeepsThePrivateRoot) {
    // Takes away the prompt that the fixture installed. A refusal then has nobody to ask and must
    // end quietly on the private root.
    StorageMigration::SetPrompt(nullptr);
    FileHelper::SetToExternalStorage();
    Platform().Answer(false);
    EXPECT_FALSE(FileHelper::usingExternal);
}

TEST_F(Migration, NoExternalPathKeepsThePrivateRootAndCopiesNothing) {
    Platform().permitted = true;
    Platform().externalPath = "";
    FileHelper::SetToExternalStorage();
    EXPECT_FALSE(FileHelper::usingExternal);
    EXPECT_EQ(FileHelper::GetPersistentDataPath(), Private());
    // An empty path joined with the fixed folder names would give this absolute path at the root
    // of the file system, so the check looks there and not at External().
    EXPECT_FALSE(stdfs::exists("/Quandrel/Brixelo"));
}

TEST_F(Migration, FailedCopyLeavesNoExternalFolderAndKeepsThePrivateRoot) {
    Platform().permitted = true;
    // A plain file takes the name of the parent folder, so the target folder cannot be created and
    // the copy has to fail.
    WriteTestFile(Platform().externalPath + "/Quandrel", "a file where the folder should go");
    FileHelper::SetToExternalStorage();

    EXPECT_FALSE(FileHelper::usingExternal);
    // The blocking file must be all that is left. A half-filled external folder would pass for a
    // finished copy at the next start, which switches without copying when the folder exists.
    EXPECT_EQ(TreeOf(Platform().externalPath), (Tree{{"Quandrel", "a file where the folder should go"}}));
    EXPECT_THAT(log, Contains("Could not copy data from " + Private() + " to " + External()));
}

TEST_F(Migration, CopyDirectorySkipsIgnoredNamesExactlyAndReplacesFiles) {
    const std::string source = Private();
    // Two near misses in one path: the folder differs from "temp" only in case, and the file only
    // contains the word. The test needs a case-sensitive file system, since the fixture has
    // already written a temp folder here.
    WriteTestFile(source + "/Temp/download.temp", "kept: the match is case-sensitive");
    WriteTestFile(source + "/Levels/temp/x.bytes", "skipped at any depth");
    const std::string target = External();
    WriteTestFile(target + "/config.bytes", "older settings");
    WriteTestFile(target + "/only-in-target.bytes", "stays");

    // The copy merges into an existing target: files of the same name are replaced, and files
    // known only to the target stay.
    EXPECT_TRUE(FileHelper::CopyDirectory(source, target, {"temp"}));
    EXPECT_EQ(ReadTestFile(target + "/config.bytes"), "settings");
    EXPECT_EQ(ReadTestFile(target + "/only-in-target.bytes"), "stays");
    EXPECT_EQ(ReadTestFile(target + "/Temp/download.temp"), "kept: the match is case-sensitive");
    EXPECT_FALSE(stdfs::exists(target + "/temp"));
    EXPECT_FALSE(stdfs::exists(target + "/Levels/temp"));
}

TEST_F(Migration, CopyDirectoryNeitherCopiesNorFollowsLinks) {
    const std::string outside = Platform().externalPath + "/outside";
    WriteTestFile(outside + "/secret", "not part of the data");
    // Both links point to things that exist. stdfs::exists follows links, so a copied link would
    // show up as present in the checks below.
    stdfs::create_symlink(outside + "/secret", Private() + "/linked.bytes");
    stdfs::create_directory_symlink(outside, Private() + "/linked-folder");
    const std::string target = External();
    stdfs::create_directories(target);
    // Here the link sits in the target, where the source has a real Levels folder. Writing through
    // it would put Editor/Tools/a.bytes into the outside folder.
    stdfs::create_directory_symlink(outside, target + "/Levels");

    // False does not mean that nothing was copied: config.bytes still arrives, as the last check
    // shows.
    EXPECT_FALSE(FileHelper::CopyDirectory(Private(), target, {}));
    EXPECT_FALSE(stdfs::exists(target + "/linked.bytes"));
    EXPECT_FALSE(stdfs::exists(target + "/linked-folder"));
    EXPECT_EQ(TreeOf(outside), (Tree{{"secret", "not part of the data"}}));
    EXPECT_EQ(ReadTestFile(target + "/config.bytes"), "settings");
}

} // namespace
} // namespace brixelo
