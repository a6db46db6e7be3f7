// brixelo-cloud: checks the game's cloud client against a real account, for a person who has one.
// The account and password are asked on the terminal (the password without echo), never taken from
// the command line, and nothing is saved. Everything the check makes goes into one new folder, which
// it moves to the account's trash at the end.
#include "online/CloudClient.h"
#include "runtime/StandardOptions.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

using namespace brixelo;
namespace fs = std::filesystem;

constexpr const char* kUsage = "usage: brixelo-cloud smoke-test\n       brixelo-cloud --version | --help\n"
                               "Asks for an account and password; the API address can be set with "
                               "BRIXELO_CLOUD_API_URL.\n";

// Prompts go to stderr, so stdout carries only the results. Input that ends early gives an empty
// string.
std::string Ask(const char* prompt, bool hidden) {
    std::cerr << prompt << std::flush;
    termios saved{};
    // Echo is changed only for a hidden answer typed on a real terminal whose settings could be
    // read. Piped input skips this, and `saved` is then never written back.
    const bool terminal = hidden && ::isatty(STDIN_FILENO) && ::tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        termios quiet = saved;
        quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
        ::tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    std::string line;
    std::getline(std::cin, line);
    if (terminal) {
        ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        // The Enter key was not echoed either, so the line is ended here.
        std::cerr << "\n";
    }
    return line;
}

// Reads in binary so that the comparisons below see the exact bytes. A file that cannot be opened
// reads as an empty string.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

template <class Step>
void Check(const std::string& what, Step step) {
    // The "ok" line is printed only when the step returns. A step reports failure by throwing,
    // which passes through here to the handler in SmokeTest.
    const auto start = std::chrono::steady_clock::now();
    step();
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("ok   %-44s %6.1f s\n", what.c_str(), seconds);
    // Flushed so that progress shows after each step even when stdout is a pipe.
    std::fflush(stdout);
}

// Runs the steps in a fixed order, since later ones use the login, nodes and links that earlier
// ones produce. The first exception ends the run with status 1; a full pass gives 0.
int SmokeTest() {
    const std::string account = Ask("Account (e-mail): ", false);
    const std::string password = Ask("Password: ", true);
    // The process id keeps the local work folders of runs at the same time apart.
    const fs::path work = fs::temp_directory_path() / ("brixelo-cloud-" + std::to_string(::getpid()));
    fs::create_directories(work);
    const fs::path upload = work / "smoke.zipcollection";
    {
        // The stream lives in its own block so that it is closed, and all its bytes written out,
        // before the upload reads the file. The contents follow a fixed pattern from the index:
        // byte 1 is 131, and byte 17 is (2227 + 1) & 0xFF = 180.
        std::ofstream out(upload, std::ios::binary);
        for (int i = 0; i < 300000; ++i)
            out.put(static_cast<char>((i * 131 + i / 17) & 0xFF));
    }
    CloudClient client;
    try {
        CloudAuthData auth;
        Check("derive login data (pre-login)", [&] { auth = client.DeriveAuthData(account, password); });
        Check("log in (proof of work if demanded)", [&] { client.SignIn(auth); });
        std::vector<CloudNode> nodes;
        Check("list all nodes", [&] { nodes = client.ListAllNodes().get(); });
        // The test folder is made directly below the root node, so a listing without one ends the
        // run.
        const auto root = std::find_if(nodes.begin(), nodes.end(), [](const CloudNode& node) {
            return node.type == CloudNodeType::Root;
        });
        if (root == nodes.end()) throw CloudError("no root folder in the listing");
        std::printf("     %zu nodes\n", nodes.size());
        CloudNode folder, file;
        const std::string name = "Brixelo smoke test " + std::to_string(std::time(nullptr));
        Check("make folder \"" + name + "\"", [&] { folder = client.MakeFolder(name, *root).get(); });
        Check("upload 300000 bytes into it",
              [&] { file = client.UploadFileToFolder(upload.string(), folder, {}).get(); });
        Check("download and verify the upload", [&] {
            client.DownloadNodeToFile(file, (work / "own").string(), {}).get();
            if (Read(work / "own") != Read(upload)) throw CloudError("the download differs from the upload");
        });
        std::string fileLink, folderLink;
        Check("file link", [&] { fileLink = client.GetPublicLink(file).get(); });
        Check("folder link (share key in the key store)",
              [&] { folderLink = client.GetPublicLink(folder).get(); });
        std::printf("     %s\n     %s\n", fileLink.c_str(), folderLink.c_str());
        // A second client that never signs in to the account, so the links are tried with nothing
        // but what they carry themselves.
        CloudClient visitor;
        visitor.SignInAnonymously();
        Check("open the folder link anonymously and download", [&] {
            const std::vector<CloudNode> linked = visitor.ListLinkedNodes(folderLink).get();
            // The listing may hold nodes of other types, so the first file is taken. The folder is
            // new and got one upload, so that file is the one to compare with.
            const auto found = std::find_if(linked.begin(), linked.end(), [](const CloudNode& node) {
                return node.type == CloudNodeType::File;
            });
            if (found == linked.end()) throw CloudError("the folder link shows no file");
            visitor.DownloadNodeToFile(*found, (work / "linked").string(), {}).get();
            if (Read(work / "linked") != Read(upload)) throw CloudError("the linked download differs");
        });
        Check("open the file link anonymously and download", [&] {
            const std::vector<CloudNode> linked = visitor.ListLinkedNodes(fileLink).get();
            // at() throws when the link lists nothing, so an empty listing fails this step like
            // any other error.
            visitor.DownloadNodeToFile(linked.at(0), (work / "file-link").string(), {}).get();
            if (Read(work / "file-link") != Read(upload)) throw CloudError("the file-link download differs");
        });
        // Comes after the link checks because they read what is in this folder, and before the
        // log-out because it needs the account's session.
        Check("move the test folder to the trash", [&] { client.RemoveNode(folder, true).get(); });
        Check("log out", [&] { client.SignOut(); });
    } catch (const std::exception& error) {
        std::printf("FAIL %s\n", error.what());
        fs::remove_all(work);
        return 1;
    }
    fs::remove_all(work);
    std::printf("all steps passed\n");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (const auto answered = brixelo::rt::AnswerStandardOptions("brixelo-cloud", kUsage, argc, argv))
        return *answered;
    // Wrong usage gives 2, which tells it apart from the 1 of a failed step.
    if (argc != 2 || std::string(argv[1]) != "smoke-test") {
        std::cerr << kUsage;
        return 2;
    }
    return SmokeTest();
}
