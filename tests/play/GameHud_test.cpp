// The in-game display: the banner's timing, the panels rising, the buttons' ways out of the level, the
// scoring explanations, reaching the buttons from the keyboard, and a layout that fits landscape and
// portrait windows.
#include "HudWorld.h"
#include "presentation/GameCamera.h"
#include "runtime/Camera.h"
#include "runtime/Graphics.h"
#include "runtime/SpriteRenderer.h"
#include "runtime/TextLabel.h"
#include "support/CaseNames.h"
#include "ui/ButtonInputManager.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace brixelo::test {
namespace {

using test::PrintTo;

class GameHudTest : public ::testing::Test {
protected:
    // The local height is relative to the display, so a moving camera does not disturb the
    // comparisons.
    float BannerY() const { return world.Hud().LevelNameDisplay().LocalPosition().y; }

    HudWorld world;
};

TEST_F(GameHudTest, BannerNamesTheLevelAndItsAuthor) {
    world.Hud().DisplayLevelName("Cave", "", 0.5F, 1.25F);
    EXPECT_EQ(world.Hud().LevelNameText().Text(), "Cave") << "no author: the name alone";
    world.Hud().DisplayLevelName("Cave", "Ann", 0.5F, 1.25F);
    EXPECT_EQ(world.Hud().LevelNameText().Text(), "Cave (Ann)");
}

// The texts are read right after the count is set, with no step between, so the display must
// update within that call. One diamond takes the singular, and none means an open exit.
TEST_F(GameHudTest, BannerAndDiamondBoxSayHowManyDiamondsTheExitNeeds) {
    const std::pair<int, const char*> cases[] = {{0, "The exit is open"},
                                                 {1, "Collect 1 diamond to open the exit"},
                                                 {12, "Collect 12 diamonds to open the exit"}};
    for (const auto& [required, text] : cases) {
        Core::SetRequiredDiamondCount(required);
        EXPECT_EQ(world.Hud().LevelGoalText().Text(), text);
        EXPECT_EQ(world.Hud().DiamondText().Text(), "0/" + std::to_string(required));
    }
}

TEST_F(GameHudTest, TheTopBarShowsTheKeysHeld) {
    EXPECT_EQ(world.Hud().KeyText().Text(), "0");
    Core::GiveKey();
    Core::GiveKey();
    EXPECT_EQ(world.Hud().KeyText().Text(), "2");
    Core::RemoveKey();
    EXPECT_EQ(world.Hud().KeyText().Text(), "1");
}

TEST_F(GameHudTest, TheResultPanelRisesBehindTheWinButtons) {
    // Labels are renderers of their own with their own sorting order, so they are gathered along
    // with the sprites; a text in front of a button would be as wrong as a picture. Passing true
    // takes in the parts of panels that are still hidden.
    const auto orders = [](const rt::GameObject& part) {
        std::vector<int> found;
        for (const rt::Renderer* renderer : part.GetComponentsInChildren<rt::SpriteRenderer>(true))
            found.push_back(renderer->SortingOrder());
        for (const rt::Renderer* renderer : part.GetComponentsInChildren<rt::TextLabel>(true))
            found.push_back(renderer->SortingOrder());
        return found;
    };
    const std::vector<int> panel = orders(world.Hud().Tally().Owner());
    const std::vector<int> buttons = orders(world.Hud().GameWinButtons());
    ASSERT_FALSE(panel.empty());
    ASSERT_FALSE(buttons.empty());
    // The frontmost part of the panel must lie behind the rearmost part of the buttons, which
    // holds for the whole groups whatever the order inside them.
    EXPECT_LT(*std::ranges::max_element(panel), *std::ranges::min_element(buttons));
}

TEST_F(GameHudTest, BannerSlidesInHoldsAndSlidesOutThenHides) {
    EXPECT_FLOAT_EQ(BannerY(), GameHud::kBannerHidden) << "out of sight from the start";
    // Past the play's own showing of the name.
    world.StepSeconds(3.5);
    // Slides in for 0.5 s, stays until 1.25 s and slides out for 2 s, ending at 3.25 s. The steps
    // below look at 0.25, 0.55, 1.2, 2.2 and 3.3 s, so each check sits inside one phase and clear
    // of its borders.
    world.Hud().DisplayLevelName("Cave", "", 0.5F, 1.25F);
    world.StepSeconds(0.25);
    EXPECT_GT(BannerY(), GameHud::kBannerHidden);
    EXPECT_LT(BannerY(), GameHud::kBannerShown);
    world.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(BannerY(), GameHud::kBannerShown) << "in after 0.5 s";
    world.StepSeconds(0.65);
    EXPECT_FLOAT_EQ(BannerY(), GameHud::kBannerShown) << "held until 1.25 s";
    world.StepSeconds(1);
    EXPECT_LT(BannerY(), GameHud::kBannerShown);
    EXPECT_GT(BannerY(), GameHud::kBannerHidden) << "sliding out over 2 s";
    EXPECT_TRUE(world.Hud().LevelNameDisplay().ActiveSelf());
    world.StepSeconds(1.1);
    EXPECT_FLOAT_EQ(BannerY(), GameHud::kBannerHidden);
    EXPECT_FALSE(world.Hud().LevelNameDisplay().ActiveSelf()) << "hidden at 3.25 s";
}

TEST_F(GameHudTest, PlayShowsTheLevelNameAQuarterSecondAfterItStarts) {
    EXPECT_FLOAT_EQ(BannerY(), GameHud::kBannerHidden);
    // A quarter second of waiting and half a second of sliding in.
    world.StepSeconds(0.75);
    EXPECT_FLOAT_EQ(BannerY(), GameHud::kBannerShown);
}

TEST_F(GameHudTest, PanelsRiseTwoPointSixUnitsInHalfASecondOnce) {
    rt::GameObject& panel = world.Hud().GameOverButtons();
    // The rise is measured from where the hidden panel starts, so the test does not depend on the
    // layout's own numbers.
    const float start = panel.LocalPosition().y;
    EXPECT_FALSE(panel.ActiveSelf());
    world.Hud().DisplayGameoverButtons();
    EXPECT_TRUE(panel.ActiveSelf());
    world.StepSeconds(0.25);
    EXPECT_LT(panel.LocalPosition().y, start + GameHud::kPanelRise);
    // 0.55 s in total, just past the end of the half second.
    world.StepSeconds(0.3);
    EXPECT_NEAR(panel.LocalPosition().y, start + 2.6F, 1e-5F);
    // A death whose explosion reaches the player asks twice.
    world.Hud().DisplayGameoverButtons();
    // Longer than a whole rise, so a second lift would have finished and shown up in the position.
    world.StepSeconds(0.6);
    EXPECT_NEAR(panel.LocalPosition().y, start + 2.6F, 1e-5F) << "the second request does not lift it again";
}

TEST_F(GameHudTest, LabelExplanationsOpenOnlyOnTheResultScreen) {
    const HudView& view = world.View();
    view.timeTextButton->Press();
    EXPECT_EQ(HudWorld::Message(), "") << "during play the labels are not buttons";
    world.Hud().DisplayNextGameButtons();
    // The labels become buttons between 0.55 s and 0.65 s after the panel is asked for, so one
    // still being raised cannot open an explanation.
    world.StepSeconds(0.55);
    EXPECT_FALSE(view.moveTextButton->Interactable());
    world.StepSeconds(0.1);
    view.timeTextButton->Press();
    EXPECT_EQ(HudWorld::Message(), "1 Second equals to:\n -100 points");
    view.moveTextButton->Press();
    EXPECT_EQ(HudWorld::Message(), "1 Move equals to:\n -100 points");
    view.diamondTextButton->Press();
    EXPECT_EQ(HudWorld::Message(), "1 Diamond equals to:\n +10000 points.");
    EXPECT_FALSE(ConfirmationWindow::Instance()->buttonCancel->Owner().ActiveSelf()) << "OK alone";
}

TEST_F(GameHudTest, TotalExplainsTheLevelsScoreRequirements) {
    // The first value is the score for two diamonds, the second the one for three.
    Core::SetScores(15000, 25000);
    world.View().totalScoreTextButton->Press();
    EXPECT_EQ(HudWorld::Message(), "Score requirements\n2 diamonds: 15000\n3 diamonds: 25000");
}

// Names a button by a pointer to a member of HudView, because the table is built before a display
// exists. Null stands for the exit button, which sits in a list and so has no member pointer of
// its own.
struct ButtonCase {
    const char* name;
    bool editor;
    bool collectionDone;
    SpriteButton* HudView::*button;
    const char* expected;
};

// Needs a view that has at least one exit button.
SpriteButton* ExitOf(const HudView& view) {
    return view.buttonExit.front();
}

class HudButtonTest : public ::testing::TestWithParam<ButtonCase> {};

// Builds its own world per case and sets the service flags before the panel is asked for. The
// calls are compared as a whole list, so a button that left the level in two ways at once would
// fail.
TEST_P(HudButtonTest, LeavesTheRightWayAndClosesTheDisplay) {
    const ButtonCase& c = GetParam();
    HudWorld world;
    world.services.editor = c.editor;
    world.services.collectionDone = c.collectionDone;
    world.Hud().DisplayNextGameButtons();
    world.StepSeconds(0.6);
    SpriteButton* button = c.button != nullptr ? world.View().*c.button : ExitOf(world.View());
    button->Press();
    EXPECT_EQ(world.services.calls, std::vector<std::string>{c.expected});
    EXPECT_TRUE(world.Hud().Owner().Destroyed());
}

// Next depends on where the play came from: it goes to the next level, to the level list once the
// collection is done, and back to the same level when started from the editor.
INSTANTIATE_TEST_SUITE_P(
    Cases, HudButtonTest,
    ::testing::Values(ButtonCase{"ExitToTheLevelList", false, false, nullptr, "level list"},
                      ButtonCase{"ExitToTheEditor", true, false, nullptr, "editor"},
                      ButtonCase{"NextLevel", false, false, &HudView::buttonNext, "next"},
                      ButtonCase{"NextAfterTheLastLevel", false, true, &HudView::buttonNext, "level list"},
                      ButtonCase{"NextFromTheEditorPlaysAgain", true, false, &HudView::buttonNext,
                                 "restart"}),
    test::CaseName<ButtonCase>);

TEST(GameHudWinTest, ATestedWinOffersARestartAndNoNextLevel) {
    for (const bool editor : {false, true}) {
        HudWorld world;
        world.services.editor = editor;
        world.Hud().DisplayNextGameButtons();
        world.StepSeconds(0.6);
        // Active in the hierarchy means that the button and the panels above it are on, so the
        // button is really offered and not just enabled inside a hidden panel.
        EXPECT_EQ(world.View().buttonNext->Owner().ActiveInHierarchy(), !editor) << "editor " << editor;
        EXPECT_TRUE(world.View().buttonRestart.front()->Owner().ActiveInHierarchy());
    }
}

TEST_F(GameHudTest, EveryRestartButtonPlaysTheLevelAgain) {
    for (size_t i = 0; i < world.View().buttonRestart.size(); ++i) {
        // Pressing a button destroys its display, so each button gets a fresh world; the fixture's
        // own world just supplies the count.
        HudWorld local;
        local.Hud().DisplayGameoverButtons();
        local.View().buttonRestart[i]->Press();
        EXPECT_EQ(local.services.calls, std::vector<std::string>{"restart"}) << "panel " << i;
        EXPECT_TRUE(local.Hud().Owner().Destroyed());
    }
}

TEST_F(GameHudTest, GivingUpBeforeTheFirstMoveLeavesWithoutAGameOver) {
    // The corridor gives the player room to walk, but no move is made here, so there is no attempt
    // to lose and no question to ask.
    world.PlaceInCorridor();
    world.View().buttonGiveUp->Press();
    EXPECT_EQ(world.services.calls, std::vector<std::string>{"level list"});
    EXPECT_FALSE(Core::IsGameOver());
    EXPECT_TRUE(world.Hud().Owner().Destroyed());
}

TEST_F(GameHudTest, GivingUpAfterAMoveAsksFirstThenLosesAndRaisesTheGameOverButtons) {
    world.PlaceInCorridor();
    // Two steps with the stick held make the first move, and letting go afterwards keeps it at
    // one. That move starts the attempt, which is what turns giving up into a question.
    world.driver.MoveStick({1, 0});
    world.Step(2);
    world.driver.MoveStick({0, 0});
    ASSERT_TRUE(Core::HasStarted());
    world.View().buttonGiveUp->Press();
    EXPECT_EQ(HudWorld::Message(), "Give up this attempt?");
    EXPECT_FALSE(Core::IsGameOver()) << "nothing is lost before the answer";
    ConfirmationWindow::Instance()->buttonConfirm->Press();
    EXPECT_TRUE(Core::IsGameOver());
    // Confirming ends the attempt but does not leave the level; that is left to the game over
    // buttons raised later.
    EXPECT_TRUE(world.services.calls.empty());
    EXPECT_FALSE(world.View().buttonGiveUp->Interactable());
    // 0.35 s and then 0.45 s after the loss, on either side of the 0.4 s delay.
    world.StepSeconds(0.35);
    EXPECT_FALSE(world.Hud().GameOverButtons().ActiveSelf());
    world.StepSeconds(0.1);
    EXPECT_TRUE(world.Hud().GameOverButtons().ActiveSelf()) << "0.4 s after the loss";
}

TEST_F(GameHudTest, SayingNoToTheQuestionPlaysOn) {
    world.PlaceInCorridor();
    world.driver.MoveStick({1, 0});
    world.Step(2);
    world.driver.MoveStick({0, 0});
    world.Tap(rt::KeyCode::Escape);
    ASSERT_EQ(HudWorld::Message(), "Give up this attempt?");
    // The same key that opened the question answers it with no, so pressing it twice brings the
    // player back to the game.
    world.Tap(rt::KeyCode::Escape);
    EXPECT_FALSE(ConfirmationWindow::IsDisplaying()) << "Return answers no";
    EXPECT_FALSE(Core::IsGameOver());
    EXPECT_TRUE(world.View().buttonGiveUp->Interactable());
    // Gives the first move time to end, so that the stick held next counts as a second one.
    world.StepSeconds(0.3);
    world.driver.MoveStick({1, 0});
    world.Step(2);
    world.driver.MoveStick({0, 0});
    EXPECT_EQ(Core::GetMovesMade(), 2) << "the player walks again";
}

TEST_F(GameHudTest, ThePlayerStandsStillWhileTheQuestionShows) {
    world.PlaceInCorridor();
    world.driver.MoveStick({1, 0});
    world.Step(2);
    world.driver.MoveStick({0, 0});
    world.StepSeconds(0.3);
    world.View().buttonGiveUp->Press();
    // The stick is held for half a second, long enough for a move if the player listened to it;
    // the count stays at the one made before the question.
    world.driver.MoveStick({1, 0});
    world.StepSeconds(0.5);
    EXPECT_EQ(Core::GetMovesMade(), 1) << "the stick moves between the answers, not the player";
}

TEST_F(GameHudTest, AnAttemptThatEndsWhileAskingClosesTheQuestion) {
    world.PlaceInCorridor();
    world.driver.MoveStick({1, 0});
    world.Step(2);
    world.driver.MoveStick({0, 0});
    world.View().buttonGiveUp->Press();
    // The loss comes from outside the question, as it does when something kills the player. Half a
    // second covers the 0.4 s delay, so the question must be gone and the buttons up.
    Core::CallGameOver();
    world.StepSeconds(0.5);
    EXPECT_FALSE(ConfirmationWindow::IsDisplaying()) << "the loss's own buttons take over";
    EXPECT_TRUE(world.Hud().GameOverButtons().ActiveSelf());
}

TEST_F(GameHudTest, KeyboardAloneGivesUpAndPlaysAgain) {
    world.PlaceInCorridor();
    world.driver.MoveStick({1, 0});
    world.Step(2);
    world.driver.MoveStick({0, 0});
    world.Step();
    // Confirm has no button to press during play; without this a player could give up by accident
    // while walking.
    world.Tap(rt::KeyCode::Enter);
    EXPECT_FALSE(Core::IsGameOver()) << "confirm while walking does not give up";
    world.Tap(rt::KeyCode::Escape);
    EXPECT_EQ(HudWorld::Message(), "Give up this attempt?") << "Return presses the give-up button";
    world.Tap(rt::KeyCode::Enter);
    EXPECT_TRUE(Core::IsGameOver()) << "Confirm answers yes";
    // Covers the 0.4 s delay and the half second of rising, after which the restart button is the
    // one confirm presses.
    world.StepSeconds(1);
    world.Tap(rt::KeyCode::Enter);
    EXPECT_EQ(world.services.calls, std::vector<std::string>{"restart"}) << "Confirm presses the main button";
}

TEST_F(GameHudTest, ArrowKeysMoveBetweenTheWinPanelsButtons) {
    world.Hud().DisplayNextGameButtons();
    world.StepSeconds(1);
    // Next is the selected button when the panel is up, so one step to the left is enough to reach
    // Restart.
    world.Tap(rt::KeyCode::LeftArrow);
    world.Tap(rt::KeyCode::Enter);
    EXPECT_EQ(world.services.calls, std::vector<std::string>{"restart"}) << "left of Next is Restart";
}

TEST_F(GameHudTest, ReturnOnTheWinPanelLeavesTheLevel) {
    world.Hud().DisplayNextGameButtons();
    world.StepSeconds(1);
    // On the win panel there is nothing left to lose, so the key leaves at once without a
    // question.
    world.Tap(rt::KeyCode::Escape);
    EXPECT_EQ(world.services.calls, std::vector<std::string>{"level list"});
}

// Tells the way of input by its fields: touch comes first, then a known key, and otherwise the
// gamepad button. The button given in the keyboard and touch cases is not used.
struct GiveUpCase {
    const char* name;
    rt::KeyCode key;
    rt::GamepadButton button;
    bool touch;
};

class GiveUpInputTest : public ::testing::TestWithParam<GiveUpCase> {
protected:
    // Presses `target` the way this case's player would: the give-up button by its own key or button,
    // the window's yes by confirm, or either by a touch.
    void Press(HudWorld& world, const rt::Camera& camera, const SpriteButton& target) const {
        const GiveUpCase& c = GetParam();
        // Told apart by address: the target is the give-up button itself or else the window's yes.
        const bool giveUp = &target == world.View().buttonGiveUp;
        if (c.touch) {
            // The touch goes to where the camera shows the target at this moment, so it misses if
            // the display has not followed the camera.
            const rt::Vec2 screen = camera.WorldToScreen(target.Owner().Position());
            world.driver.TouchBegin(1, screen);
            // Begin and end fall in separate steps, so that the input code sees the finger go down
            // before it is lifted.
            world.Step();
            world.driver.TouchEnd(1, screen);
            world.Step();
        } else if (c.key != rt::KeyCode::Unknown) {
            world.Tap(giveUp ? c.key : rt::KeyCode::Enter);
        } else {
            const rt::GamepadButton press = giveUp ? c.button : rt::GamepadButton::South;
            world.driver.PressButton(press);
            world.Step();
            world.driver.ReleaseButton(press);
            world.Step();
        }
    }
};

TEST_P(GiveUpInputTest, AsksFirstThenGivesUpWhereverTheCameraIs) {
    HudWorld world;
    world.PlaceInCorridor();
    world.driver.MoveStick({1, 0});
    world.Step(2);
    world.driver.MoveStick({0, 0});
    rt::GameObject& cameraObject = world.scene.camera->Owner();
    // The play scene's own camera, pixel-perfect as in the game.
    auto& camera = *cameraObject.GetComponent<rt::Camera>();
    world.driver.Runtime().GetGraphics().SetScreenSize({1280, 720});
    // Far from where the play began: a display or a touch mapping tied to the world's origin would
    // fail here. The step that follows lets the display catch up before the screen position of a
    // button is worked out.
    cameraObject.SetPosition(rt::Vec3(30, -12, cameraObject.Position().z));
    world.Step();
    Press(world, camera, *world.View().buttonGiveUp);
    ASSERT_EQ(HudWorld::Message(), "Give up this attempt?");
    EXPECT_FALSE(Core::IsGameOver());
    world.Step();
    Press(world, camera, *ConfirmationWindow::Instance()->buttonConfirm);
    EXPECT_TRUE(Core::IsGameOver());
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, GiveUpInputTest,
    ::testing::Values(GiveUpCase{"Keyboard", rt::KeyCode::Escape, rt::GamepadButton::South, false},
                      GiveUpCase{"Gamepad", rt::KeyCode::Unknown, rt::GamepadButton::East, false},
                      GiveUpCase{"Touch", rt::KeyCode::Unknown, rt::GamepadButton::South, true}),
    [](const auto& param) { return std::string(param.param.name); });

// Window size in pixels.
struct WindowCase {
    const char* name;
    int width;
    int height;
};

class HudLayoutTest : public ::testing::TestWithParam<WindowCase> {};

// The world rectangle a piece covers: its picture's size at its world scale, around its position.
rt::Rect Covered(const rt::SpriteRenderer& picture) {
    const rt::Vec3 scale = picture.Owner().LossyScale();
    // Takes the picture's position as its centre and ignores rotation, so it suits pictures with a
    // centred pivot that stand upright.
    const rt::Vec2 size{picture.DrawnSize().x * scale.x, picture.DrawnSize().y * scale.y};
    const rt::Vec3 at = picture.Owner().Position();
    return {at.x - size.x / 2, at.y - size.y / 2, size.x, size.y};
}

TEST_P(HudLayoutTest, EveryButtonFitsTheWindowAndTextStaysReadable) {
    const WindowCase& c = GetParam();
    HudWorld world;
    rt::GameObject& cameraObject = world.scene.camera->Owner();
    // The play scene's own camera, pixel-perfect as in the game.
    auto& camera = *cameraObject.GetComponent<rt::Camera>();
    world.driver.Runtime().GetGraphics().SetScreenSize({c.width, c.height});
    // The camera has wandered off with the player; the display goes with it.
    cameraObject.SetPosition(rt::Vec3(12, 7, cameraObject.Position().z));
    // Shows the win buttons together with the score panel, the fullest state of the display; the
    // second that follows outlasts the rise, so the positions checked are the final ones.
    world.Hud().DisplayNextGameButtons();
    world.Hud().Tally().DisplayScore(0, 0, 10000, 1, 25000, 15000);
    world.StepSeconds(1);

    const rt::Vec2 half = camera.HalfViewSize();
    const rt::Vec3 centre = cameraObject.Position();
    // Half the view's height in units maps to half the window's pixels. With a half height of 5, a
    // window 720 high has 72 pixels per unit.
    const float pixelsPerUnit = static_cast<float>(c.height) / (2 * half.y);
    for (const SpriteButton* button : world.Hud().Owner().GetComponentsInChildren<SpriteButton>()) {
        const rt::Rect area = Covered(*button->spriteRenderer);
        // The view spans half its size on either side of the camera. The small margin, in world
        // units, forgives rounding in buttons that touch the edge.
        EXPECT_GE(area.x, centre.x - half.x - 1e-3F) << button->Owner().Name();
        EXPECT_LE(area.x + area.width, centre.x + half.x + 1e-3F) << button->Owner().Name();
        EXPECT_GE(area.y, centre.y - half.y - 1e-3F) << button->Owner().Name();
        EXPECT_LE(area.y + area.height, centre.y + half.y + 1e-3F) << button->Owner().Name();
    }
    for (const rt::TextLabel* label : world.Hud().Owner().GetComponentsInChildren<rt::TextLabel>()) {
        // The font size is in the label's own units, so the scale of its parents counts too. At 72
        // pixels per unit, the 18 pixels asked for below are a quarter of a unit.
        const float pixels = label->FontSize() * label->Owner().LossyScale().y * pixelsPerUnit;
        EXPECT_GE(pixels, 18) << label->Owner().Name() << " is too small to read";
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, HudLayoutTest,
                         ::testing::Values(WindowCase{"Landscape720", 1280, 720},
                                           WindowCase{"Landscape1080", 1920, 1080},
                                           WindowCase{"Portrait720", 720, 1280},
                                           WindowCase{"Portrait1080", 1080, 1920}),
                         test::CaseName<WindowCase>);

TEST(HudFitTest, ShrinksOnlyForViewsNarrowerThanTheDesign) {
    // Half sizes in units: 8.89 by 5 is a 16:9 window, which is wide enough and keeps the full
    // scale.
    EXPECT_FLOAT_EQ(HudView::FitScale({8.89F, 5}), 1);
    // A 9:16 window is 5 * 9 / 16 = 2.8125 units from centre to edge, so the display shrinks to
    // the ratio of the full width, 5.625, to the design's width.
    EXPECT_NEAR(HudView::FitScale({2.8125F, 5}), 2 * 2.8125F / HudView::kDesignWidth, 1e-5F);
}

} // namespace
} // namespace brixelo::test
