// Collection manifests: reconciling them with their folders, and the collection operations of the facade.
#include "StorageTest.h"

#include <gmock/gmock.h>

namespace brixelo::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using Result = LevelCollectionData::ValidationResult;

// Checks how a collection's manifest, <root>/Levels/<category>/<collection>.bytes, is kept in line
// with the level folder of the same name beside it. ValidateData is first called directly on small
// lists and folders; most later tests go through FileHelper and then compare what is left on disk.
// The path helpers spell out the layout by hand instead of asking FileHelper, so a changed layout
// shows up as a failure. Scores are kept in a tree of their own, which is why renaming and
// removing check them separately.
class CollectionTest : public StorageTest {
protected:
    std::string Manifest(const std::string& collection, const std::string& category = "Editor") const {
        return Root() + "/Levels/" + category + "/" + collection + ".bytes";
    }
    std::string Folder(const std::string& collection, const std::string& category = "Editor") const {
        return Root() + "/Levels/" + category + "/" + collection + "/";
    }
    // Leaves the manifest alone, so a test can set up a folder and a manifest that disagree. Names
    // are given without the extension, as they stand in a manifest's list.
    void AddLevelFiles(const std::string& collection, const std::vector<std::string>& names) const {
        for (const auto& name : names)
            WriteFile(Folder(collection) + name + ".bytes", "level");
    }
    // Gives the constructor no files and sets the list afterwards, which bypasses the
    // constructor's extension filter and lets a test list levels that have no file.
    static LevelCollectionData WithLevels(std::vector<std::string> levels) {
        LevelCollectionData data("Editor", "Display", "", {}, 1, "");
        data.levels = std::move(levels);
        return data;
    }
};

TEST_F(CollectionTest, ReconcilingKeepsThePlayersOrderAndTakesOverOnlyAdditions) {
    struct Case {
        const char* name;
        std::vector<std::string> listed;
        std::vector<std::string> files;
        std::vector<std::string> expected;
        Result result;
    };
    // With more files than names, new names are appended and none is dropped: a, b against files
    // b, c, d gives a, b, c, d, so a stays listed without a file. With fewer files, names without
    // a file go. With equal numbers the list stays as it is, even a, b against a, x, but any
    // difference in names or order still answers Modified.
    const std::vector<Case> cases = {
        {"in line", {"a", "b"}, {"a", "b"}, {"a", "b"}, Result::NoChanges},
        {"other order", {"b", "a"}, {"a", "b"}, {"b", "a"}, Result::Modified},
        {"file added", {"a", "b"}, {"a", "b", "c"}, {"a", "b", "c"}, Result::Modified},
        {"file removed", {"a", "b", "c"}, {"a", "c"}, {"a", "c"}, Result::Modified},
        {"added and removed", {"a", "b"}, {"b", "c", "d"}, {"a", "b", "c", "d"}, Result::Modified},
        {"renamed outside", {"a", "b"}, {"a", "x"}, {"a", "b"}, Result::Modified},
        {"all gone", {"a"}, {}, {}, Result::Modified},
        {"both empty", {}, {}, {}, Result::NoChanges},
    };
    for (const auto& c : cases) {
        const std::string folder = Outside() + "/case/";
        // Each case uses the same folder, so files left by the case before would count as
        // additions.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        for (const auto& file : c.files)
            WriteFile(folder + file + ".bytes", "");
        // Has the wrong extension and must not count. In the "all gone" and "both empty" cases it
        // is the only file in the folder.
        WriteFile(folder + "notes.txt", "");
        LevelCollectionData data = WithLevels(c.listed);
        EXPECT_EQ(data.ValidateData("unused", folder), c.result) << c.name;
        EXPECT_THAT(data.levels, ElementsAreArray(c.expected)) << c.name;
    }
}

TEST_F(CollectionTest, ReconcilingWithAMissingFolderTreatsItAsEmpty) {
    LevelCollectionData data = WithLevels({"a"});
    // The folder is never created, so this also shows that listing a missing folder does not
    // throw.
    EXPECT_EQ(data.ValidateData("", Outside() + "/nowhere/"), Result::Modified);
    EXPECT_THAT(data.levels, IsEmpty());
}

TEST_F(CollectionTest, ConstructorTakesOnlyFilesWithTheExactLevelExtension) {
    // Folder and extension are cut off, so /a/b/z.bytes becomes z. The extension must match in
    // case and stand at the very end, which drops A.BYTES and w.bytes.old; .bytes alone would
    // leave an empty name.
    const LevelCollectionData data("Editor", "Tools", "",
                                   {"x.bytes", "y.txt", "/a/b/z.bytes", "w.bytes.old", "A.BYTES", ".bytes"},
                                   1, "");
    EXPECT_THAT(data.levels, ElementsAre("x", "z"));
}

TEST_F(CollectionTest, NextLevelAndIndexFollowTheList) {
    // The name a is listed twice on purpose: lookups take the first match, so its index is 0 and
    // the level after it is b, not c.
    const LevelCollectionData data = WithLevels({"a", "b", "a", "c"});
    EXPECT_EQ(data.GetLevelIndex("a"), 0);
    EXPECT_EQ(data.GetLevelIndex("c"), 3);
    EXPECT_EQ(data.GetLevelIndex("q"), -1);
    EXPECT_EQ(data.GetNextLevel("a"), "b");
    // The last level and an unknown one both answer an empty string; only GetLevelIndex, with 3
    // against -1, tells them apart.
    EXPECT_EQ(data.GetNextLevel("c"), "");
    EXPECT_EQ(data.GetNextLevel("q"), "");
}

TEST_F(CollectionTest, NewCollectionListsTheLevelFilesAlreadyInItsFolder) {
    WriteFile(Folder("Tools") + "x.bytes", "level");
    WriteFile(Folder("Tools") + "y.txt", "text");
    ASSERT_TRUE(FileHelper::CreateCollection("Editor", "Tools"));
    // Comparing the whole text fixes the order of the keys, the compact form and the starting
    // version 1 as well as the list.
    EXPECT_EQ(
        ReadFile(Manifest("Tools")),
        R"({"levels":["x"],"version":1,"category":"Editor","name":"Tools","onlineIdentifier":"","author":""})");
    EXPECT_TRUE(FileHelper::DoesCollectionExist("Editor", "Tools"));
}

TEST_F(CollectionTest, ReadingAManifestInLineWithItsFolderDoesNotRewriteIt) {
    AddLevelFiles("Pack", {"a", "b"});
    // The extra spaces and the unknown key would not survive being parsed and written again, so
    // identical text afterwards shows that nothing was saved. The missing version reads as 1.
    const std::string text = R"({ "levels": ["a", "b"], "name": "Pack", "future": 1 })";
    WriteFile(Manifest("Pack"), text);
    const auto data = FileHelper::GetCollection(EDataPath::PersistentData, "Editor", "Pack");
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->version, 1);
    EXPECT_EQ(ReadFile(Manifest("Pack")), text);
}

TEST_F(CollectionTest, ReadingAManifestOutOfLineRewritesItReconciled) {
    AddLevelFiles("Pack", {"a", "b"});
    // The list holds the same levels as the folder in another order, which counts as Modified and
    // causes the rewrite.
    WriteFile(Manifest("Pack"), R"({"levels":["b","a"],"version":4,"name":"Shown"})");
    const auto data = FileHelper::GetCollection(EDataPath::PersistentData, "Editor", "Pack");
    ASSERT_TRUE(data.has_value());
    EXPECT_THAT(data->levels, ElementsAre("b", "a"));
    // The rewrite keeps the order b, a and version 4, and adds the missing keys as empty strings.
    // The category is not filled in from the folder the manifest lies in.
    EXPECT_EQ(
        ReadFile(Manifest("Pack")),
        R"({"levels":["b","a"],"version":4,"category":"","name":"Shown","onlineIdentifier":"","author":""})");
}

TEST_F(CollectionTest, UnreadableManifestCountsAsMissingAndStaysUntilTheNextSave) {
    AddLevelFiles("Pack", {"a"});
    WriteFile(Manifest("Pack"), "{broken");
    EXPECT_FALSE(FileHelper::GetCollection(EDataPath::PersistentData, "Editor", "Pack").has_value());
    EXPECT_THAT(logLines, ElementsAre("File could not be read, using none: " + Manifest("Pack")));
    // Reading leaves the broken text in place; it is replaced only by the next call that saves.
    EXPECT_EQ(ReadFile(Manifest("Pack")), "{broken");
    // Creation succeeds over the unreadable manifest and takes its list from the folder, so level
    // a is back.
    ASSERT_TRUE(FileHelper::CreateCollection("Editor", "Pack"));
    EXPECT_THAT(FileHelper::GetCollection(EDataPath::PersistentData, "Editor", "Pack")->levels,
                ElementsAre("a"));
}

TEST_F(CollectionTest, ListingAMissingCategoryCreatesItAndAnswersNone) {
    // No value means that the category folder was missing, an empty list that it exists without
    // collections. This call creates the folder, so the last check depends on it having run first.
    EXPECT_FALSE(FileHelper::GetLevelCollections(EDataPath::PersistentData, "Editor").has_value());
    EXPECT_TRUE(std::filesystem::is_directory(Root() + "/Levels/Editor"));
    EXPECT_THAT(FileHelper::GetLevelCollections(EDataPath::PersistentData, "Editor").value(), IsEmpty());
}

TEST_F(CollectionTest, ListingTakesOnlyFilesNamedExactlyWithTheLevelExtension) {
    WriteFile(Manifest("Alpha", "Online"), R"({"name":"First"})");
    // A renamed copy and the temporary file of an interrupted manifest write are not collections.
    WriteFile(Root() + "/Levels/Online/notes.bytes.old", R"({"name":"Notes"})");
    WriteFile(Root() + "/Levels/Online/Alpha.bytes.tmp48271", R"({"name":"Half written"})");
    WriteFile(Root() + "/Levels/Online/.bytes", R"({"name":"No name"})");
    WriteFile(Root() + "/Levels/Online/readme.txt", R"({"name":"Readme"})");
    // Has the right extension but does not parse; it is left out without failing the whole
    // listing.
    WriteFile(Root() + "/Levels/Online/bad.bytes", "not json");
    std::filesystem::create_directories(Folder("Alpha", "Online"));
    const auto references = FileHelper::GetLevelCollections(EDataPath::Online, "Online");
    ASSERT_TRUE(references.has_value());
    // Alpha comes from the file name and First from the name inside the manifest.
    EXPECT_THAT(*references,
                ElementsAre(LevelCollectionReference(EDataPath::Online, "Online", "Alpha", "First")));
}

TEST_F(CollectionTest, StartUpCleaningRemovesOnlyTheTemporaryFilesOfAtomicWrites) {
    // The three files lie at different depths, so the cleaning has to go down through the
    // subfolders.
    const std::vector<std::string> removed{"/config.bytes.tmp1", "/Levels/Editor/Pack.bytes.tmp2147483646",
                                           "/Levels/Editor/Pack/a.bytes.tmp7"};
    // A name is matched only if something stands before .tmp and nothing but digits follows it:
    // /notes.tmp has no digits, /a.tmp12x ends in a letter and /.tmp5 has nothing in front.
    const std::vector<std::string> kept{"/config.bytes",
                                        "/Levels/Editor/Pack.bytes",
                                        "/Levels/Editor/Pack/a.bytes",
                                        "/notes.tmp",
                                        "/a.tmp12x",
                                        "/.tmp5",
                                        "/Levels/b.tmp"};
    for (const auto& name : removed)
        WriteFile(Root() + name, "x");
    for (const auto& name : kept)
        WriteFile(Root() + name, "x");
    // The name fits the pattern, but this is a folder; it must stay and must not raise the count
    // above 3.
    std::filesystem::create_directories(Root() + "/Replays/folder.tmp3");

    EXPECT_EQ(FileHelper::RemoveInterruptedWrites(), 3);
    for (const auto& name : removed)
        EXPECT_FALSE(Exists(Root() + name)) << name;
    for (const auto& name : kept)
        EXPECT_TRUE(Exists(Root() + name)) << name;
    EXPECT_TRUE(Exists(Root() + "/Replays/folder.tmp3"));
    EXPECT_THAT(logLines, ElementsAre("Removed 3 files of interrupted writes"));
}

TEST_F(CollectionTest, BuiltInListingKeepsTheResourcesWithText) {
    WriteFile(Resources() + "/Levels/Main/Quest.bytes", R"({"levels":["one"],"name":"The Quest"})");
    WriteFile(Resources() + "/Levels/Main/Quest/one.bytes", "compressed level");
    // An empty resource must not be listed as a collection, and neither must the level one.bytes
    // in the subfolder.
    WriteFile(Resources() + "/Levels/Main/Blank", "");
    const auto references = FileHelper::GetLevelCollections(EDataPath::Resources, "Main");
    ASSERT_TRUE(references.has_value());
    // The display name in the listing is the file name, Quest. The name The Quest from the
    // manifest appears only once GetCollection has read it.
    EXPECT_THAT(*references,
                ElementsAre(LevelCollectionReference(EDataPath::Resources, "Main", "Quest", "Quest")));
    const auto data = FileHelper::GetCollection(references->front());
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->name, "The Quest");
    EXPECT_THAT(data->levels, ElementsAre("one"));
    // Unlike a missing writable category, one missing from the resources answers an empty list
    // instead of no value.
    EXPECT_THAT(FileHelper::GetLevelCollections(EDataPath::Resources, "Editor").value(), IsEmpty());
}

TEST_F(CollectionTest, SettingDataNeedsAManifestUnlessAskedToCreateIt) {
    const LevelCollectionData data = WithLevels({"a"});
    EXPECT_FALSE(FileHelper::SetCollectionData("Editor", "Pack", data, false));
    EXPECT_THAT(logLines, ElementsAre("Could not set collection, because it doesnt exist"));
    EXPECT_FALSE(Exists(Manifest("Pack")));
    EXPECT_TRUE(FileHelper::SetCollectionData("Editor", "Pack", data, true));
    // Level a has no file, yet it is written as given: saving does not reconcile the list with the
    // folder, reading does.
    EXPECT_EQ(ReadFile(Manifest("Pack")), data.ToJson());
}

TEST_F(CollectionTest, VersionRisesByOne) {
    ASSERT_TRUE(FileHelper::CreateCollection("Editor", "Pack"));
    ASSERT_TRUE(FileHelper::UpdateCollectionVersion("Editor", "Pack"));
    EXPECT_EQ(FileHelper::GetCollection(EDataPath::PersistentData, "Editor", "Pack")->version, 2);
    EXPECT_FALSE(FileHelper::UpdateCollectionVersion("Editor", "Missing"));
}

TEST_F(CollectionTest, RenamingMovesFolderManifestAndScoresButKeepsTheDisplayName) {
    AddLevelFiles("Old", {"a"});
    WriteFile(Manifest("Old"), WithLevels({"a"}).ToJson());
    // StoreScore takes the collection before the category, while ObtainScore takes the category
    // first. Both are strings, so swapping them would still compile.
    ScoreManager::StoreScore(5000, 2, "a", "Old", "Editor", EDataPath::PersistentData);
    ASSERT_TRUE(FileHelper::RenameCollection(
        LevelCollectionReference(EDataPath::PersistentData, "Editor", "Old", "Display"), "New", true));
    EXPECT_FALSE(Exists(Manifest("Old")));
    EXPECT_FALSE(Exists(Folder("Old")));
    EXPECT_TRUE(Exists(Folder("New") + "a.bytes"));
    // Only the file and folder names change to New; the name stored inside the manifest stays
    // Display.
    EXPECT_EQ(FileHelper::GetCollection(EDataPath::PersistentData, "Editor", "New")->name, "Display");
    const auto score = ScoreManager::ObtainScore("a", "Editor", "New", EDataPath::PersistentData);
    ASSERT_TRUE(score.has_value());
    EXPECT_EQ(score->score, 5000);
}

TEST_F(CollectionTest, RenamingWithoutScoresLeavesThemBehind) {
    ASSERT_TRUE(FileHelper::CreateCollection("Editor", "Old"));
    ScoreManager::StoreScore(5000, 2, "a", "Old", "Editor", EDataPath::PersistentData);
    ASSERT_TRUE(FileHelper::RenameCollection("Editor", "Old", "New", false));
    // With the last argument false, the score is still found under the old name and nothing
    // appears under the new one.
    EXPECT_TRUE(ScoreManager::ObtainScore("a", "Editor", "Old", EDataPath::PersistentData).has_value());
    EXPECT_FALSE(ScoreManager::ObtainScore("a", "Editor", "New", EDataPath::PersistentData).has_value());
}

TEST_F(CollectionTest, RenamingOntoAnExistingCollectionIsRefused) {
    ASSERT_TRUE(FileHelper::CreateCollection("Editor", "One"));
    AddLevelFiles("Two", {"b"});
    ASSERT_TRUE(FileHelper::CreateCollection("Editor", "Two"));
    // Kept to show that the refused rename left the target's manifest as it was, not just that it
    // still exists.
    const std::string before = ReadFile(Manifest("Two"));
    EXPECT_FALSE(FileHelper::RenameCollection("Editor", "One", "Two", true));
    // Renaming a collection to its own name is refused too, since a collection of that name
    // already exists.
    EXPECT_FALSE(FileHelper::RenameCollection("Editor", "One", "One", true));
    EXPECT_TRUE(FileHelper::DoesCollectionExist("Editor", "One"));
    EXPECT_EQ(ReadFile(Manifest("Two")), before);
}

TEST_F(CollectionTest, RemovingDeletesManifestAndFolderButKeepsScores) {
    AddLevelFiles("Pack", {"a"});
    // A file of another kind in a subfolder: the removal has to be recursive and must not stop at
    // level files.
    WriteFile(Folder("Pack") + "sub/deep.bin", "x");
    ASSERT_TRUE(FileHelper::CreateCollection("Editor", "Pack"));
    ScoreManager::StoreScore(10, 1, "a", "Pack", "Editor", EDataPath::PersistentData);
    EXPECT_TRUE(FileHelper::RemoveCollection("Editor", "Pack"));
    EXPECT_FALSE(Exists(Manifest("Pack")));
    EXPECT_FALSE(Exists(Folder("Pack")));
    EXPECT_TRUE(ScoreManager::ObtainScore("a", "Editor", "Pack", EDataPath::PersistentData).has_value());
    // Removing a collection that is already gone counts as success, so the call can be repeated.
    EXPECT_TRUE(FileHelper::RemoveCollection("Editor", "Pack"));
}

TEST_F(CollectionTest, UnsafeCollectionNamesTouchNothing) {
    ASSERT_TRUE(FileHelper::CreateCollection("Editor", "Keep"));
    // Joined into a path, each of these would name something other than one entry of the category:
    // Levels/Editor/.. is Levels itself, for example. Each is tried as a collection name and, for
    // removing and listing, as a category too.
    for (const std::string bad : {"", ".", "..", "../Editor", "a/b", "a\\b"}) {
        EXPECT_FALSE(FileHelper::RemoveCollection("Editor", bad)) << bad;
        EXPECT_FALSE(FileHelper::RemoveCollection(bad, "Keep")) << bad;
        EXPECT_FALSE(FileHelper::CreateCollection("Editor", bad)) << bad;
        EXPECT_FALSE(FileHelper::RenameCollection("Editor", "Keep", bad, true)) << bad;
        EXPECT_FALSE(FileHelper::GetCollection(EDataPath::PersistentData, "Editor", bad).has_value()) << bad;
        EXPECT_FALSE(FileHelper::GetLevelCollections(EDataPath::PersistentData, bad).has_value()) << bad;
    }
    EXPECT_TRUE(FileHelper::DoesCollectionExist("Editor", "Keep"));
}

TEST_F(CollectionTest, ClearingTheTempFolderKeepsTheFolder) {
    WriteFile(Root() + "/Temp/download.temp", "x");
    // Clearing must take subfolders with their content, not only the files at the top.
    WriteFile(Root() + "/Temp/Collection/a.bytes", "y");
    FileHelper::ClearTempDirectory();
    EXPECT_TRUE(std::filesystem::is_directory(Root() + "/Temp"));
    EXPECT_TRUE(std::filesystem::is_empty(Root() + "/Temp"));
}

TEST_F(CollectionTest, PathsAreBuiltFromTheRootOfTheMoment) {
    EXPECT_EQ(FileHelper::TempFilePath(), Root() + "/Temp/download.temp");
    EXPECT_EQ(FileHelper::CollectionManifestPath("Editor", "Pack"), Manifest("Pack"));
    // Online appears twice because the data path and the category each add a folder, and here both
    // have the same name.
    EXPECT_EQ(FileHelper::ScoreFilePath(EDataPath::Online, "Online", "Pack", "a"),
              Root() + "/Scores/Online/Online/Pack/a.bytes");
    // Without a platform the root is empty. The path changes at once, so it is built on each call
    // and not remembered.
    FileHelper::SetPlatform(nullptr);
    EXPECT_EQ(FileHelper::TempDirectoryPath(), "/Temp");
}

// The desktop game and the simulator both name collections by category; an unknown category is the
// player's own, never the read-only resources.
TEST(CategoryDataPathTest, NamesWhereACategorysCollectionsLive) {
    // The comparison respects case: main is not Main and falls to the player's own storage like
    // other unknown names.
    const std::vector<std::pair<std::string, EDataPath>> cases = {
        {"Main", EDataPath::Resources},      {"Editor", EDataPath::PersistentData},
        {"Online", EDataPath::Online},       {"Simulation", EDataPath::PersistentData},
        {"main", EDataPath::PersistentData},
    };
    for (const auto& [category, expected] : cases)
        EXPECT_EQ(CategoryDataPath(category), expected) << category;
}

} // namespace
} // namespace brixelo::test
