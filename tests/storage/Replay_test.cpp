// Replay files: their text, the reader's refusals, moves handed out one at a time, and where the
// facade writes, finds and reads them.
#include "StorageTest.h"
#include "storage/Replay.h"

#include <ctime>
#include <gmock/gmock.h>

namespace brixelo::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The sample most tests share: right at 0, right at 0.5 and down at 1.3, going by the vectors
// GetDirection returns for codes 0 and 3. Each call builds a new object, so a test may change its
// copy.
Replay ThreeMoves() {
    return Replay({Direction(0), Direction(0), Direction(3)}, {0, 0.5F, 1.3F}, "Cave", "Main Quest", "Main",
                  EDataPath::Resources);
}

// Turns local wall-clock time into a time point. Replay names use local time, so building the
// input the same way keeps the expected names equal in any time zone.
std::chrono::system_clock::time_point LocalTime(int year, int month, int day, int hour, int minute,
                                                int second) {
    std::tm local{};
    // std::tm counts years from 1900 and months from 0, so March 2026 is stored as 126 and 2.
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // A negative value lets mktime work out whether daylight saving time applies on that date. A
    // fixed 0 could move summer times by an hour.
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

TEST(ReplayTest, FileTextIsCompactWithMovesAsObjectsAndKeysInOrder) {
    // Times are written in short float form: 1.3F gives 1.3 and not the digits of its double
    // value, 1.29999995..., and a whole number keeps its ".0".
    EXPECT_EQ(ThreeMoves().ToJson(),
              R"({"moves":[{"direction":0},{"direction":0},{"direction":3}],"times":[0.0,0.5,1.3],)"
              R"("level":"Cave","collection":"Main Quest","category":"Main","dataPath":0})");
}

TEST(ReplayTest, ReadsBackWhatItWrites) {
    const auto read = Replay::FromJson(ThreeMoves().ToJson());
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->moves, ThreeMoves().moves);
    // An exact float comparison, so the short text must still carry enough digits to restore the
    // same value.
    EXPECT_EQ(read->times, ThreeMoves().times);
    EXPECT_EQ(read->collection, "Main Quest");
    EXPECT_EQ(read->dataPath, EDataPath::Resources);
    // The playing position is not part of the file, so a replay that was read starts at its first
    // move.
    EXPECT_FALSE(read->Done());
    EXPECT_EQ(read->MoveTimeIndex(), 0);
}

// The text has its keys out of order, unknown keys at both levels, a whole number as a time, and
// no collection or category. None of that is a reason to refuse it.
TEST(ReplayTest, ReaderTakesKeysByNameAndKeepsDefaultsForMissingOnes) {
    const auto read = Replay::FromJson(
        R"({"dataPath":1,"extra":[1,2],"level":"Cave","times":[0],"moves":[{"direction":2,"x":1}]})");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->moves, std::vector<Direction>{Direction(2)});
    EXPECT_EQ(read->dataPath, EDataPath::PersistentData);
    EXPECT_EQ(read->category, "");
}

TEST(ReplayTest, ReaderRefusesWhatIsNotAReplay) {
    // Besides broken syntax and wrong types, the cases cover ranges and counts. 4294967296 is 2^32
    // and would turn into 0 if cut to 32 bits, 1e39 is above the largest float of about 3.4e38,
    // and moves and times must be equally long. The last three cases fail on their one value
    // alone, since a replay without moves is accepted.
    const char* cases[] = {
        "",
        "[]",
        R"({"moves":)",
        R"({"moves":{"direction":0},"times":[0]})",
        R"({"moves":[0],"times":[0]})",
        R"({"moves":[{"direction":"0"}],"times":[0]})",
        R"({"moves":[{"direction":4294967296}],"times":[0]})",
        R"({"moves":[{"direction":0}],"times":["0"]})",
        R"({"moves":[{"direction":0}],"times":[1e39]})",
        R"({"moves":[{"direction":0},{"direction":1}],"times":[0]})",
        R"({"moves":[{"direction":0}],"times":[0,1]})",
        R"({"dataPath":3})",
        R"({"dataPath":-1})",
        R"({"level":5})",
    };
    for (const char* text : cases)
        EXPECT_FALSE(Replay::FromJson(text).has_value()) << text;
}

TEST(ReplayTest, HandsOutAtMostOneMovePerCallOnceItsTimeHasCome) {
    // GetDirection advances the replay, so the calls below depend on their order and must share
    // this one object.
    Replay replay = ThreeMoves();
    EXPECT_EQ(replay.GetDirection(0), (rt::Vec2{1, 0}));
    EXPECT_EQ(replay.GetDirection(0.48F), (rt::Vec2{})) << "the second move is not due yet";
    // At 5 both remaining moves, due at 0.5 and 1.3, are overdue. One call still gives just the
    // move for 0.5, and the next call gives the one for 1.3.
    EXPECT_EQ(replay.GetDirection(5), (rt::Vec2{1, 0})) << "long past both: only the next one";
    EXPECT_FALSE(replay.Done());
    EXPECT_EQ(replay.GetDirection(5), (rt::Vec2{0, -1})) << "and the one after it";
    EXPECT_TRUE(replay.Done());
    EXPECT_EQ(replay.GetDirection(5), (rt::Vec2{}));
    // With three times the index stops at 2, the last valid position, even after further calls.
    // Done is what tells that the replay has ended.
    EXPECT_EQ(replay.MoveTimeIndex(), 2);
}

// Code 7 has no vector, so it yields the zero vector, which also means "nothing due". The position
// must still move on, or the replay would never reach Direction(1) or its end.
TEST(ReplayTest, UnknownDirectionIsHandedOutAsNoMoveAndPassed) {
    Replay replay({Direction(7), Direction(1)}, {0, 0}, "Cave", "", "Main", EDataPath::Resources);
    EXPECT_EQ(replay.GetDirection(0), (rt::Vec2{}));
    EXPECT_EQ(replay.GetDirection(0), (rt::Vec2{0, 1}));
    EXPECT_TRUE(replay.Done());
}

// Missing arrays count as empty ones of equal length, so the text is accepted. Asking for a move
// must then return zero and not read past the empty lists.
TEST(ReplayTest, ReplayWithoutMovesIsDoneAtOnce) {
    auto replay = Replay::FromJson(R"({"level":"Cave"})");
    ASSERT_TRUE(replay.has_value());
    EXPECT_TRUE(replay->Done());
    EXPECT_EQ(replay->GetDirection(100), (rt::Vec2{}));
}

// GoogleTest wants one fixture class per suite, so the tests that need folders get their own suite
// name beside the plain ReplayTest cases.
class ReplayFileTest : public StorageTest {};

TEST_F(ReplayFileTest, SavedUnderCategoryAndLevelNamedByTheLocalTime) {
    const std::string path = FileHelper::SaveReplay(ThreeMoves(), LocalTime(2026, 3, 4, 15, 6, 7));
    EXPECT_EQ(path, Root() + "/Replays/Main/Cave/Cave_2026-03-04-150607.bytes");
    EXPECT_EQ(ReadFile(path), ThreeMoves().ToJson());
}

TEST_F(ReplayFileTest, TwoSavesInOneSecondLeaveOneFileWithTheSecondPlay) {
    const auto when = LocalTime(2026, 12, 24, 9, 0, 0);
    Replay second = ThreeMoves();
    // The two replays differ only in the last move, which is how the final check tells which save
    // survived.
    second.moves.back() = Direction(1);
    FileHelper::SaveReplay(ThreeMoves(), when);
    // File names go down to the second. 900 ms after 09:00:00 is still the same second, so this
    // save gets the same name and replaces the first.
    FileHelper::SaveReplay(second, when + std::chrono::milliseconds(900));
    const auto paths = FileHelper::GetReplayPaths(EDataPath::PersistentData, "Main");
    ASSERT_TRUE(paths.has_value());
    ASSERT_EQ(paths->size(), 1U);
    EXPECT_EQ(FileHelper::LoadReplay(EDataPath::PersistentData, paths->front())->moves, second.moves);
}

TEST_F(ReplayFileTest, NamesThatWouldLeaveTheReplayFolderAreNotWritten) {
    Replay replay = ThreeMoves();
    // With this level the path would climb out of its folder. SaveReplay answers with an empty
    // path, and not even the Replays folder is created.
    replay.level = "../Cave";
    EXPECT_EQ(FileHelper::SaveReplay(replay), "");
    EXPECT_FALSE(Exists(Root() + "/Replays"));
}

TEST_F(ReplayFileTest, StoredReplaysAreListedOneFolderDeep) {
    // No value means that there is no replay folder yet. That differs from an empty list, which
    // the Online query at the end returns.
    EXPECT_FALSE(FileHelper::GetReplayPaths(EDataPath::PersistentData, "Main").has_value())
        << "no replay folder yet";
    FileHelper::SaveReplay(ThreeMoves(), LocalTime(2026, 1, 2, 3, 4, 5));
    Replay other = ThreeMoves();
    other.level = "Big_Cave";
    FileHelper::SaveReplay(other, LocalTime(2026, 1, 2, 3, 4, 5));
    // Lies directly in the category folder and not in a level folder, so the listing must pass
    // over it.
    WriteFile(Root() + "/Replays/Main/stray.bytes", "{}");
    EXPECT_THAT(*FileHelper::GetReplayPaths(EDataPath::PersistentData, "Main"),
                ElementsAre(Root() + "/Replays/Main/Big_Cave/Big_Cave_2026-01-02-030405.bytes",
                            Root() + "/Replays/Main/Cave/Cave_2026-01-02-030405.bytes"));
    EXPECT_THAT(*FileHelper::GetReplayPaths(EDataPath::Online, "Main"), ::testing::IsEmpty());
}

TEST_F(ReplayFileTest, BuiltInReplaysAreFoundUnderTheirWholeLevelName) {
    // The level name itself contains an underscore. Cutting the file name at the first one would
    // give "Big" and look in a folder that does not exist.
    WriteFile(Resources() + "/Replays/Main/Big_Cave/Big_Cave_2026-01-02-030405.bytes", ThreeMoves().ToJson());
    WriteFile(Resources() + "/Replays/Main/Cave/Cave_2025-11-30-235959.bytes", ThreeMoves().ToJson());
    const auto paths = FileHelper::GetReplayPaths(EDataPath::Resources, "Main");
    ASSERT_TRUE(paths.has_value());
    // Built-in paths are relative to the resources folder and have no extension, unlike the full
    // file paths of stored replays. LoadReplay takes them in just this form.
    EXPECT_THAT(*paths, ElementsAre("Replays/Main/Big_Cave/Big_Cave_2026-01-02-030405",
                                    "Replays/Main/Cave/Cave_2025-11-30-235959"));
    for (const auto& path : *paths)
        EXPECT_TRUE(FileHelper::LoadReplay(EDataPath::Resources, path).has_value()) << path;
    // For built-in replays a category without any gives an empty list, not a missing value.
    EXPECT_THAT(*FileHelper::GetReplayPaths(EDataPath::Resources, "Editor"), ::testing::IsEmpty());
}

TEST_F(ReplayFileTest, NothingToReadIsLoggedWithItsDataPathAndPath) {
    // An empty file is treated like a missing one: it gets the "No data found" line and not a
    // parse error.
    WriteFile(Root() + "/empty.bytes", "");
    EXPECT_FALSE(FileHelper::LoadReplay(EDataPath::PersistentData, Root() + "/empty.bytes").has_value());
    EXPECT_FALSE(FileHelper::LoadReplay(EDataPath::Resources, "Replays/Main/Gone/Gone_1").has_value());
    EXPECT_FALSE(FileHelper::LoadReplay(EDataPath::Online, "anything").has_value());
    // One line per failed load, in call order. The Online kind finds nothing whatever path it is
    // given.
    EXPECT_THAT(logLines, ElementsAre("No data found for replay PersistentData " + Root() + "/empty.bytes",
                                      "No data found for replay Resources Replays/Main/Gone/Gone_1",
                                      "No data found for replay Online anything"));
}

TEST_F(ReplayFileTest, DamagedFileIsRefusedWithItsPathAndKept) {
    const std::string path = Root() + "/Replays/Main/Cave/Cave_1.bytes";
    // The text breaks off inside the times list, as a file cut short while being written might.
    // The log must name the file, and the file must stay on disk.
    WriteFile(path, R"({"moves":[{"direction":0}],"times":[)");
    EXPECT_FALSE(FileHelper::LoadReplay(EDataPath::PersistentData, path).has_value());
    EXPECT_THAT(logLines, ElementsAre(HasSubstr(path)));
    EXPECT_TRUE(Exists(path));
}

} // namespace
} // namespace brixelo::test
