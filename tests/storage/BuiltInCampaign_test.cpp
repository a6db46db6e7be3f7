// The campaign packed with the game: listed, readable and well formed. Playing each level to its win
// is the level runs' test (tests/levels).
#include "BuildInfo.h"
#include "platform/headless/HeadlessServices.h"
#include "storage/FileHelper.h"
#include "support/TempDir.h"

#include <cmath>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace brixelo {
namespace {

using ::testing::Contains;

// Points FileHelper at a headless platform whose resources root is the resources folder of the
// source tree, so the real campaign files are read, while writable storage is a temporary folder.
// The test goes from the listing of category Main to the Main Quest manifest and then to each
// level that manifest names, checking block counts, positions and scores.
class BuiltInCampaignTest : public ::testing::Test {
protected:
    BuiltInCampaignTest()
        : services_(
              {.storageRoot = root_.Path(), .resourcesRoot = std::string(build::kSourceDir) + "/resources"}) {
        FileHelper::SetPlatform(&services_);
    }
    ~BuiltInCampaignTest() override { FileHelper::SetPlatform(nullptr); }

private:
    // Must stay above services_: members are built in declaration order, and the services take
    // root_.Path() while they are built.
    test::TempDir root_;
    platform::HeadlessServices services_;
};

TEST_F(BuiltInCampaignTest, MainQuestIsListedAndEveryLevelIsWellFormed) {
    const auto collections = FileHelper::GetLevelCollections(EDataPath::Resources, "Main");
    ASSERT_TRUE(collections.has_value());
    const LevelCollectionReference quest(EDataPath::Resources, "Main", "Main Quest", "Main Quest");
    ASSERT_THAT(*collections, Contains(quest));
    const auto manifest = FileHelper::GetCollection(quest);
    ASSERT_TRUE(manifest.has_value());
    EXPECT_EQ(manifest->name, "Main Quest");
    ASSERT_GE(manifest->levels.size(), 2U);
    for (const auto& name : manifest->levels) {
        ObtainFileResult result = ObtainFileResult::Empty;
        const auto level = FileHelper::ObtainLevel(EDataPath::Resources, "Main", "Main Quest", name, result);
        // Has to be an ASSERT, because level is dereferenced right below and a failed read must
        // end the test first.
        ASSERT_EQ(result, ObtainFileResult::Success) << name;
        int players = 0;
        int exits = 0;
        int diamonds = 0;
        for (const auto& [position, block] : level->blocks) {
            EXPECT_LT(std::abs(position.x), 42) << name;
            EXPECT_LT(std::abs(position.y), 42) << name;
            players += block.type == BlockType::Player ? 1 : 0;
            exits += block.type == BlockType::Exit ? 1 : 0;
            // Only variant 0 of a pickup counts. With a diamondCount of 10, nine such blocks fail
            // the check below and twelve pass.
            diamonds += block.type == BlockType::Pickup && block.variant == 0 ? 1 : 0;
        }
        EXPECT_EQ(players, 1) << name;
        EXPECT_EQ(exits, 1) << name;
        EXPECT_GE(diamonds, level->diamondCount) << name;
        EXPECT_GT(level->diamondCount, 0) << name;
        EXPECT_LT(level->midScore, level->maxScore) << name;
        EXPECT_EQ(level->name, name);
    }
}

} // namespace
} // namespace brixelo
