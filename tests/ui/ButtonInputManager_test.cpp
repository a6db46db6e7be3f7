/*
 * Feeds simulated stick, key and touch input into a small UI and checks which button ends up
 * highlighted or pressed. A test builds its own UiWorld, registers buttons with MakeButton, often
 * fixes a starting point with Select, and lets a frame pass with the stick at rest before it
 * pushes. Registration order matters, because it decides both the default starting button and ties
 * in distance. Later tests cover the inactivity clock, the handover between two managers, and the
 * stack of return bindings that the Escape key answers to.
 */
#include "ui/ButtonInputEvent.h"
#include "ui/ButtonInputManager.h"
#include "ui/UiWorld.h"

#include <gtest/gtest.h>
#include <vector>

namespace brixelo {
namespace {

// Three buttons in a row and one above the middle: the layout most menus have.
struct Row {
    // Members are initialised in the order they are declared, so Left is registered first and Up
    // last. Tests that start without a selection depend on Left being the first.
    explicit Row(test::UiWorld& world)
        : left(world.MakeButton("Left", {-3, 0})), middle(world.MakeButton("Middle", {0, 0})),
          right(world.MakeButton("Right", {3, 0})), up(world.MakeButton("Up", {0, 2})) {
        world.Step(); // a frame with the stick at rest, as every scene starts
    }
    SpriteButton& left;
    SpriteButton& middle;
    SpriteButton& right;
    SpriteButton& up;
};

// A held stick moves the highlight only once, so tests call this between two pushes that should
// both count.
void Release(test::UiWorld& world) {
    world.Stick({0, 0});
}

TEST(ButtonInputManagerTest, TheFirstMoveStartsFromTheFirstRegisteredButton) {
    test::UiWorld world;
    Row row(world);
    // Nothing is selected yet, so the move is measured from Left, the first registered button. One
    // push to the right therefore lands on Middle rather than on Left itself.
    world.Stick({1, 0});
    EXPECT_EQ(world.manager->Selection(), &row.middle);
    EXPECT_FLOAT_EQ(row.middle.Owner().LocalScale().x, 1.1F);
    EXPECT_EQ(ButtonInputManager::GetActiveInputType(), ActiveInputType::Controller);
    EXPECT_EQ(world.SoundsOf("move"), 1);
}

TEST(ButtonInputManagerTest, HoldingTheStickMovesOnceUntilItReturnsExactlyToRest) {
    test::UiWorld world;
    Row row(world);
    world.Stick({1, 0});
    world.Step(5);
    EXPECT_EQ(world.manager->Selection(), &row.middle);
    // 0.3 is weaker than a full push but not zero, so the stick still counts as held and no second
    // move follows. Only the exact zero from Release arms the next one.
    world.Stick({0.3F, 0}); // eased off, not released
    EXPECT_EQ(world.manager->Selection(), &row.middle);
    Release(world);
    world.Stick({1, 0});
    EXPECT_EQ(world.manager->Selection(), &row.right);
    // The scale of a button that loses the highlight must go back from 1.1 to 1, or several
    // buttons would look selected.
    EXPECT_FLOAT_EQ(row.middle.Owner().LocalScale().x, 1);
}

TEST(ButtonInputManagerTest, AnEqualDiagonalMovesVertically) {
    test::UiWorld world;
    Row row(world);
    world.Stick({1, 0});
    Release(world);
    // From Middle, both Right at (3, 0) and Up at (0, 2) could be reached. With x and y equal the
    // vertical axis is taken, so Up is expected.
    world.Stick({0.8F, 0.8F});
    EXPECT_EQ(world.manager->Selection(), &row.up);
}

TEST(ButtonInputManagerTest, PushingPastTheLastButtonChangesNothingAndIsSilent) {
    test::UiWorld world;
    Row row(world);
    ButtonInputManager::Select(row.right);
    // A rest frame comes first so that the push is a fresh one. Otherwise the unchanged selection
    // could come from a push that was never considered.
    world.Stick({0, 0});
    world.Stick({1, 0});
    EXPECT_EQ(world.manager->Selection(), &row.right);
    EXPECT_EQ(world.SoundsOf("move"), 0);
    // The push counts as controller use even though no button lay in its direction.
    EXPECT_EQ(ButtonInputManager::GetActiveInputType(), ActiveInputType::Controller);
}

TEST(ButtonInputManagerTest, OnEqualDistancesTheEarliestRegisteredWins) {
    test::UiWorld world;
    auto& start = world.MakeButton("Start", {0, 0});
    // First at (2, 1) and Second at (2, -1) are both the square root of 5 away from Start and
    // equally far off the stick's axis. Only their registration order can separate them.
    auto& first = world.MakeButton("First", {2, 1});
    world.MakeButton("Second", {2, -1});
    ButtonInputManager::Select(start);
    world.Step();
    world.Stick({1, 0});
    EXPECT_EQ(world.manager->Selection(), &first);
}

TEST(ButtonInputManagerTest, TheNearestButtonInsideTheConeWins) {
    test::UiWorld world;
    auto& start = world.MakeButton("Start", {0, 0});
    world.MakeButton("Far", {5, 0});
    // Near is about 2.24 units away and beats Far at 5, although Far lies exactly on the axis.
    // Outside is closer still at about 1.51, but it sits some 82 degrees off the push and must not
    // be considered.
    auto& near = world.MakeButton("Near", {2, 1});
    world.MakeButton("Outside", {0.2F, 1.5F}); // closer, but almost straight up
    ButtonInputManager::Select(start);
    world.Step();
    world.Stick({1, 0});
    EXPECT_EQ(world.manager->Selection(), &near);
}

TEST(ButtonInputManagerTest, HiddenAndNonInteractableButtonsAreSkippedUntilTheyComeBack) {
    test::UiWorld world;
    auto& start = world.MakeButton("Start", {0, 0});
    auto& next = world.MakeButton("Next", {2, 0});
    auto& hidden = world.MakeButton("Hidden", {1, 0});
    auto& far = world.MakeButton("Far", {6, 0});
    // Hidden at x = 1 is inactive and Next at x = 2 is not interactable, so the first push has to
    // travel on to Far at x = 6.
    hidden.Owner().SetActive(false);
    next.SetInteractable(false);
    ButtonInputManager::Select(start);
    world.Step();
    world.Stick({1, 0});
    EXPECT_EQ(world.manager->Selection(), &far);

    next.SetInteractable(true);
    // Going back to Start repeats the same push with only Next changed. Hidden is still inactive,
    // so Next is now the nearest choice.
    ButtonInputManager::Select(start);
    Release(world);
    world.Stick({1, 0});
    EXPECT_EQ(world.manager->Selection(), &next);
}

TEST(ButtonInputManagerTest, ConfirmPressesTheSelectionAndANonInteractableOneStaysUnreachable) {
    test::UiWorld world;
    auto& start = world.MakeButton("Start", {0, 0});
    auto& locked = world.MakeButton("Locked", {2, 0});
    int startPresses = 0;
    int lockedPresses = 0;
    auto a = start.OnPressed.Add([&] { ++startPresses; });
    auto b = locked.OnPressed.Add([&] { ++lockedPresses; });
    locked.SetInteractable(false);
    ButtonInputManager::Select(start);
    world.Step();
    // Locked is the only button to the right and cannot be entered, so the highlight stays on
    // Start and Enter presses Start.
    world.Stick({1, 0});
    world.Key(rt::KeyCode::Enter);
    EXPECT_EQ(startPresses, 1);
    EXPECT_EQ(lockedPresses, 0);
}

TEST(ButtonInputManagerTest, ATouchRemovesTheHighlightAndSwitchesToTouch) {
    test::UiWorld world;
    Row row(world);
    std::vector<ActiveInputType> changes;
    auto listener =
        ButtonInputManager::OnInputFocusChanged.Add([&](ActiveInputType t) { changes.push_back(t); });
    world.Stick({1, 0});
    // The tap lands away from the four buttons. The highlight goes because of the touch itself,
    // not because another button was pressed.
    world.Tap({0, -4});
    EXPECT_EQ(world.manager->Selection(), nullptr);
    EXPECT_FLOAT_EQ(row.middle.Owner().LocalScale().x, 1);
    EXPECT_EQ(changes,
              (std::vector<ActiveInputType>{ActiveInputType::Controller, ActiveInputType::TouchOrMouse}));
}

TEST(ButtonInputManagerTest, TheTimeoutComesOnceAfterTwentySecondsAndATouchAfterFiveEndsIt) {
    test::UiWorld world;
    world.MakeButton("Start", {0, 0});
    std::vector<bool> reports;
    auto listener =
        ButtonInputManager::OnInputTimeout.Add([&](bool timedOut) { reports.push_back(timedOut); });
    // Nineteen frames of one second stay short of the limit of twenty. Three more pass it, and the
    // list must then hold a single true, not one for each later frame.
    world.driver.Step(19, 1.0);
    EXPECT_TRUE(reports.empty());
    world.driver.Step(3, 1.0);
    EXPECT_EQ(reports, std::vector<bool>{true});
    world.Tap({0, -4});
    EXPECT_EQ(reports, (std::vector<bool>{true, false}));
    EXPECT_LT(world.manager->TimeoutTime(), 1);

    // Within five seconds of the reset a touch does not reset the clock.
    world.driver.Step(3, 1.0);
    // About three seconds have passed since the reset, which is under five, so the clock keeps
    // running and nothing is reported.
    world.Tap({0, -4});
    EXPECT_GT(world.manager->TimeoutTime(), 3);
    EXPECT_EQ(reports.size(), 2U);
    // After five seconds it does, and reports false even without a time-out before it.
    world.driver.Step(3, 1.0);
    // The clock was not reset by the previous touch, so it now stands at about six seconds and
    // this touch does reset it.
    world.Tap({0, -4});
    EXPECT_LT(world.manager->TimeoutTime(), 1);
    EXPECT_EQ(reports, (std::vector<bool>{true, false, false}));
}

TEST(ButtonInputManagerTest, ControllerInputNeverResetsTheInactivityClock) {
    test::UiWorld world;
    world.MakeButton("Start", {0, 0});
    world.driver.Step(10, 1.0);
    world.Stick({1, 0});
    world.Key(rt::KeyCode::Enter);
    // The clock keeps the ten seconds from before the stick and the key. Only touches restart it
    // in these tests.
    EXPECT_GT(world.manager->TimeoutTime(), 10);
}

TEST(ButtonInputManagerTest, ANewerManagerReplacesTheOlderAndTakesOverRegisteredButtons) {
    test::UiWorld world;
    Row row(world);
    // Adding a second manager to the running scene replaces the first at once. The checks below
    // run before another frame, and the four buttons registered with the old manager must already
    // belong to the new one.
    auto& newer = world.Runtime().CreateObject("Focus 2").AddComponent<ButtonInputManager>();
    EXPECT_EQ(ButtonInputManager::Instance(), &newer);
    EXPECT_TRUE(world.manager->Owner().Destroyed());
    EXPECT_EQ(newer.ButtonCount(), 4U);
    // Gives the new manager a frame with the stick at rest before the push.
    world.Step();
    world.Stick({1, 0});
    EXPECT_EQ(newer.Selection(), &row.middle);
}

TEST(ButtonInputManagerTest, AManagerOfASceneLoadedBesideWaitsWithoutTakingTheButtons) {
    test::UiWorld world;
    Row row(world);
    world.Runtime().Scenes().Register(
        "Beside", [](rt::Scene& scene) { scene.CreateObject("Focus").AddComponent<ButtonInputManager>(); });
    // Unlike a manager added to the running scene, one that arrives with an additively loaded
    // scene must leave the current instance and its buttons alone.
    ASSERT_TRUE(world.driver.LoadScene("Beside", rt::LoadMode::Additive));
    const auto* beside =
        world.Runtime().Scenes().GetSceneByName("Beside")->FindComponent<ButtonInputManager>();
    ASSERT_NE(beside, nullptr);
    EXPECT_EQ(ButtonInputManager::Instance(), world.manager);
    EXPECT_EQ(beside->ButtonCount(), 0U) << "two managers would both move the highlight";
    EXPECT_EQ(world.manager->ButtonCount(), 4U);
    world.Stick({1, 0});
    EXPECT_EQ(world.manager->Selection(), &row.middle);
}

TEST(ButtonInputManagerTest, PausedNavigationIgnoresTheStickUntilResumed) {
    test::UiWorld world;
    Row row(world);
    ButtonInputManager::Pause();
    world.Stick({1, 0});
    EXPECT_EQ(world.manager->Selection(), nullptr);
    ButtonInputManager::Resume();
    // The stick was pushed while navigation was paused, so it has to return to rest before the
    // next push can count as a new one.
    Release(world);
    world.Stick({1, 0});
    EXPECT_EQ(world.manager->Selection(), &row.middle);
}

// A back button with a return binding, enabled when `enabled`.
SpriteButton& BackButton(test::UiWorld& world, const std::string& name, int& presses,
                         std::vector<rt::Subscription>& keep) {
    auto& button = world.MakeButton(name, {0, -3});
    // The object is switched off before the return binding is added and given its button. Tests
    // activate it later, and the order in which they do so decides the order of the stack.
    button.Owner().SetActive(false);
    button.Owner().AddComponent<ButtonInputEvent>().spriteButton = &button;
    // The handler refers to the caller's counter, so that counter must outlive the subscription
    // stored in keep.
    keep.push_back(button.OnPressed.Add([&presses] { ++presses; }));
    return button;
}

TEST(ButtonInputEventTest, TheReturnActionPressesOnlyTheTopOfTheStack) {
    test::UiWorld world;
    int menuPresses = 0;
    int windowPresses = 0;
    std::vector<rt::Subscription> keep;
    auto& menu = BackButton(world, "Menu Back", menuPresses, keep);
    auto& window = BackButton(world, "Window Back", windowPresses, keep);
    menu.Owner().SetActive(true);
    // Window is activated after Menu and so lies on top. The first Escape must reach it alone.
    window.Owner().SetActive(true);
    world.Step();

    world.Key(rt::KeyCode::Escape);
    EXPECT_EQ(windowPresses, 1);
    EXPECT_EQ(menuPresses, 0);

    // Deactivating the top entry takes it off the stack, which gives the next Escape to Menu.
    window.Owner().SetActive(false);
    world.Key(rt::KeyCode::Escape);
    EXPECT_EQ(menuPresses, 1);
    EXPECT_EQ(windowPresses, 1);
}

TEST(ButtonInputEventTest, AnEntryDestroyedBelowTheTopDoesNotBlockTheOnesUnderIt) {
    test::UiWorld world;
    int basePresses = 0;
    int middlePresses = 0;
    int topPresses = 0;
    std::vector<rt::Subscription> keep;
    auto& base = BackButton(world, "Base Back", basePresses, keep);
    auto& middle = BackButton(world, "Middle Back", middlePresses, keep);
    auto& top = BackButton(world, "Top Back", topPresses, keep);
    base.Owner().SetActive(true);
    middle.Owner().SetActive(true);
    top.Owner().SetActive(true);
    // Middle is destroyed while Top still covers it, so it is not the entry being removed from the
    // top. Once Top is switched off as well, Escape must get past the dead entry to Base.
    middle.Owner().Destroy();
    top.Owner().SetActive(false);
    world.Step();

    world.Key(rt::KeyCode::Escape);
    EXPECT_EQ(basePresses, 1);
    EXPECT_EQ(topPresses, 0);
}

} // namespace
} // namespace brixelo
