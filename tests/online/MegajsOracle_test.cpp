// The independent megajs client against the stand-in: each client must read what the other wrote.
// Skipped, with the reason, where Node or megajs cannot be had.
#include "online/CloudClient.h"
#include "standin/CloudStandIn.h"
#include "support/CommandOutput.h"
#include "support/TempDir.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fmt/core.h>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace brixelo {
namespace {

namespace fs = std::filesystem;
using test::ShellQuoted;

// The status is what pclose returns, not a plain exit code; 0 means a normal exit with success,
// and -1 stays if the pipe could not be opened.
struct ShellRun {
    int status = -1;
    std::string output;
};

// Runs the command and waits for its end. The redirection binds to the last command of a chain, so
// for "cd ... && flock ..." it is the installation whose error text is caught.
ShellRun Shell(const std::string& command) {
    ShellRun run;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer;
    // Reads to the end before closing, since a child with much to print would otherwise stall on a
    // full pipe or be cut off.
    while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        run.output.append(buffer.data(), n);
    run.status = ::pclose(pipe);
    return run;
}

// Installs megajs once into the build folder; the reason it cannot, or "".
std::string InstallMegajs(fs::path& module) {
    const fs::path folder = fs::path(BRIXELO_BUILD_DIR) / "megajs";
    module = folder / "node_modules" / "megajs" / "dist" / "main.node-es.mjs";
    // Asked before looking for the module, because an installed module is of no use without node
    // to run it.
    if (Shell("node --version").status != 0) return "node is not installed";
    if (fs::exists(module)) return "";
    if (Shell("npm --version").status != 0) return "npm is not installed";
    fs::create_directories(folder);
    // The lock makes test processes that share the build folder install one after the other. The
    // 180 seconds limit npm itself, not the wait for the lock.
    const ShellRun install = Shell(
        fmt::format("cd {} && flock install.lock timeout 180 npm install --no-audit --no-fund --no-save "
                    "--prefix . megajs@1.3",
                    ShellQuoted(folder.string())));
    // Success is judged by the file that the tests load, not by npm's exit status.
    if (!fs::exists(module)) return "megajs could not be installed: " + install.output;
    return "";
}

class MegajsOracle : public ::testing::Test {
protected:
    // The skip leaves SetUp, and the framework then does not run the test body.
    void SetUp() override {
        const std::string reason = InstallMegajs(module_);
        if (!reason.empty()) GTEST_SKIP() << "megajs oracle skipped: " << reason;
    }

    CloudSettings Settings() const {
        CloudSettings settings;
        settings.apiUrl = standIn_.ApiUrl();
        settings.firstRetryDelay = std::chrono::milliseconds(5);
        return settings;
    }

    // Runs the script and returns the JSON object it prints. The password travels in the
    // environment, the other values as quoted arguments. Error output is mixed into the same text,
    // so a stray warning makes the parse fail.
    nlohmann::json Megajs(const std::vector<std::string>& arguments, const std::string& password = "") {
        // Formatted, not concatenated: a literal prepended to a temporary trips GCC 12's -Wrestrict at -O3.
        std::string command =
            fmt::format("MEGAJS_MODULE={} MEGAJS_PASSWORD={} timeout 120 node {}",
                        ShellQuoted(module_.string()), ShellQuoted(password),
                        ShellQuoted(std::string(BRIXELO_SOURCE_DIR) + "/tests/online/megajs_oracle.mjs"));
        for (const std::string& argument : arguments)
            command += fmt::format(" {}", ShellQuoted(argument));
        const ShellRun run = Shell(command);
        EXPECT_EQ(run.status, 0) << run.output;
        // With exceptions turned off, unreadable text gives a discarded value, which the next
        // check reports together with the raw output.
        const nlohmann::json result = nlohmann::json::parse(run.output, nullptr, false);
        EXPECT_TRUE(result.is_object()) << run.output;
        return result;
    }

    // Writes repeatable bytes that depend on the seed, so that two files differ. With seed 7 the
    // first four are 0, 7, 14 and 22, the last being 21 + 3 / 3.
    std::string Write(const std::string& name, size_t size, int seed) {
        const fs::path path = folder_ / name;
        std::ofstream out(path, std::ios::binary);
        for (size_t i = 0; i < size; ++i)
            out.put(static_cast<char>((i * seed + i / 3) & 0xFF));
        return path.string();
    }
    // A file that does not exist reads as empty text, so comparing it with a source that has
    // content fails as it should.
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Records a failure and returns an empty node, because a helper with a return value cannot use
    // ASSERT to end the test.
    static CloudNode Named(const std::vector<CloudNode>& nodes, const std::string& name) {
        for (const CloudNode& node : nodes)
            if (node.name == name) return node;
        ADD_FAILURE() << "no node named " << name;
        return {};
    }
    static CloudNode Root(const std::vector<CloudNode>& nodes) {
        for (const CloudNode& node : nodes)
            if (node.type == CloudNodeType::Root) return node;
        return {};
    }

    test::CloudStandIn standIn_;
    fs::path module_;
    test::TempDir dir_;
    // Initialized from dir_, which therefore has to be declared before it.
    fs::path folder_ = dir_.Path();
};

TEST_F(MegajsOracle, EachClientReadsWhatTheOtherUploadedAndLinked) {
    standIn_.AddAccount("meg@example.com", "meg's password", 2, false);
    CloudClient ours(Settings());
    ours.SignIn(ours.DeriveAuthData("meg@example.com", "meg's password"));
    const CloudNode exchange = ours.MakeFolder("Exchange", Root(ours.ListAllNodes().get())).get();
    // 300000 bytes reach into the second MAC chunk, which begins at 131072, so more than one chunk
    // is verified.
    const std::string oursPath = Write("ours.zipcollection", 300000, 7);
    ours.UploadFileToFolder(oursPath, exchange, {}).get();
    const std::string theirsPath = Write("theirs.zipcollection", 200000, 13);

    const nlohmann::json result = Megajs({"account", standIn_.ApiUrl(), "meg@example.com", "-", "Exchange",
                                          theirsPath, "ours.zipcollection", (folder_ / "by-megajs").string()},
                                         "meg's password");
    // Ends the test here, as the lookups of names and links below need an object.
    ASSERT_TRUE(result.is_object());
    EXPECT_TRUE(Read(folder_ / "by-megajs") == Read(oursPath)) << "megajs verified our MAC and read our file";
    const auto names = result["names"].get<std::vector<std::string>>();
    EXPECT_NE(std::find(names.begin(), names.end(), "Exchange"), names.end());

    const std::vector<CloudNode> nodes = ours.ListAllNodes().get();
    // megajs put one copy into our folder and one into its own shared folder.
    const auto theirsIt = std::find_if(nodes.begin(), nodes.end(), [&](const CloudNode& node) {
        // The name alone would match either copy; the parent id picks the one in the folder our
        // client made.
        return node.name == "theirs.zipcollection" && node.parentId == exchange.id;
    });
    ASSERT_NE(theirsIt, nodes.end());
    const CloudNode& theirs = *theirsIt;
    ours.DownloadNodeToFile(theirs, (folder_ / "by-us").string(), {}).get();
    EXPECT_TRUE(Read(folder_ / "by-us") == Read(theirsPath));

    // A fresh client without an account has only the links to go by, so the keys must come from
    // them.
    CloudClient visitor(Settings());
    visitor.SignInAnonymously();
    const std::vector<CloudNode> viaFileLink = visitor.ListLinkedNodes(result["fileLink"]).get();
    ASSERT_EQ(viaFileLink.size(), 1u);
    visitor.DownloadNodeToFile(viaFileLink[0], (folder_ / "file-link").string(), {}).get();
    EXPECT_TRUE(Read(folder_ / "file-link") == Read(theirsPath));
    const std::vector<CloudNode> viaFolderLink = visitor.ListLinkedNodes(result["folderLink"]).get();
    // A folder listing is searched by name rather than by position, so its order does not matter.
    visitor
        .DownloadNodeToFile(Named(viaFolderLink, "theirs.zipcollection"), (folder_ / "folder-link").string(),
                            {})
        .get();
    EXPECT_TRUE(Read(folder_ / "folder-link") == Read(theirsPath));
}

TEST_F(MegajsOracle, OpensOurFileAndFolderLinksOnOldAndCurrentAccounts) {
    for (const bool keyStore : {false, true}) {
        const std::string email = keyStore ? "current@example.com" : "legacy@example.com";
        standIn_.AddAccount(email, "secret", 2, keyStore);
        CloudClient ours(Settings());
        ours.SignIn(ours.DeriveAuthData(email, "secret"));
        const CloudNode folder = ours.MakeFolder("Gems-1", Root(ours.ListAllNodes().get())).get();
        // Both rounds write to the same path, but the seeds 5 and 3 give them different content.
        const std::string path = Write("gems.zipcollection", 150000, keyStore ? 3 : 5);
        const CloudNode file = ours.UploadFileToFolder(path, folder, {}).get();

        // The address in the file name keeps a copy left by the first round from satisfying the
        // second.
        const std::string folderCopy = (folder_ / ("folder-" + email)).string();
        Megajs(
            {"link", standIn_.ApiUrl(), ours.GetPublicLink(folder).get(), folderCopy, "gems.zipcollection"});
        EXPECT_TRUE(Read(folderCopy) == Read(path)) << email;
        const std::string fileCopy = (folder_ / ("file-" + email)).string();
        Megajs({"link", standIn_.ApiUrl(), ours.GetPublicLink(file).get(), fileCopy});
        EXPECT_TRUE(Read(fileCopy) == Read(path)) << email;
    }
}

} // namespace
} // namespace brixelo
