// Packing folders into archive files and unpacking them so that a folder is replaced only whole.
#include "ArchiveTestSupport.h"
#include "runtime/Log.h"
#include "storage/ArchiveWriter.h"
#include "storage/CollectionArchive.h"
#include "storage/Gzip.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace brixelo {
namespace {

namespace stdfs = std::filesystem;
using test::ReadTestFile;
using test::TreeOf;
using test::WriteTestFile;
using Tree = std::map<std::string, std::string>;
using test::Bytes;

// Runs CollectionArchive's packing, listing and unpacking on real files below a temporary folder
// that the fixture owns. Sources are written file by file, or ArchiveOf builds an archive directly
// with ArchiveWriter; paths the writer refuses come from raw records. Results are compared as
// TreeOf maps, where a folder has the value "/" and a file its content. Tests of refusal take such
// a map before the call and demand the same one after it.
class ArchiveFolder : public ::testing::Test {
protected:
    std::string At(const std::string& relative) const { return dir_.Path() + "/" + relative; }
    const std::string& Dir() const { return dir_.Path(); }

    // An archive whose records are written as given, good or hostile, with a record-level writer
    // where the writer allows it and raw bytes where it does not.
    std::string ArchiveOf(const std::vector<std::pair<std::string, std::string>>& files,
                          const std::string& name = "in.zipcollection") {
        ArchiveWriter writer;
        for (const auto& [path, content] : files)
            EXPECT_TRUE(writer.Add(path, std::vector<uint8_t>(content.begin(), content.end())));
        const auto archive = writer.Finish();
        const std::string path = At(name);
        WriteTestFile(path, std::string(archive->begin(), archive->end()));
        return path;
    }

private:
    test::TempDir dir_;
};

// The report after each file is its number times 100 / (files + 1): three files give 25, 50 and
// 75, one gives 50, and an empty folder gives none. A report alone therefore never means that the
// archive is finished.
TEST_F(ArchiveFolder, ProgressCountsFilesAndNeverReaches100) {
    const std::vector<std::pair<int, std::vector<double>>> cases{
        {0, {}}, {1, {50.0}}, {3, {25.0, 50.0, 75.0}}};
    for (const auto& [files, expected] : cases) {
        // Each case has its own folder, since files left by a smaller case would change the count.
        // It is created by hand because with zero files no write would create it.
        const std::string folder = At("in" + std::to_string(files));
        stdfs::create_directories(folder);
        for (int i = 0; i < files; ++i)
            WriteTestFile(folder + "/sub/" + std::to_string(i) + ".bytes", "x");
        std::vector<double> reported;
        ASSERT_TRUE(
            CollectionArchive::Pack(folder, At("out.zip"), {}, [&](double p) { reported.push_back(p); }));
        EXPECT_EQ(reported, expected) << files << " files";
    }
}

TEST_F(ArchiveFolder, PackedTreeUnpacksToTheSameTree) {
    WriteTestFile(At("in/a.bytes"), "level a");
    WriteTestFile(At("in/deep/er/b.bytes"), std::string("\0\1\2", 3));
    WriteTestFile(At("in/empty.bytes"), "");
    ASSERT_TRUE(CollectionArchive::Pack(At("in/"), At("out.zipcollection")));

    ASSERT_TRUE(CollectionArchive::UnpackReplacing(At("out.zipcollection"), At("copy")));
    EXPECT_EQ(TreeOf(At("copy")), TreeOf(At("in")));
}

TEST_F(ArchiveFolder, IgnoredNamesAndLinksStayOutOfTheArchive) {
    WriteTestFile(At("in/config.bytes"), "c");
    WriteTestFile(At("in/Temp/backup.zip"), "old backup");
    // Ignoring goes by the name directly below the packed folder: Temp at the top is dropped,
    // while Levels/Temp stays.
    WriteTestFile(At("in/Levels/Temp/x.bytes"), "a collection named Temp");
    WriteTestFile(At("secret"), "outside");
    // Links are skipped, not followed. Following the first would pack a file from outside the
    // folder; following the second would list Levels again under loop.
    stdfs::create_symlink(At("secret"), At("in/link.bytes"));
    stdfs::create_directory_symlink(At("in/Levels"), At("in/loop"));

    EXPECT_THAT(CollectionArchive::ListFiles(At("in"), {"Temp"}),
                testing::Optional(testing::ElementsAre("Levels/Temp/x.bytes", "config.bytes")));
}

// The target must exist afterwards as an empty folder although no record asks for it, and the path
// callback is not called even once.
TEST_F(ArchiveFolder, EmptyFolderUnpacksToAnEmptyFolder) {
    stdfs::create_directories(At("in"));
    ASSERT_TRUE(CollectionArchive::Pack(At("in"), At("out.zip")));
    std::vector<std::string> seen;
    ASSERT_TRUE(CollectionArchive::UnpackReplacing(At("out.zip"), At("copy"), {},
                                                   [&](const std::string& p) { seen.push_back(p); }));
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(stdfs::is_directory(At("copy")));
    EXPECT_TRUE(TreeOf(At("copy")).empty());
}

// Neither failure may cost the old archive. A backslash is legal in a POSIX file name, so such a
// file can exist on disk, yet it is refused as a record path; the second call fails for want of a
// source folder.
TEST_F(ArchiveFolder, PackingFailureLeavesTheOldArchive) {
    WriteTestFile(At("out.zip"), "previous archive");
    WriteTestFile(At("in/bad\\name.bytes"), "a name no archive may carry");
    EXPECT_FALSE(CollectionArchive::Pack(At("in"), At("out.zip")));
    EXPECT_FALSE(CollectionArchive::Pack(At("missing"), At("out.zip")));
    EXPECT_EQ(ReadTestFile(At("out.zip")), "previous archive");
}

TEST_F(ArchiveFolder, GoodArchiveReplacesTheWholeFolder) {
    WriteTestFile(At("target/old.bytes"), "old");
    const auto archive = ArchiveOf({{"new.bytes", "new"}, {"sub/n.bytes", "n"}});
    ASSERT_TRUE(CollectionArchive::UnpackReplacing(archive, At("target")));
    EXPECT_EQ(TreeOf(At("target")), (Tree{{"new.bytes", "new"}, {"sub", "/"}, {"sub/n.bytes", "n"}}));
}

TEST_F(ArchiveFolder, RefusedArchiveLeavesTheFolderAndNoTraces) {
    WriteTestFile(At("target/old.bytes"), "old");
    const Bytes good = test::RawRecord(u"new.bytes", {'n'});
    Bytes cut = Gzip::Compress(test::Concat({good, good}));
    // A gzip stream ends in eight bytes, a checksum and then a length. Dropping six leaves the
    // compressed data whole and two bytes of the checksum, so the damage lies at the very end,
    // behind both records.
    cut.resize(cut.size() - 6);
    const std::u16string outside = stdfs::path(At("escaped")).u16string();
    const std::vector<std::pair<const char*, Bytes>> cases{
        {"cut short", cut},
        {"parent step", Gzip::Compress(test::Concat({good, test::RawRecord(u"../escaped", {'x'})}))},
        {"absolute path", Gzip::Compress(test::Concat({good, test::RawRecord(outside, {'x'})}))},
    };
    for (const auto& [name, bytes] : cases) {
        const std::string archive = At("in.zipcollection");
        WriteTestFile(archive, std::string(bytes.begin(), bytes.end()));
        // Taken after the archive is written, because that file lies in the same folder. Comparing
        // the whole folder, not just the target, also catches escaped files and working files left
        // beside it.
        const Tree before = TreeOf(Dir());
        EXPECT_FALSE(CollectionArchive::UnpackReplacing(archive, At("target"))) << name;
        EXPECT_EQ(TreeOf(Dir()), before) << name;
    }
}

// The contents add up to 5 + 4 + 1 = 10 bytes in three files. With 8 bytes allowed, b would bring
// the sum to 9; with two files allowed, c is one too many. The last call allows exactly 10 and 3
// and must succeed, so the limits are inclusive and paths do not count towards the bytes.
TEST_F(ArchiveFolder, BoundsStopUnpackingWithTheFolderUntouched) {
    WriteTestFile(At("target/old.bytes"), "old");
    const auto archive = ArchiveOf({{"a", "12345"}, {"b", "6789"}, {"c", "0"}});
    const Tree before = TreeOf(Dir());
    EXPECT_FALSE(CollectionArchive::UnpackReplacing(archive, At("target"), {.maxBytes = 8, .maxFiles = 10}));
    EXPECT_FALSE(CollectionArchive::UnpackReplacing(archive, At("target"), {.maxBytes = 100, .maxFiles = 2}));
    EXPECT_EQ(TreeOf(Dir()), before);
    EXPECT_TRUE(CollectionArchive::UnpackReplacing(archive, At("target"), {.maxBytes = 10, .maxFiles = 3}));
}

// The file behind the link has the same name as the record, so following the link would overwrite
// it.
TEST_F(ArchiveFolder, LinkInThePlaceOfTheTargetIsReplacedNotFollowed) {
    WriteTestFile(At("elsewhere/keep.bytes"), "keep");
    stdfs::create_directory_symlink(At("elsewhere"), At("target"));
    const auto archive = ArchiveOf({{"keep.bytes", "overwritten?"}});

    ASSERT_TRUE(CollectionArchive::UnpackReplacing(archive, At("target")));
    EXPECT_FALSE(stdfs::is_symlink(At("target")));
    EXPECT_EQ(ReadTestFile(At("target/keep.bytes")), "overwritten?");
    EXPECT_EQ(TreeOf(At("elsewhere")), (Tree{{"keep.bytes", "keep"}}));
}

// UnpackInto works in a folder that already exists, so a link inside it could redirect an ordinary
// path: sub/x.bytes would land in elsewhere.
TEST_F(ArchiveFolder, UnpackIntoNeverWritesThroughALink) {
    WriteTestFile(At("elsewhere/x.bytes"), "keep");
    stdfs::create_directories(At("fresh"));
    stdfs::create_directory_symlink(At("elsewhere"), At("fresh/sub"));
    const auto archive = ArchiveOf({{"sub/x.bytes", "overwritten?"}});

    EXPECT_FALSE(CollectionArchive::UnpackInto(archive, At("fresh")));
    EXPECT_EQ(ReadTestFile(At("elsewhere/x.bytes")), "keep");
}

TEST_F(ArchiveFolder, MissingArchiveIsRefused) {
    WriteTestFile(At("target/old.bytes"), "old");
    EXPECT_FALSE(CollectionArchive::UnpackReplacing(At("no-such.zip"), At("target")));
    EXPECT_EQ(TreeOf(At("target")), (Tree{{"old.bytes", "old"}}));
}

// The writer and the reader share their limits: a folder exactly at them packs and unpacks whole, one
// file or one byte more is refused when packing, with the reason, before anything is written.
TEST_F(ArchiveFolder, WhatPacksWithinTheLimitsUnpacksAndBeyondThemIsRefusedWhenPacking) {
    const ArchiveLimits limits{.maxBytes = 6, .maxFiles = 2};
    WriteTestFile(At("fits/a.bytes"), "abc");
    WriteTestFile(At("fits/sub/b.bytes"), "def");
    ASSERT_TRUE(CollectionArchive::Pack(At("fits"), At("fits.zip"), {}, {}, limits));
    ASSERT_TRUE(CollectionArchive::UnpackReplacing(At("fits.zip"), At("fits-out"), limits));
    EXPECT_EQ(TreeOf(At("fits-out")), TreeOf(At("fits")));

    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;
        std::string reason;
    };
    // Each case breaks one limit and keeps the other, so the expected reason is unambiguous: three
    // files of 3 bytes in all, then two files of 3 + 4 = 7 bytes.
    const std::vector<Case> cases{
        {"files",
         {{"a", "a"}, {"b", "b"}, {"c", "c"}},
         "it holds 3 files, more than the 2 an archive may hold"},
        {"bytes",
         {{"a", "abc"}, {"b", "defg"}},
         "its files hold 7 bytes, more than the 6 an archive may hold"},
    };
    for (const auto& c : cases) {
        // List and sink live for one pass, so ElementsAre sees the lines of this case alone. The
        // list is declared first and so outlives the sink that appends to it.
        std::vector<std::string> errors;
        rt::Log::SinkScope sink([&](rt::LogLevel, std::string_view text) { errors.emplace_back(text); });
        for (const auto& [name, content] : c.files)
            WriteTestFile(At(std::string(c.name) + "/" + name), content);
        WriteTestFile(At(std::string(c.name) + ".zip"), "old");
        EXPECT_FALSE(CollectionArchive::Pack(At(c.name), At(std::string(c.name) + ".zip"), {}, {}, limits));
        EXPECT_THAT(errors, ::testing::ElementsAre("Could not pack " + At(c.name) + ": " + c.reason));
        EXPECT_EQ(ReadTestFile(At(std::string(c.name) + ".zip")), "old");
    }

    // A refused Add leaves the sums unchanged. After 4 bytes, 3 more would make 7 and are refused;
    // 2 more make exactly 6, under the name just refused. The empty c adds no bytes and fails only
    // because two files are already in.
    ArchiveWriter writer(limits);
    EXPECT_TRUE(writer.Add("a", Bytes{1, 2, 3, 4}));
    EXPECT_FALSE(writer.Add("b", Bytes{1, 2, 3})) << "past the bytes";
    EXPECT_TRUE(writer.Add("b", Bytes{1, 2}));
    EXPECT_FALSE(writer.Add("c", Bytes{})) << "past the files";
}

// Unpacking streams each file in pieces; a file of several pieces comes out byte for byte.
TEST_F(ArchiveFolder, AFileLargerThanOnePieceUnpacksWhole) {
    std::string large(300 * 1024 + 7, '\0');
    // Each byte is bits 13 to 20 of the product, a pattern that repeats only after 2^21 steps, far
    // beyond the end of the file, so that pieces lost or out of place show in the comparison.
    for (size_t i = 0; i < large.size(); ++i)
        large[i] = static_cast<char>((i * 2654435761U) >> 13);
    const std::string archive = ArchiveOf({{"big.bytes", large}, {"small.bytes", "s"}});
    ASSERT_TRUE(CollectionArchive::UnpackReplacing(archive, At("out")));
    EXPECT_EQ(TreeOf(At("out")), (Tree{{"big.bytes", large}, {"small.bytes", "s"}}));
}

TEST_F(ArchiveFolder, UnpackedFoldersTakeTheUsersUmask) {
    const std::string archive = ArchiveOf({{"sub/a.bytes", "a"}});
    for (const mode_t mask : {mode_t{022}, mode_t{027}}) {
        // The mask belongs to the whole process. It is put back before the first ASSERT, which
        // could leave the function with the changed mask still in force.
        const mode_t previous = ::umask(mask);
        // to_string prints the mask in decimal, giving out18 and out23, so each pass unpacks to a
        // fresh folder.
        const std::string target = At("out" + std::to_string(mask));
        const bool unpacked = CollectionArchive::UnpackReplacing(archive, target);
        ::umask(previous);
        ASSERT_TRUE(unpacked);
        // Mode 0777 without the mask's bits is 0755 for 022 and 0750 for 027. perms::all also
        // keeps the set-user, set-group and sticky bits, so these must be clear as well.
        const auto mode = [](const std::string& path) {
            return static_cast<mode_t>(stdfs::status(path).permissions() & stdfs::perms::all);
        };
        EXPECT_EQ(mode(target), 0777 & ~mask) << std::oct << mask;
        EXPECT_EQ(mode(target + "/sub"), 0777 & ~mask) << std::oct << mask;
    }
}

} // namespace
} // namespace brixelo
