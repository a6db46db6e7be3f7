// Score records: when a win replaces the stored best score, and where the record is kept.
#include "StorageTest.h"
#include "storage/ScoreManager.h"

#include <gmock/gmock.h>

namespace brixelo::test {
namespace {

using ::testing::ElementsAre;
using StoreResult = ScoreManager::StoreResult;

// Store and Obtain fix the level, so the tests vary only score and stars. StoreScore takes the
// collection before the category and ObtainScore the category before the collection; all are
// strings, so swapped arguments would still compile.
class ScoreTest : public StorageTest {
protected:
    // Folder order is storage kind, category, collection, then the level as file name.
    std::string ScoreFile() const { return Root() + "/Scores/Resources/Main/Main Quest/Cave.bytes"; }
    static StoreResult Store(int score, int stars) {
        return ScoreManager::StoreScore(score, stars, "Cave", "Main Quest", "Main", EDataPath::Resources);
    }
    static std::optional<ScoreManager::ScoreData> Obtain() {
        return ScoreManager::ObtainScore("Cave", "Main", "Main Quest", EDataPath::Resources);
    }
};

TEST_F(ScoreTest, BetterOrEqualScoresReplaceTheRecordLowerOnesAreRefused) {
    EXPECT_EQ(Store(12000, 3), StoreResult::New);
    EXPECT_EQ(ReadFile(ScoreFile()),
              R"({"score":12000,"stars":3,"level":"Cave","category":"Main","dataPath":0})");
    EXPECT_EQ(Store(11000, 2), StoreResult::Lower);
    EXPECT_EQ(Obtain()->stars, 3);
    // An equal score counts as a record and replaces everything, so the stars drop from 3 to 2
    // although the score stays at 12000.
    EXPECT_EQ(Store(12000, 2), StoreResult::Record);
    EXPECT_EQ(Obtain()->stars, 2);
}

TEST_F(ScoreTest, NegativeScoresCompareAsSignedNumbers) {
    // The first win is stored even below zero, so a missing record must not be treated as a best
    // score of 0.
    EXPECT_EQ(Store(-500, 1), StoreResult::New);
    // -300 beats -500. A comparison by size without the sign would refuse it.
    EXPECT_EQ(Store(-300, 1), StoreResult::Record);
    EXPECT_EQ(Store(-500, 1), StoreResult::Lower);
    EXPECT_EQ(Obtain()->score, -300);
}

TEST_F(ScoreTest, LevelNeverWonHasNoRecordButGetsItsScoreFolder) {
    EXPECT_FALSE(Obtain().has_value());
    // Looking up a score has a side effect: the folder for the level's collection exists
    // afterwards.
    EXPECT_TRUE(std::filesystem::is_directory(Root() + "/Scores/Resources/Main/Main Quest"));
}

TEST_F(ScoreTest, StorageKindsKeepSeparateRecords) {
    ScoreManager::StoreScore(100, 1, "Cave", "Pack", "Editor", EDataPath::PersistentData);
    // Same level, category and collection, but another storage kind, so the record stored above
    // must not be found.
    EXPECT_FALSE(ScoreManager::ObtainScore("Cave", "Editor", "Pack", EDataPath::Online).has_value());
    const auto own = ScoreManager::ObtainScore("Cave", "Editor", "Pack", EDataPath::PersistentData);
    ASSERT_TRUE(own.has_value());
    EXPECT_EQ(own->dataPath, 1);
    EXPECT_TRUE(Exists(Root() + "/Scores/PersistentData/Editor/Pack/Cave.bytes"));
}

TEST_F(ScoreTest, UnreadableScoreFileCountsAsNoRecordUntilTheNextWin) {
    WriteFile(ScoreFile(), "{\"score\":");
    EXPECT_FALSE(Obtain().has_value());
    EXPECT_THAT(logLines, ElementsAre("File could not be read, using none: " + ScoreFile()));
    // Reading leaves the damaged file as it was. Only the next Store replaces it, and its result
    // is New because there is no readable score to compare with.
    EXPECT_EQ(ReadFile(ScoreFile()), "{\"score\":");
    EXPECT_EQ(Store(-20, 1), StoreResult::New);
    EXPECT_EQ(Obtain()->score, -20);
}

TEST_F(ScoreTest, RecordReadsKeysByName) {
    const auto data = ScoreManager::ScoreData::FromJson(R"({"dataPath":2,"score":-7,"other":null})");
    ASSERT_TRUE(data.has_value());
    // Keys missing from the text keep their defaults, 0 stars and empty names, and the unknown key
    // is ignored.
    EXPECT_EQ(*data, (ScoreManager::ScoreData{-7, 0, "", "", 2}));
}

} // namespace
} // namespace brixelo::test
