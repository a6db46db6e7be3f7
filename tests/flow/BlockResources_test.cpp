/*
 * Exercises BlockResources with small hand-made rows instead of the game's catalogue. A test puts
 * together pictures, a kind and a template name per row, passes the rows to Create, and then asks
 * the static lookups about them. The lookups go by row index, by kind, or by kind and picture
 * number; a request that matches nothing gets None, -1, 0, null or false, depending on the lookup.
 */
#include "flow/BlockResources.h"
#include "flow/TileAtlas.h"
#include "platform/headless/HeadlessDriver.h"
#include "runtime/GameObject.h"
#include "runtime/Log.h"
#include "runtime/Runtime.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace brixelo {
namespace {

using Row = BlockResources::BlockTemplatesCache;

class BlockResourcesTest : public ::testing::Test {
protected:
    BlockResourcesTest() : driver(dir.Path()) {}

    // All pictures come from the one texture below. Tests keep the returned picture to compare it
    // with what a lookup gives back.
    BlockResources::Picture Cut(TileAtlas::Cell cell) { return TileAtlas::CutSprite(texture, cell); }

    // The static lookups answer from the component added here, so a test calls this before its
    // first lookup. The rows are moved into the component.
    void Create(std::vector<Row> rows) {
        driver.Runtime().CreateObject("Catalogue").AddComponent<BlockResources>(std::move(rows));
    }

    // Must stay above driver, which takes its path from here while it is constructed.
    test::TempDir dir;
    platform::HeadlessDriver driver;
    std::shared_ptr<rt::Texture> texture =
        std::make_shared<rt::Texture>("Tileset", TileAtlas::kWidth, TileAtlas::kHeight);
};

TEST_F(BlockResourcesTest, AnswersRowsInPickerOrder) {
    const auto sand = Cut(TileAtlas::Cell::Sand0);
    const auto wall = Cut(TileAtlas::Cell::WallPlain0);
    const auto wallBreakable = Cut(TileAtlas::Cell::WallDestroyable0);
    // A row's index is its position in this list: wall 0, sand 1, exit 2. The exit has no pictures
    // but still has a template name.
    Create({{{wall, wallBreakable}, BlockType::Wall, "Wall Block"},
            {{sand}, BlockType::Sand, "Sand Block"},
            {{}, BlockType::Exit, "Exit Block"}});

    EXPECT_EQ(BlockResources::GetTypeFromIndex(1), BlockType::Sand);
    EXPECT_EQ(BlockResources::GetTypeFromIndex(3), BlockType::None);
    EXPECT_EQ(BlockResources::GetIndexFromType(BlockType::Sand), 1);
    EXPECT_EQ(BlockResources::GetIndexFromType(BlockType::Spider), -1);
    EXPECT_EQ(BlockResources::GetVariantCount(0), 2);
    EXPECT_EQ(BlockResources::GetVariantCount(9), 0);

    // The picture number counts within one kind. Wall has pictures 0 and 1, so 2 is out of range;
    // for the exit 0 is already out of range, and the spider has no row at all. Each of these
    // gives null.
    EXPECT_EQ(BlockResources::GetSprite(BlockType::Sand, 0), sand);
    EXPECT_EQ(BlockResources::GetSprite(BlockType::Wall, 1), wallBreakable);
    EXPECT_EQ(BlockResources::GetSprite(BlockType::Exit, 0), nullptr);
    EXPECT_EQ(BlockResources::GetSprite(BlockType::Spider, 0), nullptr);
    EXPECT_EQ(BlockResources::GetSprite(BlockType::Wall, 2), nullptr);
    EXPECT_EQ(BlockResources::GetBlockSprites().at(BlockType::Wall).size(), 2U);

    std::string templateName;
    EXPECT_TRUE(BlockResources::GetTemplate(BlockType::Exit, templateName));
    EXPECT_EQ(templateName, "Exit Block");
    EXPECT_FALSE(BlockResources::GetTemplate(BlockType::Spider, templateName));
}

TEST_F(BlockResourcesTest, SecondRowOfAKindKeepsTheFirstTemplateAndAddsItsPictures) {
    std::vector<std::string> log;
    // Opened before Create, so that a message logged while the rows are taken in is caught too.
    rt::Log::SinkScope sink([&](rt::LogLevel, std::string_view text) { log.emplace_back(text); });
    const auto first = Cut(TileAtlas::Cell::Boulder0);
    const auto second = Cut(TileAtlas::Cell::BoulderMossy0);
    Create({{{first}, BlockType::Boulder, "First"}, {{second}, BlockType::Boulder, "Second"}});

    std::string templateName;
    ASSERT_TRUE(BlockResources::GetTemplate(BlockType::Boulder, templateName));
    EXPECT_EQ(templateName, "First");
    // A repeated kind is accepted but reported, with one message for the one extra row.
    EXPECT_EQ(log.size(), 1U);
    // The first row's only picture has number 0, so the second row's picture follows as number 1.
    EXPECT_EQ(BlockResources::GetSprite(BlockType::Boulder, 1), second);
}

TEST_F(BlockResourcesTest, RowWithoutTemplateIsOnlyAPickerEntry) {
    // The empty template name makes GetTemplate answer false, while the picture can still be found
    // by kind.
    Create({{{Cut(TileAtlas::Cell::PlayerBack)}, BlockType::Player, ""}});
    std::string templateName;
    EXPECT_FALSE(BlockResources::GetTemplate(BlockType::Player, templateName));
    EXPECT_NE(BlockResources::GetSprite(BlockType::Player, 0), nullptr);
}

} // namespace
} // namespace brixelo
