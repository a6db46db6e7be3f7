// Level sources: a map reads into the cells and settings it draws, a level's source reads back into the
// same level, and a source that cannot be read names the line at fault.
#include "storage/LevelSource.h"

#include <gtest/gtest.h>

namespace brixelo {
namespace {

// Checks the text form of a level in both directions. Parse reads "key: value" settings until the
// "map:" line and then takes each character of the rows below as one cell, while Format writes a
// level as such text. Both return an optional and explain a refusal through the error string,
// whose exact wording is tested. The round trip feeds Format's output to Parse, so the two have to
// agree on characters, variants and origin.
TEST(LevelSourceTest, ReadsTheMapFromItsOriginDownwardsAndTheSettings) {
    std::string error;
    const auto level = LevelSource::Parse("name: Ridge\nauthor: Brixelo\ndiamonds: 2\nmid: 100\nmax: 200\n"
                                          "origin: -1 5\nmap:\n#P*\n.Ot\n",
                                          error);
    ASSERT_TRUE(level.has_value()) << error;
    EXPECT_EQ(level->name, "Ridge");
    EXPECT_EQ(level->author, "Brixelo");
    EXPECT_EQ(level->diamondCount, 2);
    EXPECT_EQ(level->midScore, 100);
    EXPECT_EQ(level->maxScore, 200);
    const Level::Data data = level->ToData();
    // Rows from the top, each from the left; '.' leaves the cell empty.
    EXPECT_EQ(*data.x, (std::vector<int32_t>{-1, 0, 1, 0, 1}));
    // The origin -1 5 is the place of the first character, and y falls by one with each row. In
    // the second row '.' is skipped at x -1, so 'O' lands on 0 4 and 't' on 1 4.
    EXPECT_EQ(*data.y, (std::vector<int32_t>{5, 5, 5, 4, 4}));
    // In reading order '#' is 1, 'P' 6, '*' 4, 'O' 3 and 't' 16. These are the numbers level files
    // store, so they are spelled out here rather than taken from the enum.
    EXPECT_EQ(*data.type, (std::vector<int32_t>{1, 6, 4, 3, 16}));
    EXPECT_EQ(*data.variant, (std::vector<int32_t>{0, 0, 0, 0, 1}));
}

TEST(LevelSourceTest, ALevelsSourceReadsBackAsTheSameLevel) {
    Level level;
    level.name = "Every Block";
    level.author = "Brixelo";
    level.diamondCount = 3;
    level.midScore = 1000;
    level.maxScore = 2000;
    // One block type may appear with several variants, and each pair needs a map character of its
    // own; two pairs sharing one would come back as the same block.
    const std::pair<BlockType, int> kinds[] = {
        {BlockType::Wall, 0},       {BlockType::Wall, 1},      {BlockType::Wall1, 0},
        {BlockType::Sand, 0},       {BlockType::Boulder, 0},   {BlockType::Boulder, 1},
        {BlockType::Pickup, 0},     {BlockType::Pickup, 1},    {BlockType::Exit, 0},
        {BlockType::Player, 0},     {BlockType::Spider, 0},    {BlockType::Spider, 1},
        {BlockType::Bomb, 0},       {BlockType::Bomb, 1},      {BlockType::Lock, 0},
        {BlockType::Cannon, 0},     {BlockType::Cannon, 1},    {BlockType::Cannon, 2},
        {BlockType::Teleporter, 0}, {BlockType::Teleporter, 1}};
    // Spread over two rows with gaps between, so the map has empty cells too.
    int x = -3;
    for (const auto& [type, variant] : kinds) {
        level.SetBlock(x, x % 2 == 0 ? 2 : -1, type, variant);
        x += 2;
    }
    std::string error;
    const auto source = LevelSource::Format(level, error);
    ASSERT_TRUE(source.has_value()) << error;
    // Positions are compared below as well as blocks, so the source has to carry the origin: the
    // first cell lies at x -3, not at 0.
    const auto read = LevelSource::Parse(*source, error);
    ASSERT_TRUE(read.has_value()) << error;
    for (const auto& [position, block] : level.blocks)
        EXPECT_EQ(*read->blocks.Find(position), block) << position.x << " " << position.y;
    // The loop proves only that no original cell is lost or changed; equal sizes rule out
    // additional ones.
    EXPECT_EQ(read->blocks.size(), level.blocks.size());
    EXPECT_EQ(read->name, level.name);
    EXPECT_EQ(read->diamondCount, level.diamondCount);
    EXPECT_EQ(read->maxScore, level.maxScore);
}

TEST(LevelSourceTest, NamesWhatIsWrong) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Lines and columns count from 1, and the settings count as lines too: in the first case 'x'
    // is the second character of the fourth line. A map row before "map:" is taken for a setting
    // and reported as a malformed one. Without any "map:" there is no line to name.
    const Case cases[] = {
        {"name: A\nmap:\n#P\n#x\n", "line 4, column 2: no block is drawn as 'x'"},
        {"name: A\ndiamonds: many\nmap:\n", "line 2: diamonds needs a whole number of 0 or more"},
        {"mid: -4\nmap:\n", "line 1: mid needs a whole number of 0 or more"},
        {"colour: red\nmap:\n", "line 1: unknown setting \"colour\""},
        {"origin: 3\nmap:\n", "line 1: origin needs two whole numbers"},
        {"name A\nmap:\n", "line 1: a setting is \"key: value\""},
        {"name: A\n#P#\n", "line 2: a setting is \"key: value\""},
        {"name: A\n", "no \"map:\" line"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(LevelSource::Parse(c.text, error).has_value()) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(LevelSourceTest, ACellNoCharacterStandsForIsRefused) {
    Level level;
    level.SetBlock(0, 0, BlockType::Twirler, 0);
    std::string error;
    // Format gives up on the whole level instead of leaving the cell out, which would lose a block
    // silently. Its message names the cell's coordinates, as there is no source line to point to.
    EXPECT_FALSE(LevelSource::Format(level, error).has_value());
    EXPECT_EQ(error, "the cell 0 0 holds type 9 variant 0, which no map character stands for");
}

} // namespace
} // namespace brixelo
