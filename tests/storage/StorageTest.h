// A storage root and a resources folder of their own for each test, with the facade pointed at them
// and the log captured.
#pragma once

#include "platform/headless/HeadlessServices.h"
#include "runtime/Log.h"
#include "storage/FileHelper.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace brixelo::test {

// folder_ is declared before services_ and sink_, so the folder exists when the services get their
// paths and is removed last. logLines comes before sink_, whose lambda writes to it.
class StorageTest : public ::testing::Test {
protected:
    StorageTest()
        : services_(
              {.storageRoot = folder_.Path() + "/root", .resourcesRoot = folder_.Path() + "/resources"}),
          sink_([this](rt::LogLevel, std::string_view text) { logLines.emplace_back(text); }) {
        std::filesystem::create_directories(Root());
        std::filesystem::create_directories(Resources());
        // A static flag that a test run earlier in the process may have left set. These tests
        // expect data under Root().
        FileHelper::usingExternal = false;
        FileHelper::SetPlatform(&services_);
    }
    // The facade keeps a pointer to services_, so it is cleared before that member is destroyed.
    ~StorageTest() override { FileHelper::SetPlatform(nullptr); }

    std::string Root() const { return folder_.Path() + "/root"; }
    std::string Resources() const { return folder_.Path() + "/resources"; }
    // The parent of both folders: files placed here lie beyond the storage root but still inside
    // the test's own temporary folder.
    std::string Outside() const { return folder_.Path(); }

    static void WriteFile(const std::string& path, std::string_view bytes) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // when the method returns.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
        WriteFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    // A missing file reads as an empty string, just like an empty one. Use Exists to tell them
    // apart.
    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static bool Exists(const std::string& path) { return std::filesystem::exists(path); }

    std::vector<std::string> logLines;

private:
    TempDir folder_;
    platform::HeadlessServices services_;
    rt::Log::SinkScope sink_;
};

} // namespace brixelo::test
