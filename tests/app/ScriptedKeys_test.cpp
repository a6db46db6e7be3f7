// A keys script played into the game as the desktop's keys: the first level's simulator inputs win it
// with three stars, and a broken script names its bad line.
#include "BuildInfo.h"
#include "app/CampaignRunner.h"
#include "app/ScriptedKeys.h"
#include "flow/FlowServices.h"
#include "platform/headless/HeadlessDriver.h"
#include "play/Core.h"
#include "runtime/GameObject.h"
#include "storage/FileHelper.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace brixelo {
namespace {

std::string ReadSource(const std::string& path) {
    std::ifstream file(std::string(build::kSourceDir) + "/" + path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class ScriptedGameTest : public testing::Test {
protected:
    ScriptedGameTest() { FileHelper::SetPlatform(&driver.Services()); }
    ~ScriptedGameTest() override { FileHelper::SetPlatform(nullptr); }

    test::TempDir root;
    platform::HeadlessDriver driver{root.Path(), std::string(build::kSourceDir) + "/resources"};
};

TEST_F(ScriptedGameTest, TheFirstLevelsInputsWinItWithThreeStarsAtTheDesktopsFrameRate) {
    auto keys = ScriptedKeys::Parse(ReadSource("tests/levels/first-steps.inputs"));
    ASSERT_TRUE(keys) << keys.Error();
    FlowServices::Start(driver.Runtime(), FlowPorts{});
    rt::GameObject& campaign = driver.Runtime().Scenes().KeptScene().CreateObject("Campaign");
    campaign.AddComponent<CampaignRunner>(CampaignRunner::Choice{"Main", "Main Quest", "First Steps"});
    campaign.AddComponent<ScriptedKeys>(std::move(keys.Value()));

    for (int frame = 0; frame < 900 && !(Core::Instance() != nullptr && Core::Instance()->LastScore());
         ++frame)
        driver.Step(1, 1.0 / 60);

    ASSERT_NE(Core::Instance(), nullptr);
    ASSERT_TRUE(Core::Instance()->LastScore().has_value());
    EXPECT_EQ(Core::Instance()->LastScore()->stars, 3);
    EXPECT_EQ(Core::GetMovesMade(), 17);
}

TEST(ScriptedKeysTest, ReadsTheSimulatorsLinesAndNamesABadOne) {
    auto keys = ScriptedKeys::Parse("# comment\n0 R\n\n12 -  # released\n20 X\n");
    ASSERT_TRUE(keys) << keys.Error();
    ASSERT_EQ(keys.Value().size(), 3U);
    EXPECT_EQ(keys.Value()[0].key, rt::KeyCode::RightArrow);
    EXPECT_EQ(keys.Value()[1].step, 12);
    EXPECT_FALSE(keys.Value()[1].key.has_value());
    EXPECT_TRUE(keys.Value()[2].tap);

    for (const char* bad : {"0 R\n5 Q\n", "0 R\n5\n", "7 R\n5 L\n", "x R\n"}) {
        auto parsed = ScriptedKeys::Parse(bad);
        EXPECT_FALSE(parsed) << bad;
    }
    EXPECT_NE(ScriptedKeys::Parse("0 R\n5 Q\n").Error().find("line 2"), std::string::npos);
}

} // namespace
} // namespace brixelo
