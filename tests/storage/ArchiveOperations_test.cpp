// The facade's archive operations: packing on a worker thread with the hand-over to the main thread,
// packing and unpacking collections, and the backup.
#include "ArchiveTestSupport.h"
#include "platform/headless/HeadlessDriver.h"
#include "runtime/Log.h"
#include "storage/ArchiveWriter.h"
#include "storage/FileHelper.h"
#include "storage/Gzip.h"
#include "support/TempDir.h"

#include <chrono>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

namespace brixelo {
namespace {

namespace stdfs = std::filesystem;
using test::ReadTestFile;
using test::RecordsOf;
using test::TreeOf;
using test::WriteTestFile;
using Records = std::vector<std::pair<std::string, std::string>>;
using Tree = std::map<std::string, std::string>;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

// Drives FileHelper's archive operations the way the running program does, with a headless driver
// in place of a real platform. Packing starts on a worker thread, and its progress and result
// reach the callbacks only while frames are stepped, so these tests call StepUntil before they
// look at a result. Unpacking calls back before it returns and needs no frames. The fixture points
// FileHelper's static state at its own driver for the length of a test and collects log lines,
// which can come from either thread, behind a mutex.
constexpr const char* kManifest =
    R"({"levels":["a","b"],"version":3,"category":"Editor","name":"Tools","onlineIdentifier":"","author":""})";

class ArchiveOperations : public ::testing::Test {
protected:
    ArchiveOperations()
        : driver_(dir_.Path() + "/root"), sink_([this](rt::LogLevel, std::string_view text) {
              const std::lock_guard lock(logMutex_); // packing logs from the worker thread
              logLines_.emplace_back(text);
          }) {
        stdfs::create_directories(Root());
        // This flag and the two pointers below are static and outlive the fixture, so each test
        // sets them itself and does not rely on what an earlier one left.
        FileHelper::usingExternal = false;
        FileHelper::SetPlatform(&driver_.Services());
        FileHelper::SetTasks(&driver_.Runtime().GetTasks());
    }
    // The body runs before the members are destroyed, so FileHelper lets go of the driver's
    // services and tasks while the driver still exists.
    ~ArchiveOperations() override {
        FileHelper::SetTasks(nullptr);
        FileHelper::SetPlatform(nullptr);
    }

    std::string Root() const { return dir_.Path() + "/root"; }
    std::string At(const std::string& relative) const { return Root() + "/" + relative; }
    // Returns a copy made under the lock, so a test can search the lines while a worker thread may
    // still be adding to them.
    std::vector<std::string> LogLines() {
        const std::lock_guard lock(logMutex_);
        return logLines_;
    }

    // Steps frames until `done` holds; worker threads get the processor between frames.
    template <class Predicate>
    // The work runs on a worker thread, so a busy machine can hold it back for a while: wait by
    // the clock, not by a frame count.
    bool StepUntil(Predicate done) {
        // The steady clock is not moved by changes to the system time. The limit only ends a wait
        // that would never succeed; a normal run leaves the loop as soon as the condition holds.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            driver_.Step();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        // Asked once more after the loop, so work that finished in the last step before the
        // deadline still counts.
        return done();
    }

    void WriteArchive(const std::string& path, const Records& records) {
        ArchiveWriter writer;
        for (const auto& [name, content] : records)
            ASSERT_TRUE(writer.Add(name, std::vector<uint8_t>(content.begin(), content.end())));
        const auto archive = writer.Finish();
        WriteTestFile(path, std::string(archive->begin(), archive->end()));
    }

    // A collection is a manifest file and a folder of the same name beside it that holds the
    // levels.
    void MakeEditorCollection() {
        WriteTestFile(At("Levels/Editor/Tools.bytes"), kManifest);
        WriteTestFile(At("Levels/Editor/Tools/a.bytes"), "level a");
        WriteTestFile(At("Levels/Editor/Tools/b.bytes"), "level b");
    }

    std::string Zip() {
        std::optional<std::string> path;
        FileHelper::ZipCollection(
            LevelCollectionReference(EDataPath::PersistentData, "Editor", "Tools", "Tools"),
            [&](std::string p) { path = std::move(p); });
        EXPECT_TRUE(StepUntil([&] { return path.has_value(); }));
        return path.value_or("<none>");
    }

    void MakeOnlineCollection() {
        WriteTestFile(At("Levels/Online/Shared.bytes"), "old manifest");
        WriteTestFile(At("Levels/Online/Shared/old.bytes"), "old level");
    }

    std::optional<bool> UnZip(const std::string& folderName = "Shared") {
        std::optional<bool> result;
        int calls = 0;
        FileHelper::UnZipCollection("Online", folderName, [&](bool ok) {
            result = ok;
            ++calls;
        });
        // No frame is stepped before this check, so the callback must have run exactly once inside
        // the call, whether unpacking succeeded or not.
        EXPECT_EQ(calls, 1);
        return result;
    }

private:
    // The order of the members matters: the folder exists before the driver that is given a path
    // in it, and the sink comes last, so it is removed before the mutex and the list it writes to.
    test::TempDir dir_;
    platform::HeadlessDriver driver_;
    std::mutex logMutex_;
    std::vector<std::string> logLines_;
    rt::Log::SinkScope sink_;
};

TEST_F(ArchiveOperations, PackingReportsProgressAndResultOnTheMainThreadAfterAFrame) {
    const std::vector<std::pair<int, std::vector<double>>> cases{{1, {50.0}}, {3, {25.0, 50.0, 75.0}}};
    for (const auto& [files, expected] : cases) {
        const std::string folder = At("in" + std::to_string(files));
        for (int i = 0; i < files; ++i)
            WriteTestFile(folder + "/" + std::to_string(i) + ".bytes", "level");
        std::vector<double> progress;
        std::optional<bool> result;
        std::vector<std::thread::id> threads;
        FileHelper::CompressDirectory(
            folder, At("out.zip"),
            [&](double p) {
                progress.push_back(p);
                threads.push_back(std::this_thread::get_id());
            },
            [&](bool ok) {
                result = ok;
                threads.push_back(std::this_thread::get_id());
            });
        // Even if the worker is already done, nothing may be delivered before a frame is stepped;
        // otherwise callbacks could run inside the call that started the packing.
        EXPECT_FALSE(result.has_value()) << "delivered before the next frame";
        EXPECT_THAT(progress, IsEmpty());

        ASSERT_TRUE(StepUntil([&] { return result.has_value(); }));
        EXPECT_TRUE(*result);
        EXPECT_EQ(progress, expected);
        // Both callbacks record the thread they run on, and each entry must be the test's own
        // thread, although the packing is done elsewhere.
        EXPECT_THAT(threads, testing::Each(std::this_thread::get_id()));
        EXPECT_EQ(RecordsOf(At("out.zip")).size(), static_cast<size_t>(files));
    }
}

// The failure takes the same way as a success, through a later frame, so a caller that waits for
// the result is not left hanging. No partial archive may remain.
TEST_F(ArchiveOperations, PackingFailureIsReportedAsFailure) {
    WriteTestFile(At("in/back\\slash.bytes"), "no archive may carry this name");
    std::optional<bool> result;
    FileHelper::CompressDirectory(At("in"), At("out.zip"), {}, [&](bool ok) { result = ok; });
    ASSERT_TRUE(StepUntil([&] { return result.has_value(); }));
    EXPECT_FALSE(*result);
    EXPECT_THAT(LogLines(), Contains(testing::HasSubstr("Could not pack")));
    EXPECT_FALSE(stdfs::exists(At("out.zip")));
}

TEST_F(ArchiveOperations, ZipCollectionPacksLevelsAndAManifestCopy) {
    MakeEditorCollection();
    EXPECT_EQ(Zip(), At("Temp/Tools.zipcollection"));
    // Packing writes the manifest into the level folder as data.collection, and the copy stays
    // there. It goes into the archive with the levels, so one file carries the whole collection.
    EXPECT_EQ(ReadTestFile(At("Levels/Editor/Tools/data.collection")), kManifest);
    EXPECT_THAT(RecordsOf(At("Temp/Tools.zipcollection")),
                ElementsAre(Pair("a.bytes", "level a"), Pair("b.bytes", "level b"),
                            Pair("data.collection", kManifest)));

    // The copy from the first run is now out of date. The second run must overwrite it, or the
    // archive would carry the old manifest.
    WriteTestFile(At("Levels/Editor/Tools.bytes"), "renamed manifest");
    Zip();
    EXPECT_EQ(ReadTestFile(At("Levels/Editor/Tools/data.collection")), "renamed manifest");
    EXPECT_THAT(RecordsOf(At("Temp/Tools.zipcollection")),
                Contains(Pair("data.collection", "renamed manifest")));
}

// The callback still comes, with an empty path; without it the wait in Zip would run to its
// deadline.
TEST_F(ArchiveOperations, ZipCollectionWithoutManifestGivesNoPath) {
    WriteTestFile(At("Levels/Editor/Tools/a.bytes"), "level a");
    EXPECT_EQ(Zip(), "");
    EXPECT_THAT(LogLines(), Contains(At("Levels/Editor/Tools.bytes") + " is not valid..."));
    EXPECT_FALSE(stdfs::exists(At("Temp/Tools.zipcollection")));
}

TEST_F(ArchiveOperations, UnZipCollectionReplacesTheFolderAndManifest) {
    MakeOnlineCollection();
    WriteArchive(FileHelper::TempFilePath(),
                 {{"a.bytes", "new a"}, {"b.bytes", "new b"}, {"data.collection", kManifest}});

    EXPECT_EQ(UnZip(), true);
    // The record data.collection does not stay among the levels: its content becomes Shared.bytes
    // beside the folder. The names follow the folder name passed in, not the name Tools inside the
    // manifest, and old.bytes is gone.
    EXPECT_EQ(TreeOf(At("Levels/Online")), (Tree{{"Shared", "/"},
                                                 {"Shared/a.bytes", "new a"},
                                                 {"Shared/b.bytes", "new b"},
                                                 {"Shared.bytes", kManifest}}));
}

TEST_F(ArchiveOperations, RefusedDownloadLeavesTheCollectionAsItWas) {
    const std::u16string up = u"../../escaped.bytes";
    // Built from raw records because ArchiveWriter refuses a path with parent steps. The good
    // record comes first, so the archive turns bad only after a file that could be unpacked.
    const auto hostile = test::Concat({test::RawRecord(u"a.bytes", {'a'}), test::RawRecord(up, {'x'})});
    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::string folderName;
        std::string logLine;
    };
    // The cases fail at different points: while the archive is read, when the manifest is parsed
    // or missing, when there is no archive, and over the folder name, where ../Editor would lead
    // from Levels/Online into Levels/Editor.
    const std::vector<Case> cases{
        {"hostile path",
         [&] {
             const auto bytes = Gzip::Compress(hostile);
             WriteTestFile(FileHelper::TempFilePath(), std::string(bytes.begin(), bytes.end()));
         },
         "Shared", "Refused damaged archive " + FileHelper::TempFilePath()},
        {"manifest does not parse",
         [&] {
             WriteArchive(FileHelper::TempFilePath(), {{"a.bytes", "new a"}, {"data.collection", "{broken"}});
         },
         "Shared", "Failed unzip"},
        {"no manifest",
         [&] {
             WriteArchive(FileHelper::TempFilePath(), {{"a.bytes", "new a"}});
         },
         "Shared", "The downloaded collection has no manifest"},
        {"no download", [&] { stdfs::remove(FileHelper::TempFilePath()); }, "Shared", "Download failed?"},
        {"folder name steps out",
         [&] {
             WriteArchive(FileHelper::TempFilePath(), {{"data.collection", kManifest}});
         },
         "../Editor", "Failed unzip"},
    };
    // Set up once for all cases: each refusal must leave the collection whole, so the next case
    // starts from the same state.
    MakeOnlineCollection();
    for (const auto& c : cases) {
        // Runs before the snapshot, so that the archive it writes or removes does not count as a
        // change made by UnZipCollection.
        c.prepare();
        const Tree before = TreeOf(Root());
        EXPECT_EQ(UnZip(c.folderName), false) << c.name;
        EXPECT_EQ(TreeOf(Root()), before) << c.name;
        EXPECT_THAT(LogLines(), Contains(c.logLine)) << c.name;
    }
}

TEST_F(ArchiveOperations, BackupLeavesTheTempFolderOut) {
    WriteTestFile(At("config.bytes"), "settings");
    WriteTestFile(At("Levels/Editor/Tools/a.bytes"), "level a");
    WriteTestFile(At("Temp/download.temp"), "download");
    // The backup is written to this very path. Leaving Temp out keeps it from packing itself or an
    // earlier backup, so backups do not grow from one to the next.
    WriteTestFile(At("Temp/backup.zip"), "an earlier backup");

    std::optional<std::string> path;
    FileHelper::CompressAndReturnSaveData([&](std::string p) { path = std::move(p); });
    ASSERT_TRUE(StepUntil([&] { return path.has_value(); }));
    EXPECT_EQ(*path, At("Temp/backup.zip"));
    EXPECT_THAT(RecordsOf(*path), ElementsAre(Pair("Levels/Editor/Tools/a.bytes", "level a"),
                                              Pair("config.bytes", "settings")));
    EXPECT_THAT(LogLines(), Contains("Persistent data folder: " + Root()));
    EXPECT_THAT(LogLines(), Contains("Target folder: " + At("Temp/backup.zip")));
}

TEST_F(ArchiveOperations, DecompressToDirectoryEndsWithAnEmptyProgress) {
    WriteArchive(At("in.zip"), {{"x/a.bytes", "a"}, {"b.bytes", "b"}});
    std::vector<std::string> seen;
    EXPECT_TRUE(FileHelper::DecompressToDirectory(At("in.zip"), At("out"),
                                                  [&](const std::string& p) { seen.push_back(p); }));
    // The paths come in the order of the archive, not sorted, and the empty string after the last
    // one marks the end. No frame is stepped, so the reports arrive during the call itself.
    EXPECT_THAT(seen, ElementsAre("x/a.bytes", "b.bytes", ""));
    EXPECT_EQ(TreeOf(At("out")), (Tree{{"b.bytes", "b"}, {"x", "/"}, {"x/a.bytes", "a"}}));
}

} // namespace
} // namespace brixelo
