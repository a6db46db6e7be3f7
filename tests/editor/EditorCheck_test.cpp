// The editor's check, driven frame by frame as the desktop drives it: Ctrl+K or the configuration
// panel's Check button starts it, the editor keeps taking input while it runs, and it answers with the
// play's figures (and an offer of star thresholds), with "no winning play", or is cancelled by the same
// key or button again.
#include "EditorWorld.h"
#include "editor/EditorCheck.h"
#include "editor/EditorView.h"
#include "runtime/InputCodes.h"
#include "ui/SpriteButton.h"

#include <chrono>
#include <thread>

namespace brixelo {
namespace {

using test::EditorWorld;

class EditorCheckTest : public EditorWorld {
protected:
    EditorCheck* check = nullptr;

    void SetUp() override {
        EditorWorld::SetUp();
        check = driver.Runtime().Scenes().GetSceneByName(EditorScenes::kScene)->FindComponent<EditorCheck>();
        ASSERT_NE(check, nullptr);
        check->jobs = 2;
        driver.Step(15); // past the delay before the editor reads input
    }
    void Chord(rt::KeyCode key) {
        driver.PressKey(rt::KeyCode::LeftControl);
        driver.PressKey(key);
        driver.Step();
        driver.ReleaseKey(key);
        driver.ReleaseKey(rt::KeyCode::LeftControl);
        driver.Step();
    }
    void Tap(rt::KeyCode key) {
        driver.PressKey(key);
        driver.Step();
        driver.ReleaseKey(key);
        driver.Step();
    }
    // Steps frames until the check has answered, as long as its budget and some to spare.
    void StepUntilAnswered() {
        const auto until =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(check->seconds + 30);
        while (check->Running() && std::chrono::steady_clock::now() < until) {
            driver.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_FALSE(check->Running()) << "the check never answered";
    }
    // A room of walls from `from` to `to`, its inside left empty.
    void Room(rt::Vec2 from, rt::Vec2 to) {
        for (float x = from.x; x <= to.x; ++x)
            for (float y = from.y; y <= to.y; ++y)
                if (x == from.x || x == to.x || y == from.y || y == to.y) Place(BlockType::Wall, {x, y});
    }
};

TEST_F(EditorCheckTest, AWinnableLevelIsAnsweredWithItsPlayAndTheOfferSetsTheScores) {
    Room({-1, -1}, {4, 1});
    Place(BlockType::Player, {0, 0});
    Place(BlockType::Pickup, {1, 0});
    Place(BlockType::Exit, {3, 0});
    editor->SetDiamondCountParsed("1");
    Chord(rt::KeyCode::K);
    ASSERT_TRUE(check->Running());
    EXPECT_TRUE(check->Text().starts_with("Checking: ")) << check->Text();
    StepUntilAnswered();

    ASSERT_TRUE(check->Offer().has_value()) << check->Text();
    EXPECT_TRUE(check->Text().starts_with("Winnable in 3 moves (score ")) << check->Text();
    const solve::StarScores offered = *check->Offer();
    EXPECT_GT(offered.max, offered.mid);
    Tap(rt::KeyCode::Y);
    EXPECT_FALSE(check->Offer().has_value());
    EXPECT_EQ(editor->GetLevel()->midScore, offered.mid);
    EXPECT_EQ(editor->GetLevel()->maxScore, offered.max);
}

TEST_F(EditorCheckTest, ALevelThatCannotBeWonIsSaidSoAndOffersNothing) {
    // The start and the exit sit in rooms of their own.
    Room({-1, -1}, {1, 1});
    Room({3, -1}, {5, 1});
    Place(BlockType::Player, {0, 0});
    Place(BlockType::Exit, {4, 0});
    check->seconds = 20;
    Chord(rt::KeyCode::K);
    StepUntilAnswered();
    EXPECT_TRUE(check->Text().starts_with("No winning play found in ")) << check->Text();
    EXPECT_TRUE(check->Text().ends_with(" s")) << check->Text();
    EXPECT_FALSE(check->Offer().has_value());
    Tap(rt::KeyCode::Y);
    EXPECT_EQ(editor->GetLevel()->maxScore, 0);
}

TEST_F(EditorCheckTest, TheEditorKeepsDrawingWhileACheckRunsAndCtrlKCancelsIt) {
    // An open world with its exit walled in: the search has far more to try than its time allows.
    Room({3, -1}, {5, 1});
    Place(BlockType::Player, {0, 0});
    Place(BlockType::Exit, {4, 0});
    Place(BlockType::Pickup, {-10, 10});
    Chord(rt::KeyCode::K);
    ASSERT_TRUE(check->Running());
    Place(BlockType::Sand, {-2, 0});
    EXPECT_EQ(At({-2, 0}).type, BlockType::Sand);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (check->Text().starts_with("Checking: 0 plays") && std::chrono::steady_clock::now() < until) {
        driver.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(check->Running());
    EXPECT_FALSE(check->Text().starts_with("Checking: 0 plays")) << "no progress was shown";

    Chord(rt::KeyCode::K);
    EXPECT_FALSE(check->Running());
    EXPECT_EQ(check->Text(), "Check cancelled");
    driver.Step(10);
    EXPECT_FALSE(check->Offer().has_value());
    EXPECT_EQ(check->Text(), "Check cancelled");
}

TEST_F(EditorCheckTest, TheConfigurationPanelsCheckButtonStartsACheckAndCancelsIt) {
    Room({3, -1}, {5, 1});
    Place(BlockType::Player, {0, 0});
    Place(BlockType::Exit, {4, 0});
    Place(BlockType::Pickup, {-10, 10});
    SpriteButton* button = editor->view.checkButton;
    ASSERT_NE(button, nullptr);
    button->Press();
    EXPECT_TRUE(check->Running());
    button->Press();
    EXPECT_FALSE(check->Running());
    EXPECT_EQ(check->Text(), "Check cancelled");
}

TEST_F(EditorCheckTest, ALevelWithoutStartOrExitIsNotChecked) {
    Place(BlockType::Player, {0, 0});
    Chord(rt::KeyCode::K);
    EXPECT_FALSE(check->Running());
    EXPECT_EQ(editor->LastMessage(), LevelEditor::kPlaceExitAndStart);
}

} // namespace
} // namespace brixelo
