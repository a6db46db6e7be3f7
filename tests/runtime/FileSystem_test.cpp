// Whole-file reads: every kind of path answers bytes or a failure, never an exception.
#include "runtime/FileSystem.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace brixelo::test {
namespace {

namespace stdfs = std::filesystem;

// A regular file answers its bytes even when it has none: an empty string is a success and differs
// from `nullopt`, which stands for failure.
TEST(FileSystemTest, ReadsAnswerTheBytesOfRegularFilesAndAFailureForEverythingElse) {
    TempDir folder;
    const std::string& root = folder.Path();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // any read.
    std::ofstream(root + "/three.bytes", std::ios::binary) << "abc";
    std::ofstream(root + "/empty.bytes", std::ios::binary);
    stdfs::create_directories(root + "/folder.bytes/inside");
    // The link points at a folder, so following it must still end in a failure.
    stdfs::create_symlink(root + "/folder.bytes", root + "/link.bytes");
    struct Case {
        const char* name;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"three.bytes", "abc"},          {"empty.bytes", ""},
        {"folder.bytes", std::nullopt},  {"link.bytes", std::nullopt},
        {"missing.bytes", std::nullopt},
    };
    for (const auto& c : cases) {
        const std::string path = root + "/" + c.name;
        EXPECT_EQ(rt::fs::ReadText(path), c.expected) << c.name;
        // Compares only success or failure; the contents are checked through `ReadText` above.
        EXPECT_EQ(rt::fs::ReadBytes(path).has_value(), c.expected.has_value()) << c.name;
    }
}

} // namespace
} // namespace brixelo::test
