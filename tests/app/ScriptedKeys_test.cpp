// A keys script played into the game as the desktop's keys: the first level's simulator inputs win it
// with three stars.
#include "BuildInfo.h"
#include "app/GameStart.h"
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

// Loads a recorded input script from the source tree, hands it to a component inside a headless
// game started directly on a named level, and steps frames until the level has a score. The score
// and the number of moves then show whether the script still solves the level.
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
    std::string error;
    auto keys = InputScript::Parse(ReadSource("tests/levels/first-steps.inputs"),
                                   InputScript::Keys::DirectionsAndTap, error);
    // A script that does not parse stops the test here with the parser's message, before the
    // dereference below.
    ASSERT_TRUE(keys) << error;
    FlowServices::Start(driver.Runtime(), FlowPorts{});
    rt::GameObject& campaign = driver.Runtime().Scenes().KeptScene().CreateObject("Campaign");
    campaign.AddComponent<GameStart>(GameStart::Choice{"Main", "Main Quest", "First Steps"},
                                     MainMenu::Menu::MainMenu);
    campaign.AddComponent<ScriptedKeys>(std::move(*keys));

    // 900 frames of 1/60 second give the script 15 seconds of game time. The loop ends early once
    // a score exists; running out of frames shows up in the assertions below.
    for (int frame = 0; frame < 900 && !(Core::Instance() != nullptr && Core::Instance()->LastScore());
         ++frame)
        driver.Step(1, 1.0 / 60);

    ASSERT_NE(Core::Instance(), nullptr);
    ASSERT_TRUE(Core::Instance()->LastScore().has_value());
    EXPECT_EQ(Core::Instance()->LastScore()->stars, 3);
    EXPECT_EQ(Core::GetMovesMade(), 17);
}

} // namespace
} // namespace brixelo
