// Level files of the storage root and the built-in resources through the storage facade.
#include "StorageTest.h"
#include "storage/Gzip.h"

#include <gmock/gmock.h>

namespace brixelo::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives FileHelper against the folders that StorageTest provides and checks three things: the
// returned value, the files left on disk and the captured log lines. A saved level goes from Level
// to its record, to JSON text, to one gzip member in Levels/Editor/Pack, and reading takes the
// same path back. The collection's manifest is the file Pack.bytes beside that folder, and it
// lists the level names in order. Tests that need damaged or manifest-free input write the bytes
// themselves, bypassing SaveLevel; GzipOf wraps arbitrary text in an intact member, so that a
// refusal comes from the text and not from the compression.
std::vector<uint8_t> GzipOf(std::string_view text) {
    return Gzip::Compress(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

// The three cells include negative coordinates and a non-zero variant, so a lost sign or variant
// shows up in the record comparison. The test of the built-in levels counts on exactly three
// cells.
Level SampleLevel() {
    Level level;
    level.SetBlock(0, 0, BlockType::Player, 0);
    level.SetBlock(-41, 41, BlockType::Sand, 0);
    level.SetBlock(3, -2, BlockType::Pickup, 1);
    level.diamondCount = 1;
    level.midScore = 9000;
    level.maxScore = 9500;
    level.name = "Stairs";
    level.author = "Anna";
    return level;
}

class LevelFileTest : public StorageTest {
protected:
    // Spells out the path on its own instead of asking FileHelper, so the tests also pin the
    // folder layout: "one" becomes Root()/Levels/Editor/Pack/one.bytes.
    std::string LevelPath(const std::string& level) const {
        return Root() + "/Levels/Editor/Pack/" + level + ".bytes";
    }
    // ObtainLevel takes the level name last, while SaveLevel, DoesLevelExist, RenameLevel and
    // RemoveLevel take it before the two folder names. They are all strings, so swapped arguments
    // still compile.
    std::optional<Level> Obtain(const std::string& level, ObtainFileResult& result) const {
        return FileHelper::ObtainLevel(EDataPath::PersistentData, "Editor", "Pack", level, result);
    }
};

TEST_F(LevelFileTest, SavedLevelReadsBackWithItsCellsAndHeader) {
    const Level saved = SampleLevel();
    ASSERT_TRUE(FileHelper::SaveLevel(&saved, "one", "Editor", "Pack"));
    // The result starts with a value other than the expected one, here and in the other tests, so
    // a call that forgets to set it fails the check.
    ObtainFileResult result = ObtainFileResult::Empty;
    const auto read = Obtain("one", result);
    ASSERT_EQ(result, ObtainFileResult::Success);
    ASSERT_TRUE(read.has_value());
    // Comparing the JSON text covers the cells, their order and the header in one step.
    EXPECT_EQ(read->ToData().ToJson(), saved.ToData().ToJson());
    EXPECT_EQ(read->name, "Stairs");
    EXPECT_FALSE(read->isDirty);
}

TEST_F(LevelFileTest, LevelFileIsOneGzipMemberOfTheRecordText) {
    const Level saved = SampleLevel();
    ASSERT_TRUE(FileHelper::SaveLevel(&saved, "one", "Editor", "Pack"));
    const std::string bytes = ReadFile(LevelPath("one"));
    ASSERT_GE(bytes.size(), 2U);
    EXPECT_EQ(static_cast<uint8_t>(bytes[0]), 0x1f);
    EXPECT_EQ(static_cast<uint8_t>(bytes[1]), 0x8b);
    const auto raw =
        Gzip::Decompress(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    ASSERT_TRUE(raw.has_value());
    // The decompressed bytes must equal the record text exactly, so nothing may be added before or
    // after it, not even a line break.
    EXPECT_EQ(std::string(raw->begin(), raw->end()), saved.ToData().ToJson());
}

TEST_F(LevelFileTest, SavingALevelForTheFirstTimeAppendsItToTheManifest) {
    const Level level = SampleLevel();
    FileHelper::SaveLevel(&level, "b", "Editor", "Pack");
    FileHelper::SaveLevel(&level, "a", "Editor", "Pack");
    // Saving "b" again must neither add a second entry nor move the first: the order is that of
    // the first save, not alphabetical.
    FileHelper::SaveLevel(&level, "b", "Editor", "Pack");
    const auto manifest = FileHelper::GetCollection(EDataPath::PersistentData, "Editor", "Pack");
    ASSERT_TRUE(manifest.has_value());
    EXPECT_THAT(manifest->levels, ElementsAre("b", "a"));
}

TEST_F(LevelFileTest, SavingWithoutALevelLogsAndWritesNothing) {
    EXPECT_FALSE(FileHelper::SaveLevel(nullptr, "one", "Editor", "Pack"));
    EXPECT_THAT(logLines, ElementsAre("Level is null"));
    // The null check comes before any folder is created.
    EXPECT_FALSE(Exists(Root() + "/Levels"));
}

TEST_F(LevelFileTest, MissingLevelIsEmptyWithAWarning) {
    ObtainFileResult result = ObtainFileResult::Success;
    EXPECT_FALSE(Obtain("none", result).has_value());
    EXPECT_EQ(result, ObtainFileResult::Empty);
    EXPECT_THAT(logLines, ElementsAre("Path doesn't exist: " + LevelPath("none")));
    EXPECT_TRUE(Exists(Root() + "/Levels/Editor/Pack")) << "the level's folder is created";
}

TEST_F(LevelFileTest, ZeroByteLevelIsEmptyAndDeleted) {
    WriteFile(LevelPath("blank"), "");
    // Only the file's presence counts here, not its content. This check has to run before Obtain,
    // which deletes the zero-byte file.
    EXPECT_TRUE(FileHelper::DoesLevelExist(EDataPath::PersistentData, "blank", "Editor", "Pack"));
    ObtainFileResult result = ObtainFileResult::Success;
    EXPECT_FALSE(Obtain("blank", result).has_value());
    EXPECT_EQ(result, ObtainFileResult::Empty);
    EXPECT_THAT(logLines, ElementsAre("File is empty..."));
    EXPECT_FALSE(Exists(LevelPath("blank")));
}

TEST_F(LevelFileTest, RandomBytesAreCorruptAndStay) {
    // The explicit length is needed because the third byte is zero and would end a C string. The
    // 15 bytes are the 14 written ones plus the literal's own terminating zero.
    const std::string junk("\x13\x8b\x00\xffjunk bytes", 15);
    WriteFile(LevelPath("junk"), junk);
    ObtainFileResult result = ObtainFileResult::Success;
    EXPECT_FALSE(Obtain("junk", result).has_value());
    EXPECT_EQ(result, ObtainFileResult::Corrupt);
    // Unlike a zero-byte file, a corrupt one is kept unchanged.
    EXPECT_EQ(ReadFile(LevelPath("junk")), junk);
}

TEST_F(LevelFileTest, LevelsThatCannotBeWalkedAreCorrupt) {
    // Both members are intact, and gzip itself allows members in a row. The level reader still
    // demands exactly one, so the appended "{}" member makes the file corrupt.
    std::vector<uint8_t> twoMembers = GzipOf(R"({"x":[],"y":[],"type":[]})");
    const auto second = GzipOf("{}");
    twoMembers.insert(twoMembers.end(), second.begin(), second.end());
    std::vector<uint8_t> truncated = GzipOf(R"({"x":[],"y":[],"type":[]})");
    // Three bytes fewer cut only into the 8-byte trailer; the compressed text is still complete,
    // yet the file is refused.
    truncated.resize(truncated.size() - 3);
    // The cases fail at different stages: text that is no JSON object, a missing array, arrays of
    // unequal length, a field of the wrong kind, and finally the gzip layer. In "short variants"
    // two cells share a single variant entry: the array may be missing altogether, but not be too
    // short.
    const std::vector<std::pair<const char*, std::vector<uint8_t>>> cases = {
        {"not json", GzipOf("{\"x\":[1,")},
        {"not an object", GzipOf("[1,2,3]")},
        {"without x", GzipOf(R"({"y":[1],"type":[2]})")},
        {"without type", GzipOf(R"({"x":[1],"y":[1]})")},
        {"unequal arrays", GzipOf(R"({"x":[1,2],"y":[1],"type":[2,2]})")},
        {"short variants", GzipOf(R"({"x":[1,2],"y":[1,1],"type":[2,2],"variant":[0]})")},
        {"wrong kind", GzipOf(R"({"x":[1],"y":[1],"type":[2],"name":[]})")},
        {"two gzip members", twoMembers},
        {"truncated gzip", truncated},
    };
    for (const auto& [name, bytes] : cases) {
        WriteFile(LevelPath("bad"), bytes);
        // Declared inside the loop so that a case can't pass on the Corrupt left by the one before
        // it.
        ObtainFileResult result = ObtainFileResult::Success;
        EXPECT_FALSE(Obtain("bad", result).has_value()) << name;
        EXPECT_EQ(result, ObtainFileResult::Corrupt) << name;
    }
}

TEST_F(LevelFileTest, BuiltInLevelsComeFromTheResources) {
    const Level level = SampleLevel();
    WriteFile(Resources() + "/Levels/Main/Quest/good.bytes", FileHelper::EncodeLevel(level.ToData()));
    WriteFile(Resources() + "/Levels/Main/Quest/broken.bytes", "plain text");

    ObtainFileResult result = ObtainFileResult::Empty;
    const auto good = FileHelper::ObtainLevel(EDataPath::Resources, "Main", "Quest", "good", result);
    EXPECT_EQ(result, ObtainFileResult::Success);
    ASSERT_TRUE(good.has_value());
    EXPECT_EQ(good->blocks.size(), 3U);

    // The result variable is reused on purpose: each call is expected to change it, from Success
    // to Corrupt to Empty.
    FileHelper::ObtainLevel(EDataPath::Resources, "Main", "Quest", "broken", result);
    EXPECT_EQ(result, ObtainFileResult::Corrupt);
    FileHelper::ObtainLevel(EDataPath::Resources, "Main", "Quest", "missing", result);
    EXPECT_EQ(result, ObtainFileResult::Empty);
    // A broken or missing resource is reported through the result alone, whereas a missing file
    // under the storage root logs a warning.
    EXPECT_THAT(logLines, IsEmpty());

    EXPECT_TRUE(FileHelper::DoesLevelExist(EDataPath::Resources, "good", "Main", "Quest"));
    // For resources, existing means more than being there: broken.bytes is present but doesn't
    // count. Under the storage root even a zero-byte file does.
    EXPECT_FALSE(FileHelper::DoesLevelExist(EDataPath::Resources, "broken", "Main", "Quest"));
    EXPECT_FALSE(FileHelper::DoesLevelExist(EDataPath::Resources, "missing", "Main", "Quest"));
}

TEST_F(LevelFileTest, OnlineLevelsLiveUnderTheStorageRootLikeOwnOnes) {
    const Level level = SampleLevel();
    // SaveLevel has no EDataPath parameter; the folder name "Online" alone decides where the file
    // goes. Reading with EDataPath::Online has to find it in that same place.
    FileHelper::SaveLevel(&level, "one", "Online", "Shared");
    EXPECT_TRUE(FileHelper::DoesLevelExist(EDataPath::Online, "one", "Online", "Shared"));
    ObtainFileResult result = ObtainFileResult::Empty;
    EXPECT_TRUE(FileHelper::ObtainLevel(EDataPath::Online, "Online", "Shared", "one", result).has_value());
}

TEST_F(LevelFileTest, RenamingMovesTheFileAndRenamesItsManifestEntryInPlace) {
    const Level level = SampleLevel();
    for (const char* name : {"a", "b", "c"})
        FileHelper::SaveLevel(&level, name, "Editor", "Pack");
    ASSERT_TRUE(FileHelper::RenameLevel("b", "Editor", "Pack", "z"));
    EXPECT_FALSE(Exists(LevelPath("b")));
    EXPECT_TRUE(Exists(LevelPath("z")));
    // The new name takes over the second place instead of going to the end, so the order of play
    // in the collection is kept.
    EXPECT_THAT(FileHelper::GetCollection(EDataPath::PersistentData, "Editor", "Pack")->levels,
                ElementsAre("a", "z", "c"));
}

TEST_F(LevelFileTest, RenamingOntoAnotherLevelOrItselfIsRefused) {
    Level first = SampleLevel();
    Level second = SampleLevel();
    // The names differ so that the two files have different bytes. With equal content, "a"
    // overwriting "b" would go unnoticed in the comparison below.
    second.name = "Other";
    FileHelper::SaveLevel(&first, "a", "Editor", "Pack");
    FileHelper::SaveLevel(&second, "b", "Editor", "Pack");
    const std::string before = ReadFile(LevelPath("b"));
    const std::string manifest = ReadFile(Root() + "/Levels/Editor/Pack.bytes");
    EXPECT_FALSE(FileHelper::RenameLevel("a", "Editor", "Pack", "b"));
    EXPECT_FALSE(FileHelper::RenameLevel("a", "Editor", "Pack", "a"));
    // The third refusal is a source that doesn't exist; it must not leave the name "new" in the
    // manifest either.
    EXPECT_FALSE(FileHelper::RenameLevel("gone", "Editor", "Pack", "new"));
    EXPECT_TRUE(Exists(LevelPath("a")));
    EXPECT_EQ(ReadFile(LevelPath("b")), before);
    EXPECT_EQ(ReadFile(Root() + "/Levels/Editor/Pack.bytes"), manifest);
}

TEST_F(LevelFileTest, RenamingInACollectionWithoutManifestMovesOnlyTheFile) {
    // Written directly, because SaveLevel would add the level to a manifest and this test needs a
    // collection without one.
    WriteFile(LevelPath("a"), FileHelper::EncodeLevel(SampleLevel().ToData()));
    EXPECT_TRUE(FileHelper::RenameLevel("a", "Editor", "Pack", "b"));
    EXPECT_TRUE(Exists(LevelPath("b")));
    EXPECT_FALSE(Exists(Root() + "/Levels/Editor/Pack.bytes"));
}

TEST_F(LevelFileTest, RemovingDeletesTheFileAndTheNextReadDropsItFromTheManifest) {
    const Level level = SampleLevel();
    FileHelper::SaveLevel(&level, "a", "Editor", "Pack");
    FileHelper::SaveLevel(&level, "b", "Editor", "Pack");
    EXPECT_TRUE(FileHelper::RemoveLevel("a", "Editor", "Pack"));
    // The second call returns false because the file is already gone.
    EXPECT_FALSE(FileHelper::RemoveLevel("a", "Editor", "Pack"));
    EXPECT_THAT(FileHelper::GetCollection(EDataPath::PersistentData, "Editor", "Pack")->levels,
                ElementsAre("b"));
}

TEST_F(LevelFileTest, FailedWriteLeavesTheOldFile) {
    // A name that fits the file system, while the temporary file written beside it does not.
    const std::string longName(249, 'n');
    const Level level = SampleLevel();
    // The 249 characters and the 6 of ".bytes" make 255, the usual limit for a file name. The
    // target itself can therefore be written here, but a longer temporary name beside it cannot.
    WriteFile(LevelPath(longName), "old content");
    EXPECT_FALSE(FileHelper::SaveLevel(&level, longName, "Editor", "Pack"));
    EXPECT_EQ(ReadFile(LevelPath(longName)), "old content");
    EXPECT_THAT(logLines, Contains("File could not be written: " + LevelPath(longName)));
}

TEST_F(LevelFileTest, FailedReplaceLeavesNoPartialFileBehind) {
    // A directory that isn't empty sits where the level file should go. The new content can be
    // written beside it, but replacing the directory with a file fails, which reaches the cleanup
    // after the write.
    std::filesystem::create_directories(LevelPath("dir") + "/inside");
    const Level level = SampleLevel();
    EXPECT_FALSE(FileHelper::SaveLevel(&level, "dir", "Editor", "Pack"));
    EXPECT_TRUE(std::filesystem::is_directory(LevelPath("dir") + "/inside"));
    std::vector<std::string> entries;
    for (const auto& entry : std::filesystem::directory_iterator(Root() + "/Levels/Editor/Pack"))
        entries.push_back(entry.path().filename().string());
    // A temporary file left behind would be a second entry. The manifest can't disturb the
    // listing, since it lies one folder higher.
    EXPECT_THAT(entries, ElementsAre("dir.bytes"));
}

TEST_F(LevelFileTest, NamesThatWouldLeaveTheirFolderAreRefused) {
    const Level level = SampleLevel();
    WriteFile(Outside() + "/victim.bytes", FileHelper::EncodeLevel(level.ToData()));
    WriteFile(Root() + "/Levels/Editor/keep.bytes", "manifest");
    // The null character needs the explicit length 3, or the string would end after "a". The
    // backslash is refused on every platform, even where a file name may contain it.
    for (const std::string& bad :
         std::vector<std::string>{"", ".", "..", "../../../victim", "a/b", "a\\b", std::string("a\0b", 3)}) {
        ObtainFileResult result = ObtainFileResult::Success;
        EXPECT_FALSE(FileHelper::ObtainLevel(EDataPath::PersistentData, "Editor", "Pack", bad, result))
            << bad;
        EXPECT_EQ(result, ObtainFileResult::Empty) << bad;
        // The same names are tried as folder names too, here as the outer folder and in the second
        // SaveLevel call as the collection.
        EXPECT_FALSE(FileHelper::ObtainLevel(EDataPath::PersistentData, bad, "Pack", "a", result)) << bad;
        EXPECT_FALSE(FileHelper::DoesLevelExist(EDataPath::PersistentData, bad, "Editor", "Pack")) << bad;
        EXPECT_FALSE(FileHelper::SaveLevel(&level, bad, "Editor", "Pack")) << bad;
        EXPECT_FALSE(FileHelper::SaveLevel(&level, "a", "Editor", bad)) << bad;
        EXPECT_FALSE(FileHelper::RemoveLevel(bad, "Editor", "Pack")) << bad;
        EXPECT_FALSE(FileHelper::RenameLevel("a", "Editor", "Pack", bad)) << bad;
    }
    EXPECT_TRUE(Exists(Outside() + "/victim.bytes"));
    EXPECT_TRUE(Exists(Root() + "/Levels/Editor/keep.bytes"));
    // Reading a missing level normally creates its folder, so the absence of Pack shows that names
    // are checked before the disk is touched.
    EXPECT_FALSE(Exists(Root() + "/Levels/Editor/Pack"));
}

} // namespace
} // namespace brixelo::test
