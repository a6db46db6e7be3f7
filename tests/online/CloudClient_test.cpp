#include "online/CloudClient.h"
#include "online/CloudLink.h"
#include "online/NetworkCheck.h"
#include "standin/CloudStandIn.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace brixelo {
namespace {

namespace fs = std::filesystem;

class CloudClientTest : public ::testing::Test {
protected:
    void SetUp() override { standIn_.AddAccount("ann@example.com", "ann's password"); }

    // The retry delays are cut to milliseconds so that the retry test ends quickly. The four
    // retries matter to it: three try-again answers must be survived, a thousand must not.
    CloudSettings Settings() const {
        CloudSettings settings;
        settings.apiUrl = standIn_.ApiUrl();
        settings.firstRetryDelay = std::chrono::milliseconds(5);
        settings.maxRetryDelay = std::chrono::milliseconds(20);
        settings.maxRetries = 4;
        settings.proofOfWorkThreads = 2;
        settings.requestTimeout = std::chrono::seconds(30);
        return settings;
    }

    // Deriving and signing in are separate steps, and either can throw: an unknown account fails
    // in the first, a wrong password in the second.
    std::unique_ptr<CloudClient> SignedIn(const std::string& account = "ann@example.com",
                                          const std::string& password = "ann's password") {
        auto client = std::make_unique<CloudClient>(Settings());
        client->SignIn(client->DeriveAuthData(account, password));
        return client;
    }

    std::string WriteFile(const std::string& name, size_t size) {
        const fs::path path = folder_ / name;
        std::ofstream out(path, std::ios::binary);
        // Byte i is (31 * i + i / 7) mod 256, which gives 0 for i = 0, 31 for 1 and 218 for 7.
        // Without the i / 7 the pattern would repeat after 256 bytes; with it byte 256 is 36
        // instead of 0, so a block shifted by 256 bytes shows in a comparison.
        for (size_t i = 0; i < size; ++i)
            out.put(static_cast<char>((i * 31 + i / 7) & 0xFF));
        return path.string();
    }

    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // An empty name matches any node of the type, which suits the root and the trash. With no
    // match the test is marked as failed and an empty node is returned, so the caller runs on.
    static CloudNode Find(const std::vector<CloudNode>& nodes, CloudNodeType type,
                          const std::string& name = {}) {
        for (const CloudNode& node : nodes)
            if (node.type == type && (name.empty() || node.name == name)) return node;
        ADD_FAILURE() << "no node named " << name;
        return {};
    }

    test::CloudStandIn standIn_;
    test::TempDir dir_;
    fs::path folder_ = dir_.Path();
};

TEST_F(CloudClientTest, LogsInToBothAccountVersionsAndRefusesAWrongPassword) {
    standIn_.AddAccount("old@example.com", "old secret", 1);
    EXPECT_TRUE(SignedIn("OLD@example.com", "old secret")->IsSignedInWithAccount());
    EXPECT_TRUE(SignedIn()->IsSignedInWithAccount());

    CloudClient client(Settings());
    const CloudAuthData wrong = client.DeriveAuthData("ann@example.com", "not the password");
    EXPECT_THROW(client.SignIn(wrong), CloudError);
    EXPECT_FALSE(client.IsSignedIn());
    EXPECT_THROW(client.DeriveAuthData("nobody@example.com", "x"), CloudError);
    EXPECT_THROW(client.DeriveAuthData("", "x"), CloudError);
}

TEST_F(CloudClientTest, ResumesASavedSessionAndLogsInAfreshWhenItExpired) {
    CloudAuthData saved;
    {
        auto client = SignedIn();
        // Goes through JSON as a session saved between two runs would, and the first client is
        // gone before the data is used.
        saved = *CloudAuthData::FromJson(client->SessionAuthData().ToJson());
    }
    EXPECT_FALSE(saved.sessionId.empty());
    // The count of login commands is the yardstick: it stays the same while the saved session
    // lives and rises by one once it has expired, when SignIn() logs in afresh from the same data.
    const int logins = standIn_.CommandCount("us");
    CloudClient resumed(Settings());
    resumed.SignIn(saved);
    EXPECT_EQ(standIn_.CommandCount("us"), logins) << "a live session needs no new login";
    EXPECT_NO_THROW(resumed.ListAllNodes().get());

    standIn_.ExpireSessions();
    CloudClient again(Settings());
    again.SignIn(saved);
    EXPECT_EQ(standIn_.CommandCount("us"), logins + 1);
    EXPECT_NO_THROW(again.ListAllNodes().get());
    EXPECT_THROW(again.SignIn(saved), CloudError) << "a second login while signed in is refused";
}

TEST_F(CloudClientTest, AnswersTheProofOfWorkBeforeLoggingIn) {
    standIn_.DemandProofOfWork(200);
    EXPECT_TRUE(SignedIn()->IsSignedInWithAccount());
    EXPECT_EQ(standIn_.ProofsAccepted(), 1);
}

TEST_F(CloudClientTest, RetriesTryAgainAnswersAFewTimesThenGivesUpClearly) {
    auto client = SignedIn();
    standIn_.AnswerTryAgain(3);
    EXPECT_NO_THROW(client->ListAllNodes().get());

    standIn_.AnswerTryAgain(1000);
    try {
        client->ListAllNodes().get();
        FAIL() << "a storm of try-again answers must end in an error";
    } catch (const CloudError& error) {
        EXPECT_EQ(error.Code(), -3);
        EXPECT_NE(std::string(error.what()).find("gave up"), std::string::npos) << error.what();
    }
    standIn_.AnswerTryAgain(0);
}

TEST_F(CloudClientTest, FoldersFilesAndTransfersRoundTrip) {
    auto client = SignedIn();
    const std::vector<CloudNode> start = client->ListAllNodes().get();
    const CloudNode root = Find(start, CloudNodeType::Root);
    const CloudNode folder = client->MakeFolder("Brixelo", root).get();
    EXPECT_EQ(folder.name, "Brixelo");
    EXPECT_EQ(folder.parentId, root.id);

    // Three chunks of different sizes and a short last one.
    const std::string path = WriteFile("levels.zipcollection", 400000);
    std::vector<double> progress;
    const CloudNode file =
        client->UploadFileToFolder(path, folder, [&](double p) { progress.push_back(p); }).get();
    EXPECT_EQ(file.name, "levels.zipcollection");
    EXPECT_EQ(file.size, 400000u);
    ASSERT_FALSE(progress.empty());
    EXPECT_DOUBLE_EQ(progress.back(), 100.0);

    const std::vector<CloudNode> listed = client->ListAllNodes().get();
    EXPECT_EQ(Find(listed, CloudNodeType::File, "levels.zipcollection").parentId, folder.id);
    const std::string copy = (folder_ / "copy").string();
    client->DownloadNodeToFile(Find(listed, CloudNodeType::File, "levels.zipcollection"), copy, {}).get();
    EXPECT_EQ(Read(copy), Read(path));

    // An empty file has no content to send, yet must still make a node that downloads. `copy`
    // holds the earlier 400000 bytes, so reading it as empty also shows that the download replaces
    // the old content.
    const std::string empty = WriteFile("empty.zipcollection", 0);
    const CloudNode emptyNode = client->UploadFileToFolder(empty, folder, {}).get();
    client->DownloadNodeToFile(emptyNode, copy, {}).get();
    EXPECT_EQ(Read(copy), "");
}

TEST_F(CloudClientTest, ADamagedDownloadFailsItsMacCheckAndLeavesNoFile) {
    auto client = SignedIn();
    const CloudNode root = Find(client->ListAllNodes().get(), CloudNodeType::Root);
    const CloudNode file = client->UploadFileToFolder(WriteFile("a.zipcollection", 5000), root, {}).get();
    standIn_.DamageDownloads(true);
    const std::string target = (folder_ / "download.temp").string();
    try {
        client->DownloadNodeToFile(file, target, {}).get();
        FAIL() << "a damaged download must fail";
    } catch (const CloudError& error) {
        EXPECT_STREQ(error.what(), "MAC verification failed");
    }
    EXPECT_FALSE(fs::exists(target));
}

TEST_F(CloudClientTest, AFailingUploadIsAnError) {
    auto client = SignedIn();
    const CloudNode root = Find(client->ListAllNodes().get(), CloudNodeType::Root);
    standIn_.FailUploads(true);
    EXPECT_THROW(client->UploadFileToFolder(WriteFile("a.zipcollection", 100), root, {}).get(), CloudError);
    EXPECT_THROW(client->UploadFileToFolder((folder_ / "missing").string(), root, {}).get(), CloudError);
}

TEST_F(CloudClientTest, FolderLinksRegisterTheirShareKeyAndOpenWithoutAnAccount) {
    auto client = SignedIn();
    const CloudNode root = Find(client->ListAllNodes().get(), CloudNodeType::Root);
    const CloudNode folder = client->MakeFolder("Gems-1", root).get();
    client->UploadFileToFolder(WriteFile("first.zipcollection", 3000), folder, {}).get();
    const std::string link = client->GetPublicLink(folder).get();
    ASSERT_TRUE(link.starts_with(Settings().linkBase + "folder/")) << link;

    // The key in the link and the one in the account's key store must be the same, filed under the
    // folder's id with both flags set. Adding it must not cost the account its other records.
    const auto keys = standIn_.KeyStore("ann@example.com");
    ASSERT_TRUE(keys);
    ASSERT_TRUE(keys->ShareKeys().contains(folder.id));
    EXPECT_EQ(keys->ShareKeys().at(folder.id).flags, AccountKeys::kTrusted | AccountKeys::kInUse);
    EXPECT_EQ(keys->ShareKeys().at(folder.id).key, CloudLink::Parse(link, Settings().linkBase)->key);
    EXPECT_EQ(keys->OtherRecords().size(), 3u) << "records the game does not use are kept";
    EXPECT_EQ(client->GetPublicLink(folder).get(), link) << "a second request reuses the share";

    // A file added after sharing must still be readable through the link.
    client->UploadFileToFolder(WriteFile("second.zipcollection", 200000), folder, {}).get();

    CloudClient visitor(Settings());
    visitor.SignInAnonymously();
    const std::vector<CloudNode> nodes = visitor.ListLinkedNodes(link).get();
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_EQ(nodes[0].name, "Gems-1");
    const CloudNode second = Find(nodes, CloudNodeType::File, "second.zipcollection");
    const std::string copy = (folder_ / "copy").string();
    visitor.DownloadNodeToFile(second, copy, {}).get();
    EXPECT_EQ(Read(copy), Read((folder_ / "second.zipcollection").string()));

    standIn_.ExpireLinks();
    EXPECT_THROW(visitor.ListLinkedNodes(link).get(), CloudError);
}

TEST_F(CloudClientTest, FileLinksDownloadAndMalformedLinksAreRefused) {
    auto client = SignedIn();
    const CloudNode root = Find(client->ListAllNodes().get(), CloudNodeType::Root);
    const CloudNode file = client->UploadFileToFolder(WriteFile("solo.zipcollection", 777), root, {}).get();
    const std::string link = client->GetPublicLink(file).get();

    CloudClient visitor(Settings());
    EXPECT_THROW(visitor.ListLinkedNodes(link).get(), CloudError) << "no login at all";
    visitor.SignInAnonymously();
    const std::vector<CloudNode> nodes = visitor.ListLinkedNodes(link).get();
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_EQ(nodes[0].name, "solo.zipcollection");
    const std::string copy = (folder_ / "copy").string();
    visitor.DownloadNodeToFile(nodes[0], copy, {}).get();
    EXPECT_EQ(Read(copy), Read((folder_ / "solo.zipcollection").string()));

    const std::string base = Settings().linkBase;
    const std::string handleAndKey = link.substr(base.size() + 5);
    // In turn: a folder link with far too short parts, a file link cut after 20 characters, one
    // whose handle lacks its first character, and text that is no link. The base address is right
    // in all four, so the refusal comes from the rest.
    for (const std::string& bad :
         std::vector<std::string>{"folder/abc#def", "file/" + handleAndKey.substr(0, 20),
                                  "file/" + handleAndKey.substr(1), "nonsense"})
        EXPECT_THROW(visitor.ListLinkedNodes(base + bad).get(), CloudError) << bad;
    EXPECT_THROW(visitor.ListLinkedNodes("https://elsewhere.example/" + handleAndKey).get(), CloudError);
    // The right handle with someone else's key must not decrypt.
    const std::string wrongKey = link.substr(0, link.size() - 4) + (link.ends_with("AAAA") ? "BBBB" : "AAAA");
    // Only the last four characters differ. The choice of BBBB covers a link that already ends in
    // AAAA, where the swap would change nothing.
    EXPECT_THROW(visitor.ListLinkedNodes(wrongKey).get(), CloudError);
}

TEST_F(CloudClientTest, RemovesToTheTrashOrForGood) {
    auto client = SignedIn();
    const std::vector<CloudNode> start = client->ListAllNodes().get();
    const CloudNode root = Find(start, CloudNodeType::Root);
    const CloudNode trash = Find(start, CloudNodeType::Trash);
    const CloudNode kept = client->MakeFolder("kept", root).get();
    const CloudNode gone = client->MakeFolder("gone", root).get();
    // The flag decides: true moves the node under the trash, where the listing still finds it, and
    // false deletes it, so a second removal of the same node fails.
    client->RemoveNode(kept, true).get();
    client->RemoveNode(gone, false).get();
    const std::vector<CloudNode> after = client->ListAllNodes().get();
    EXPECT_EQ(Find(after, CloudNodeType::Folder, "kept").parentId, trash.id);
    for (const CloudNode& node : after)
        EXPECT_NE(node.name, "gone");
    EXPECT_THROW(client->RemoveNode(gone, false).get(), CloudError);
}

TEST_F(CloudClientTest, EveryAccountCallNeedsAnAccountLogin) {
    CloudClient client(Settings());
    EXPECT_THROW(client.ListAllNodes().get(), CloudError);
    client.SignInAnonymously();
    EXPECT_THROW(client.ListAllNodes().get(), CloudError);
    EXPECT_THROW(client.MakeFolder("x", CloudNode{}).get(), CloudError);
    client.SignOut();
    EXPECT_FALSE(client.IsSignedIn());
}

TEST_F(CloudClientTest, TheNetworkCheckSeesTheServiceOnlyWhileItListens) {
    EXPECT_TRUE(NetworkCheck::Start(standIn_.ApiUrl()).get());
    std::string closed;
    {
        test::CloudStandIn gone;
        closed = gone.ApiUrl();
    }
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(NetworkCheck::Start(closed, std::chrono::milliseconds(500)).get());
    // The limit given is 500 ms; three seconds leave room for a slow machine but still catch a
    // check that ignores its limit.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

// The manual check for real accounts, run here against the stand-in with the answers piped in.
TEST_F(CloudClientTest, TheSmokeTestToolPassesAgainstTheStandIn) {
    standIn_.DemandProofOfWork(200);
    // The shell gets the account and the password as two lines on the tool's input. In '\'' the
    // first quote closes the string, the escaped one is the apostrophe and the last opens it
    // again. `2>&1` brings the error output into the same pipe, so the checks below see both.
    const std::string command =
        "printf 'ann@example.com\\nann'\\''s password\\n' | BRIXELO_CLOUD_API_URL=" + standIn_.ApiUrl() +
        " timeout 120 " + BRIXELO_CLOUD_TOOL + " smoke-test 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[512];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, n);
    // A pipeline's status is that of its last command, here `timeout`, which passes on the tool's
    // own status and gives 124 when the 120 seconds run out.
    EXPECT_EQ(::pclose(pipe), 0) << output;
    EXPECT_NE(output.find("all steps passed"), std::string::npos) << output;
    EXPECT_EQ(output.find("ann's password"), std::string::npos) << "the password is never echoed";
}

} // namespace
} // namespace brixelo
