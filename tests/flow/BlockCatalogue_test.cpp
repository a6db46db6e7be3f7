#include "flow/BlockCatalogue.h"
#include "flow/TileAtlas.h"
#include "platform/headless/HeadlessDriver.h"
#include "runtime/GameObject.h"
#include "runtime/Runtime.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace brixelo {
namespace {

class BlockCatalogueTest : public ::testing::Test {
protected:
    BlockCatalogueTest() : driver(dir.Path()) {
        auto texture = std::make_shared<rt::Texture>("Tileset", TileAtlas::kWidth, TileAtlas::kHeight);
        driver.Runtime()
            .CreateObject("Catalogue")
            .AddComponent<BlockResources>(BlockCatalogue::Install(driver.Runtime(), texture));
    }

    test::TempDir dir;
    platform::HeadlessDriver driver;
};

TEST_F(BlockCatalogueTest, RowsInPickerOrder) {
    const std::vector<BlockType> expected = {BlockType::Wall,   BlockType::Sand,       BlockType::Boulder,
                                             BlockType::Pickup, BlockType::Exit,       BlockType::Player,
                                             BlockType::Spider, BlockType::Bomb,       BlockType::Lock,
                                             BlockType::Cannon, BlockType::Teleporter, BlockType::Wall1};
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(BlockResources::GetTypeFromIndex(static_cast<int>(i)), expected[i]) << i;
    EXPECT_EQ(BlockResources::GetTypeFromIndex(static_cast<int>(expected.size())), BlockType::None);
    EXPECT_EQ(BlockResources::GetVariantCount(BlockResources::GetIndexFromType(BlockType::Cannon)), 3);
}

TEST_F(BlockCatalogueTest, ValuesWithoutAClassHaveNoRowExceptTheOldWall) {
    for (BlockType type :
         {BlockType::Twirler, BlockType::Key, BlockType::BoulderMossy, BlockType::CannonHorizontal,
          BlockType::CannonVertical, BlockType::TeleporterReciever, BlockType::BombBig}) {
        std::string templateName;
        EXPECT_EQ(BlockResources::GetIndexFromType(type), -1) << static_cast<int>(type);
        EXPECT_FALSE(BlockResources::GetTemplate(type, templateName)) << static_cast<int>(type);
    }
    std::string wall1;
    std::string wall;
    ASSERT_TRUE(BlockResources::GetTemplate(BlockType::Wall1, wall1));
    ASSERT_TRUE(BlockResources::GetTemplate(BlockType::Wall, wall));
    EXPECT_EQ(wall1, wall);
}

TEST_F(BlockCatalogueTest, EveryTemplateIsRegistered) {
    for (const auto& row : BlockResources::instance->templateCache) {
        if (!row.templateName.empty()) {
            EXPECT_TRUE(driver.Runtime().GetTemplates().Has(row.templateName));
        }
    }
}

} // namespace
} // namespace brixelo
