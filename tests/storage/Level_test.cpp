// The level model: building from a record, the slot order of its cells and the record it writes.
#include "BuildInfo.h"
#include "runtime/Log.h"
#include "storage/Level.h"

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace brixelo {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The numbers level records store.
constexpr auto kSand = static_cast<int32_t>(BlockType::Sand);
constexpr auto kBoulder = static_cast<int32_t>(BlockType::Boulder);
constexpr auto kWall1 = static_cast<int32_t>(BlockType::Wall1);

// A plain copy of one map entry that ElementsAre can compare. The type is kept as a number so that
// values outside BlockType, such as 42, can be expected as well.
struct Cell {
    int x;
    int y;
    int32_t type;
    int32_t variant;
    bool operator==(const Cell&) const = default;
};

// Keeps the order in which the blocks are walked, because that slot order is part of what the
// tests check and is also the order of the written arrays.
std::vector<Cell> CellsOf(const Level& level) {
    std::vector<Cell> cells;
    for (const auto& [position, block] : level.blocks)
        cells.push_back({static_cast<int>(position.x), static_cast<int>(position.y),
                         static_cast<int32_t>(block.type), block.variant});
    return cells;
}

// A variant of nullopt means the record has no such array, while an empty vector means an array
// that is there but too short. HasValidCells treats the two differently.
Level::Data Record(std::vector<int32_t> x, std::vector<int32_t> y, std::vector<int32_t> type,
                   std::optional<std::vector<int32_t>> variant) {
    Level::Data data;
    data.x = std::move(x);
    data.y = std::move(y);
    data.type = std::move(type);
    data.variant = std::move(variant);
    return data;
}

// Gathers the log lines of each test, since building a level reports duplicates and unusable cells
// only there.
class LevelTest : public ::testing::Test {
protected:
    std::vector<std::string> logLines;
    // The sink writes into logLines, so it has to be declared after it: members are destroyed in
    // reverse order, and the scope then ends while the vector still exists. The text arrives as a
    // view and is copied into a string of its own.
    rt::Log::SinkScope sink{[this](rt::LogLevel, std::string_view text) { logLines.emplace_back(text); }};
};

TEST_F(LevelTest, FirstEntryAtAPositionWinsAndTheDuplicateIsLogged) {
    // Both entries lie at 2 3. The Sand entry came first and stays with variant 0; the Boulder and
    // its variant 1 are dropped together.
    const Level level(Record({2, 2}, {3, 3}, {kSand, kBoulder}, std::vector<int32_t>{0, 1}));
    EXPECT_THAT(CellsOf(level), ElementsAre(Cell{2, 3, kSand, 0}));
    EXPECT_THAT(logLines, ElementsAre("Duplicate Key Found x:2 y:3 "));
    EXPECT_FALSE(level.isDirty);
}

TEST_F(LevelTest, Wall1EntryOverwritesTheCellWithVariantZeroAndMakesTheLevelDirty) {
    // Wall1 is the exception to the rule that the first entry wins: it replaces the Sand, its
    // stored variant 5 becomes 0, and no duplicate is logged. The level then differs from its
    // record, hence the dirty mark.
    const Level level(Record({2, 2}, {3, 3}, {kSand, kWall1}, std::vector<int32_t>{0, 5}));
    EXPECT_THAT(CellsOf(level), ElementsAre(Cell{2, 3, kWall1, 0}));
    EXPECT_THAT(logLines, IsEmpty());
    EXPECT_TRUE(level.isDirty);
}

TEST_F(LevelTest, RecordWithoutVariantsGivesVariantZeroAndKeepsUnknownTypes) {
    const Level level(Record({0, 1}, {0, 0}, {kBoulder, 42}, std::nullopt));
    EXPECT_THAT(CellsOf(level), ElementsAre(Cell{0, 0, kBoulder, 0}, Cell{1, 0, 42, 0}));
}

TEST_F(LevelTest, RecordDropsCellsWhoseCoordinatesCannotBePlacedExactly) {
    // The limit is 16777216, or 2^24, inclusive: beyond it single precision can't hold every whole
    // number. Entries 0 and 2 stay and entries 1, 3 and 4 go, each from all four arrays at once,
    // so the remaining types 2 and 4 and variants 0 and 2 still match their coordinates.
    const auto data = Level::Data::FromJson(R"({"x":[1,2147483647,16777216,-16777217,3],)"
                                            R"("y":[0,0,-16777216,0,-2147483648],"type":[2,3,4,5,6],)"
                                            R"("variant":[0,1,2,3,4]})");
    ASSERT_TRUE(data.has_value());
    EXPECT_THAT(*data->x, ElementsAre(1, 16777216));
    EXPECT_THAT(*data->y, ElementsAre(0, -16777216));
    EXPECT_THAT(*data->type, ElementsAre(2, 4));
    EXPECT_THAT(*data->variant, ElementsAre(0, 2));
    // The drops are logged while the text is read, before a Level is built from the record.
    EXPECT_THAT(logLines, ElementsAre("Cell out of range dropped x:2147483647 y:0",
                                      "Cell out of range dropped x:-16777217 y:0",
                                      "Cell out of range dropped x:3 y:-2147483648"));
    const Level level(*data);
    EXPECT_THAT(CellsOf(level), ElementsAre(Cell{1, 0, 2, 0}, Cell{16777216, -16777216, 4, 2}));
    EXPECT_EQ(*level.ToData().x, *data->x);
}

TEST_F(LevelTest, RecordWithoutCellArraysKeepsItsHeaderAndWarns) {
    Level::Data data;
    // The x array is left out, so no cell can be placed; the header fields are taken over all the
    // same.
    data.y = std::vector<int32_t>{1};
    data.type = std::vector<int32_t>{kSand};
    data.diamondcount = 4;
    data.name = "Cave";
    const Level level(data);
    EXPECT_TRUE(level.blocks.empty());
    EXPECT_EQ(level.diamondCount, 4);
    EXPECT_EQ(level.name, "Cave");
    ASSERT_TRUE(level.D().has_value());
    EXPECT_THAT(logLines, ElementsAre("Corrupted level"));
}

TEST_F(LevelTest, NewCellTakesTheMostRecentlyFreedSlot) {
    Level level;
    level.SetBlock(0, 0, BlockType::Sand, 0); // a
    level.SetBlock(1, 0, BlockType::Sand, 0); // b
    level.SetBlock(2, 0, BlockType::Sand, 0); // c
    level.RemoveBlock(1, 0);
    level.SetBlock(3, 0, BlockType::Sand, 0); // d
    // The slots held 0, 1, 2. Removing 1 frees the middle one, and the cell at x 3 moves in there
    // instead of going to the end.
    EXPECT_THAT(level.ToData().x.value(), ElementsAre(0, 3, 2));
}

TEST_F(LevelTest, FreedSlotsAreReusedLastFreedFirst) {
    Level level;
    for (int x = 0; x < 4; ++x)
        level.SetBlock(x, 0, BlockType::Sand, 0);
    level.RemoveBlock(1, 0);
    level.RemoveBlock(2, 0);
    level.SetBlock(10, 0, BlockType::Sand, 0); // takes 2's slot
    level.SetBlock(11, 0, BlockType::Sand, 0); // takes 1's slot
    level.SetBlock(12, 0, BlockType::Sand, 0); // a new slot at the end
    // Slots 1 and 2 are freed in that order. So 10 goes to slot 2, 11 to slot 1, and 12 finds none
    // free and becomes the fifth entry.
    EXPECT_THAT(level.ToData().x.value(), ElementsAre(0, 11, 10, 3, 12));
}

TEST_F(LevelTest, ChangingACellKeepsItsSlotAndNoneRemovesIt) {
    Level level;
    level.SetBlock(0, 0, BlockType::Sand, 0);
    level.SetBlock(1, 0, BlockType::Sand, 0);
    // Setting an occupied cell replaces its type and variant in place; removing and adding it
    // again would happen to give the same order only because the freed slot is reused.
    level.SetBlock(0, 0, BlockType::Boulder, 1);
    EXPECT_THAT(CellsOf(level), ElementsAre(Cell{0, 0, kBoulder, 1}, Cell{1, 0, kSand, 0}));
    level.SetBlock(0, 0, BlockType::None, 0);
    EXPECT_THAT(CellsOf(level), ElementsAre(Cell{1, 0, kSand, 0}));
}

TEST_F(LevelTest, NoneOnAnEmptyCellChangesNothingButMarksDirty) {
    Level level;
    EXPECT_FALSE(level.isDirty);
    // The dirty mark follows from the call itself, not from whether a cell actually changed.
    level.SetBlock(4, 4, BlockType::None, 0);
    EXPECT_TRUE(level.blocks.empty());
    EXPECT_TRUE(level.isDirty);
}

TEST_F(LevelTest, RecordIsWrittenCompactWithKeysInDeclarationOrder) {
    Level level;
    level.SetBlock(-3, 41, BlockType::Boulder, 1);
    level.SetBlock(5, -2, BlockType::Sand, 0);
    level.diamondCount = 2;
    level.midScore = -100;
    level.maxScore = 900;
    level.name = "Drop \"Zone\"";
    level.author = "Anna";
    // The doubled braces are fmt's way of writing a single one. The version comes from the build,
    // so the expectation holds from one release to the next.
    EXPECT_EQ(level.ToData().ToJson(),
              fmt::format(R"({{"x":[-3,5],"y":[41,-2],"type":[3,2],"variant":[1,0],"diamondcount":2,)"
                          R"("midScore":-100,"maxScore":900,"name":"Drop \"Zone\"","author":"Anna",)"
                          R"("appversion":"{}"}})",
                          build::kVersion));
}

TEST_F(LevelTest, RecordReadsKeysByNameAndLeavesMissingOnesAtDefaults) {
    const auto data =
        Level::Data::FromJson(R"({"author":"Bo","extra":{"a":1},"type":[2],"y":[1],"x":[7],"maxScore":5})");
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->author, "Bo");
    EXPECT_EQ(data->maxScore, 5);
    EXPECT_EQ(data->diamondcount, 0);
    EXPECT_EQ(data->name, "");
    // A missing variant array stays absent instead of turning into an empty one, which the check
    // below would refuse.
    EXPECT_FALSE(data->variant.has_value());
    EXPECT_TRUE(data->HasValidCells());
}

TEST_F(LevelTest, RecordThatIsNotALevelObjectDoesNotParse) {
    // Numbers must be whole and fit 32 bits: 1.5 is refused, as is 4294967296, or 2^32, which
    // would wrap to 0 if it were simply narrowed. A boolean isn't accepted as a number either.
    for (const char* text : {"", "not json", "[1,2]", R"({"x":"a"})", R"({"x":[1.5]})", R"({"name":5})",
                             R"({"x":[4294967296]})", R"({"diamondcount":true})"})
        EXPECT_FALSE(Level::Data::FromJson(text).has_value()) << text;
}

TEST_F(LevelTest, CellsCanBeWalkedOnlyWhenTheArraysAgree) {
    EXPECT_TRUE(Record({1}, {1}, {1}, std::nullopt).HasValidCells());
    EXPECT_TRUE(Record({1}, {1}, {1}, std::vector<int32_t>{0}).HasValidCells());
    EXPECT_FALSE(Record({1, 2}, {1}, {1}, std::nullopt).HasValidCells());
    EXPECT_FALSE(Record({1}, {1}, {1}, std::vector<int32_t>{}).HasValidCells());
    Level::Data withoutType = Record({1}, {1}, {}, std::nullopt);
    // Record fills in all three arrays, so the type has to be reset to be truly absent and not
    // merely empty.
    withoutType.type.reset();
    EXPECT_FALSE(withoutType.HasValidCells());
}

} // namespace
} // namespace brixelo
