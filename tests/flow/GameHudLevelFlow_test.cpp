// The in-game display in the game's own play scene: a win counts its score up on the result panel, and
// the display's buttons leave through the level loader.
#include "LoaderWorld.h"
#include "blocks/Player.h"
#include "flow/Main.h"
#include "play/Core.h"
#include "play/GameHud.h"
#include "play/ScoreIndicator.h"
#include "presentation/GameCamera.h"
#include "runtime/TextLabel.h"
#include "ui/SpriteButton.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace brixelo {
namespace {

using test::LoaderWorld;

// Writes two levels with the exit one cell to the right of the player, so a single move wins. The
// order makes Second both the follower of First and the last level.
class GameHudLevelFlowTest : public ::testing::Test {
protected:
    GameHudLevelFlowTest() {
        for (const char* level : {"First", "Second"})
            world.WriteLevel(level, {{0, 0, BlockType::Player}, {1, 0, BlockType::Exit}});
        world.SetOrder({"First", "Second"});
    }

    // The display rides on the play camera.
    static GameHud* Hud() {
        // Tests call this again after a load instead of keeping the pointer, because a new play
        // brings its own display. Without a camera the result is null.
        GameCamera* camera = GameCamera::Instance();
        return camera != nullptr ? camera->Owner().GetComponentInChildren<GameHud>() : nullptr;
    }

    // One move from (0, 0) puts the player on the exit at (1, 0), and the steps leave time for the
    // win to be noticed. A level must be loaded and settled first.
    void Win() {
        Core::GetPlayer()->MovePlayer({1, 0}, false);
        world.Step(5);
        ASSERT_TRUE(Core::IsGameOver());
    }

    LoaderWorld world{LoaderWorld::Setup::Game};
};

TEST_F(GameHudLevelFlowTest, LabelsTakeTheTileSetsTextColour) {
    Main::SetTileset(1, false, false);
    // Rules out white, so that matching labels show a colour that really came from the tile set.
    ASSERT_NE(Main::GetTextColor(), rt::Color::White());
    ASSERT_TRUE(world.LoadAndSettle("First"));
    ASSERT_NE(Hud(), nullptr);
    EXPECT_EQ(Hud()->TimeText().GetColor(), Main::GetTextColor());
    EXPECT_EQ(Hud()->LevelNameText().GetColor(), Main::GetTextColor());
}

TEST_F(GameHudLevelFlowTest, AWinRaisesTheButtonsAndCountsTheScoreUp) {
    ASSERT_TRUE(world.LoadAndSettle("First"));
    Win();
    // The score is counted up over time; the labels are compared after enough steps for the count
    // to reach its end.
    world.Step(150);
    EXPECT_TRUE(Hud()->GameWinButtons().ActiveSelf());
    const Core::Score score = *Core::Instance()->LastScore();
    // The total is shown through TotalText, whereas the move score is the bare number.
    EXPECT_EQ(Hud()->Tally().Pieces().totalscoreText->Text(), ScoreIndicator::TotalText(score.score));
    EXPECT_EQ(Hud()->Tally().Pieces().moveText->Text(), std::to_string(score.moveScore));
}

TEST_F(GameHudLevelFlowTest, NextLoadsTheNextLevel) {
    ASSERT_TRUE(world.LoadAndSettle("First"));
    Win();
    Hud()->View().buttonNext->Press();
    ASSERT_TRUE(world.Settle());
    EXPECT_EQ(LevelLoader::Current().level, "Second");
    // Looked up again after the load, since the display whose button was pressed belonged to the
    // play before.
    ASSERT_NE(Hud(), nullptr) << "the new play has its own display";
    EXPECT_FALSE(Core::IsGameOver());
}

// Each way out of a level of a collection ends at the level list.
TEST_F(GameHudLevelFlowTest, ExitNextAfterTheLastLevelAndGivingUpOpenTheLevelList) {
    // The lambdas capture nothing, so they convert to plain function pointers and can share one
    // table.
    const std::vector<std::pair<const char*, void (*)(GameHud&)>> ways{
        {"exit after a win", [](GameHud& hud) { hud.View().buttonExit.front()->Press(); }},
        {"next after the last level", [](GameHud& hud) { hud.View().buttonNext->Press(); }},
    };
    for (const auto& [way, press] : ways) {
        SCOPED_TRACE(way);
        // Each pass loads the level afresh, because the one before ended in a win. Second has no
        // follower, so next leads to the list as well.
        ASSERT_TRUE(world.LoadAndSettle("Second"));
        Win();
        // Drops whatever was recorded during the load, leaving only the effect of the button press
        // to compare.
        world.ports.calls.clear();
        press(*Hud());
        world.Step();
        EXPECT_EQ(world.ports.calls, std::vector<std::string>{"level list"});
    }
}

TEST_F(GameHudLevelFlowTest, GivingUpBeforeTheFirstMoveLeavesWithoutAGameOver) {
    ASSERT_TRUE(world.LoadAndSettle("Second"));
    world.ports.calls.clear();
    Hud()->View().buttonGiveUp->Press();
    // Checked before the step, so it shows that the press itself does not end the game as a loss
    // or a win.
    EXPECT_FALSE(Core::IsGameOver());
    world.Step();
    EXPECT_EQ(world.ports.calls, std::vector<std::string>{"level list"});
}

TEST_F(GameHudLevelFlowTest, ExitFromAnEditorLevelReturnsToTheEditor) {
    LoadRequest request = LoaderWorld::Request("Second");
    // This flag alone sets the request apart from an ordinary load and sends the exit to the
    // editor.
    request.editorRequest = true;
    ASSERT_TRUE(LevelLoader::Load(request) && world.Settle());
    Hud()->View().buttonExit.back()->Press();
    world.Step();
    // Only the latest call is compared, as the calls recorded during the load were not cleared
    // here.
    EXPECT_EQ(world.ports.calls.back(), "editor Second Tests");
}

} // namespace
} // namespace brixelo
