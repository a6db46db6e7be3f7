/*
 * Checks what FlowServices::Start sets up on a headless runtime: the saved tile set, the active
 * collection, the block rows cut from the shared texture, and the removal of leftover temporary
 * files. Files that start-up should find are written first, then Start runs, and the results are
 * read from Main, BlockResources and the runtime's graphics.
 */
#include "flow/BlockResources.h"
#include "flow/FlowServices.h"
#include "flow/Main.h"
#include "flow/TileAtlas.h"
#include "platform/headless/HeadlessDriver.h"
#include "runtime/FileSystem.h"
#include "runtime/Runtime.h"
#include "storage/Config.h"
#include "storage/FileHelper.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace brixelo {
namespace {

class FlowServicesTest : public ::testing::Test {
protected:
    FlowServicesTest() : driver(dir.Path()) { FileHelper::SetPlatform(&driver.Services()); }
    // FileHelper keeps the platform in static state. This body runs before the members are
    // destroyed, so the pointer is cleared while the driver still exists and does not leak into
    // the next test.
    ~FlowServicesTest() override { FileHelper::SetPlatform(nullptr); }

    test::TempDir dir;
    platform::HeadlessDriver driver;
};

TEST_F(FlowServicesTest, TheSavedTileSetIsAppliedThroughTheTileSetServiceAtStartUp) {
    Config::Data saved;
    saved.tilesetIndex = 1;
    saved.tilesetHD = true;
    saved.activeCollection = {EDataPath::Resources, "Main", " ", ""};
    // The configuration has to be on disk before Start, which reads it.
    ASSERT_TRUE(rt::fs::WriteAtomic(FileHelper::GetPersistentDataPath() + "/config.bytes", saved.ToJson()));

    FlowServices::Start(driver.Runtime(), {});
    driver.Step();

    ASSERT_NE(Main::instance.Get(), nullptr);
    EXPECT_EQ(Main::instance->currentTileset, 1);
    EXPECT_TRUE(Main::instance->currentTilesetHD);
    EXPECT_EQ(Main::GetTextAsset(), FlowServices::kHdFont);
    const auto texture = driver.Runtime().GetGraphics().FindTexture(FlowServices::kTilesetTexture);
    ASSERT_NE(texture, nullptr);
    // The chosen tile set shows up as pixels in the texture registered under kTilesetTexture:
    // index 1 with the HD flag must give the texHD image of tile set 1.
    EXPECT_EQ(texture->Pixels(), Main::instance->tileSets[1].texHD->Pixels());
    // A folder name of white space counts as none.
    EXPECT_EQ(Main::GetActiveCollection().folderName, "Main Quest");
    EXPECT_EQ(BlockResources::GetTypeFromIndex(0), BlockType::Wall);
}

TEST_F(FlowServicesTest, StartUpRemovesTheTemporaryFilesOfInterruptedWrites) {
    const std::string leftOver = FileHelper::GetPersistentDataPath() + "/config.bytes.tmp12345";
    // The name is that of the configuration file with a temporary ending, as a write that never
    // finished would leave it.
    ASSERT_TRUE(rt::fs::WriteAtomic(leftOver, std::string_view("{}")));
    FlowServices::Start(driver.Runtime(), {});
    // No step runs in between, so the removal must happen within Start itself.
    EXPECT_FALSE(std::filesystem::exists(leftOver));
}

TEST_F(FlowServicesTest, BlockPicturesAreCutFromTheSharedTexture) {
    FlowServices::Start(driver.Runtime(), {});
    const auto texture = driver.Runtime().GetGraphics().FindTexture(FlowServices::kTilesetTexture);
    // Each picture must refer to the registered texture itself and not to a copy, so that new
    // pixels put into it reach the blocks.
    for (const auto& [type, pictures] : BlockResources::GetBlockSprites())
        for (const auto& picture : pictures)
            EXPECT_EQ(picture->GetTexture(), texture) << static_cast<int>(type);
    EXPECT_EQ(BlockResources::GetSprite(BlockType::Sand, 0)->PixelRect(),
              TileAtlas::CellRect(TileAtlas::Cell::Sand0));
}

} // namespace
} // namespace brixelo
