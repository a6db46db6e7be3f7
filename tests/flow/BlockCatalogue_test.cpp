/*
 * Checks the rows that BlockCatalogue::Install builds and hands to a BlockResources component on a
 * headless runtime. The fixture sets the catalogue up anew for each test, and the tests read it
 * back through the static functions of BlockResources or through its instance. They cover the
 * order of the rows, kinds that have no row, the templates behind the rows, and the draw order of
 * two objects created from those templates.
 */
#include "blocks/Exit.h"
#include "flow/BlockCatalogue.h"
#include "flow/TileAtlas.h"
#include "platform/headless/HeadlessDriver.h"
#include "runtime/GameObject.h"
#include "runtime/Graphics.h"
#include "runtime/Runtime.h"
#include "runtime/SpriteRenderer.h"
#include "support/TempDir.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace brixelo {
namespace {

class BlockCatalogueTest : public ::testing::Test {
protected:
    // Install has returned its rows before AddComponent is entered, so the component starts with
    // the complete table. The texture is given the atlas dimensions because the catalogue's
    // pictures are cut from it.
    BlockCatalogueTest() : driver(dir.Path()) {
        auto texture = std::make_shared<rt::Texture>("Tileset", TileAtlas::kWidth, TileAtlas::kHeight);
        driver.Runtime()
            .CreateObject("Catalogue")
            .AddComponent<BlockResources>(BlockCatalogue::Install(driver.Runtime(), texture));
    }

    // Members are built in declaration order, so dir must stay above driver, whose constructor
    // already needs the path. Destruction runs the other way round, and the directory outlives the
    // driver.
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
    // The list has 12 entries, so index 12 is the first one past the end and answers None.
    EXPECT_EQ(BlockResources::GetTypeFromIndex(static_cast<int>(expected.size())), BlockType::None);
    // Variants are asked for by row index, not by kind, so the kind is turned into its index
    // first; for the cannon that is 9.
    EXPECT_EQ(BlockResources::GetVariantCount(BlockResources::GetIndexFromType(BlockType::Cannon)), 3);
}

TEST_F(BlockCatalogueTest, ValuesWithoutAClassHaveNoRowExceptTheOldWall) {
    // These kinds are enum values without a row. The index lookup answers -1 for them and the
    // template lookup answers false.
    for (BlockType type :
         {BlockType::Twirler, BlockType::Key, BlockType::BoulderMossy, BlockType::CannonHorizontal,
          BlockType::CannonVertical, BlockType::TeleporterReciever, BlockType::BombBig}) {
        std::string templateName;
        EXPECT_EQ(BlockResources::GetIndexFromType(type), -1) << static_cast<int>(type);
        EXPECT_FALSE(BlockResources::GetTemplate(type, templateName)) << static_cast<int>(type);
    }
    std::string wall1;
    std::string wall;
    // Wall1 has its own row at index 11 but names the same template as Wall, so either kind leads
    // to the same block.
    ASSERT_TRUE(BlockResources::GetTemplate(BlockType::Wall1, wall1));
    ASSERT_TRUE(BlockResources::GetTemplate(BlockType::Wall, wall));
    EXPECT_EQ(wall1, wall);
}

TEST_F(BlockCatalogueTest, EveryTemplateIsRegistered) {
    const auto& rows = BlockResources::instance->templateCache;
    ASSERT_EQ(rows.size(), 12U);
    int named = 0;
    for (const auto& row : rows) {
        // An empty name cannot be looked up in the registry. Counting the other rows keeps this
        // skip from hiding a row that lost its name.
        if (row.templateName.empty()) continue;
        ++named;
        EXPECT_TRUE(driver.Runtime().GetTemplates().Has(row.templateName)) << row.templateName;
    }
    EXPECT_EQ(named, 11) << "every row but the player's, whom the loader places, has a template";
}

TEST_F(BlockCatalogueTest, ABoulderRestingOnTheExitCoversItsArrow) {
    rt::Runtime& runtime = driver.Runtime();
    std::string exitName;
    std::string boulderName;
    ASSERT_TRUE(BlockResources::GetTemplate(BlockType::Exit, exitName));
    ASSERT_TRUE(BlockResources::GetTemplate(BlockType::Boulder, boulderName));
    rt::GameObject* exitObject = runtime.Instantiate(exitName);
    rt::GameObject* boulder = runtime.Instantiate(boulderName);
    ASSERT_NE(exitObject, nullptr);
    ASSERT_NE(boulder, nullptr);
    boulder->SetPosition({0, 1, 0});
    driver.Step();
    // The exit opens after the boulder came to rest: its arrow is switched on last.
    auto* exit = exitObject->GetComponent<Exit>();
    exit->SetOpen(true);
    // The draw list is read after another step, so that it includes the arrow that was just
    // switched on.
    driver.Step();
    const std::vector<rt::Renderer*>& drawn = runtime.GetGraphics().DrawList();
    // Gives a renderer's place in the draw list, where a lower number means drawn earlier and so
    // underneath. One that is not in the list gets the list's size, so the arrow's presence is
    // asserted before its place is used.
    const auto at = [&](const rt::Renderer* renderer) {
        return std::ranges::find(drawn, renderer) - drawn.begin();
    };
    const auto boulderPictures = boulder->GetComponentsInChildren<rt::SpriteRenderer>();
    // With no pictures the loop at the end would compare nothing and still pass.
    ASSERT_FALSE(boulderPictures.empty());
    ASSERT_NE(std::ranges::find(drawn, exit->arrow), drawn.end());
    for (const rt::SpriteRenderer* picture : boulderPictures)
        EXPECT_LT(at(exit->arrow), at(picture)) << "the arrow is drawn first, under the boulder";
}

} // namespace
} // namespace brixelo
