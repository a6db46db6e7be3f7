/*
 * Checks how keys, pad buttons and the stick become move axes and named actions. Each test feeds
 * device events to a headless driver, runs frames with `Step`, and reads the result from the
 * controller that the driver's runtime holds. Events have to come before the `Step` that should
 * see them, so input is set first and read during or after that frame. Three suites are driven by
 * tables of inputs and expected values, and two plain tests cover unbound names and replaced
 * bindings.
 */
#include "platform/headless/HeadlessDriver.h"
#include "support/CaseNames.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <variant>

namespace brixelo::rt {
namespace {

using brixelo::test::PrintTo;

using platform::HeadlessDriver;

class ControllerTest : public testing::Test {
protected:
    // Looks the controller up on each call, so the fixture keeps no reference of its own into the
    // runtime.
    Controller& Pad() { return driver.Runtime().GetInput().GetController(); }
    Vec2 Move() { return {Pad().Axis(controls::kMoveHorizontal), Pad().Axis(controls::kMoveVertical)}; }

    // Must stay declared before `driver`: members are built in order, so the path exists when the
    // driver takes it, and the folder is destroyed only after the driver is gone.
    test::TempDir dir;
    HeadlessDriver driver{dir.Path()};
};

// A step of a key sequence: press (+) or release (-) a key or a pad button.
struct Step {
    // Holding either kind of input in one field lets a single sequence mix keys and pad buttons,
    // which the shared-order case depends on.
    std::variant<KeyCode, GamepadButton> input;
    bool press;
};
struct LastPressedCase {
    const char* name;
    std::vector<Step> steps;
    Vec2 expected;
};

class LastPressedWinsTest : public ControllerTest, public testing::WithParamInterface<LastPressedCase> {};

// Replays the sequence with one frame per step, then reads the axes once at the end. Only the
// final state is compared, so a case that cares about an intermediate state needs its own shorter
// sequence.
TEST_P(LastPressedWinsTest, MoveAxesFollowTheLatestHeldDirection) {
    for (const Step& s : GetParam().steps) {
        if (const auto* key = std::get_if<KeyCode>(&s.input))
            s.press ? driver.PressKey(*key) : driver.ReleaseKey(*key);
        else
            s.press ? driver.PressButton(std::get<GamepadButton>(s.input))
                    : driver.ReleaseButton(std::get<GamepadButton>(s.input));
        // A frame after each step keeps two presses from landing in the same frame, so the order
        // of presses is unambiguous.
        driver.Step();
    }
    EXPECT_EQ(Move(), GetParam().expected) << GetParam().name;
}

// Only one direction counts at a time, across both axes: W then D gives {1, 0}, not {1, 1}.
// Releasing D while W is still held gives {0, 1}, so earlier presses are remembered for as long as
// they are held. Up is +y and right is +x.
INSTANTIATE_TEST_SUITE_P(
    Keys, LastPressedWinsTest,
    testing::Values(
        LastPressedCase{"single key", {{KeyCode::D, true}}, {1, 0}},
        LastPressedCase{
            "opposite pressed later wins", {{KeyCode::LeftArrow, true}, {KeyCode::RightArrow, true}}, {1, 0}},
        LastPressedCase{
            "releasing the later returns to the earlier",
            {{KeyCode::LeftArrow, true}, {KeyCode::RightArrow, true}, {KeyCode::RightArrow, false}},
            {-1, 0}},
        LastPressedCase{"orthogonal pressed later wins", {{KeyCode::W, true}, {KeyCode::D, true}}, {1, 0}},
        LastPressedCase{"orthogonal earlier comes back",
                        {{KeyCode::W, true}, {KeyCode::D, true}, {KeyCode::D, false}},
                        {0, 1}},
        LastPressedCase{"releasing the earlier keeps the later",
                        {{KeyCode::S, true}, {KeyCode::A, true}, {KeyCode::S, false}},
                        {-1, 0}},
        LastPressedCase{"keys and d-pad share one order",
                        {{KeyCode::UpArrow, true}, {GamepadButton::DpadLeft, true}},
                        {-1, 0}},
        LastPressedCase{"d-pad then key", {{GamepadButton::DpadDown, true}, {KeyCode::D, true}}, {1, 0}},
        LastPressedCase{"all released", {{KeyCode::W, true}, {KeyCode::W, false}}, {0, 0}}),
    test::CaseName<LastPressedCase>);

struct StickCase {
    Vec2 stick;
    std::vector<KeyCode> keys;
    Vec2 expected;
};
// Found by GoogleTest through the argument's type. It prints the number of keys, not which ones,
// so a failure message has to be matched to its row by the stick value.
void PrintTo(const StickCase& c, std::ostream* out) {
    *out << "stick " << c.stick << " with " << c.keys.size() << " keys held";
}

class StickAxisTest : public ControllerTest, public testing::WithParamInterface<StickCase> {};

TEST_P(StickAxisTest, TheLargerOfStickAndKeysWins) {
    // Stick and keys are both set before the one `Step`, so the same frame has to choose between
    // them.
    driver.MoveStick(GetParam().stick);
    for (KeyCode key : GetParam().keys)
        driver.PressKey(key);
    driver.Step();
    EXPECT_EQ(Move(), GetParam().expected);
}

// The choice is made per axis and by magnitude: stick 0.5 against key A gives -1, while stick {0,
// 0.7} with D gives {1, 0.7} because no key competes on y. Values beyond the dead zone pass
// through without rescaling, as 0.5 stays 0.5.
INSTANTIATE_TEST_SUITE_P(Sources, StickAxisTest,
                         testing::Values(StickCase{{0.5F, -0.6F}, {}, {0.5F, -0.6F}},
                                         StickCase{{0.1F, -0.19F}, {}, {0, 0}}, // inside the dead zone
                                         StickCase{{0.5F, 0}, {KeyCode::A}, {-1, 0}},
                                         StickCase{{-1, 0}, {KeyCode::D}, {1, 0}}, // a tie goes to the keys
                                         StickCase{{0, 0.7F}, {KeyCode::D}, {1, 0.7F}},
                                         StickCase{{1.5F, 0}, {}, {1, 0}})); // clamped

// The action is a view and owns no characters, so it must refer to text that outlives the
// registered cases, as the `controls` constants do.
struct ActionCase {
    std::variant<KeyCode, GamepadButton> input;
    std::string_view action;
};
void PrintTo(const ActionCase& c, std::ostream* out) {
    *out << c.action << (std::holds_alternative<KeyCode>(c.input) ? " by key " : " by button ")
         << std::visit([](auto code) { return static_cast<int>(code); }, c.input);
}

class DefaultActionTest : public ControllerTest, public testing::WithParamInterface<ActionCase> {};

TEST_P(DefaultActionTest, WentDownForOneFrameAndHeldUntilReleased) {
    const ActionCase& c = GetParam();
    // Sends the press or release to the right device call, depending on which alternative the
    // variant holds.
    auto press = [&](bool down) {
        if (const auto* key = std::get_if<KeyCode>(&c.input))
            down ? driver.PressKey(*key) : driver.ReleaseKey(*key);
        else
            down ? driver.PressButton(std::get<GamepadButton>(c.input))
                 : driver.ReleaseButton(std::get<GamepadButton>(c.input));
    };
    std::vector<std::pair<bool, bool>> seen; // (went down, held) per frame
    // The flags are sampled inside the frame, because `WentDown` is true for a single frame and
    // would be missed by a look after `Step(2)`. The list is declared before the subscription
    // whose callback fills it, so it is destroyed later.
    auto subscription = driver.Runtime().GetStreams().EveryFrame(
        [&] { seen.emplace_back(Pad().WentDown(c.action), Pad().Held(c.action)); });
    press(true);
    // Two frames with the input down separate the flags: the first records {true, true}, the
    // second {false, true}. The frame after the release records {false, false}.
    driver.Step(2);
    press(false);
    driver.Step();
    EXPECT_EQ(seen, (std::vector<std::pair<bool, bool>>{{true, true}, {false, true}, {false, false}}))
        << c.action;
}

// Cases are named by index because one action fills several rows, and test names within a suite
// must be unique.
INSTANTIATE_TEST_SUITE_P(Defaults, DefaultActionTest,
                         testing::Values(ActionCase{KeyCode::Enter, controls::kConfirm},
                                         ActionCase{KeyCode::Space, controls::kConfirm},
                                         ActionCase{GamepadButton::South, controls::kConfirm},
                                         ActionCase{KeyCode::Escape, controls::kReturn},
                                         ActionCase{KeyCode::Backspace, controls::kReturn},
                                         ActionCase{GamepadButton::East, controls::kReturn},
                                         ActionCase{KeyCode::Q, controls::kSwitchTabLeft},
                                         ActionCase{GamepadButton::LeftShoulder, controls::kSwitchTabLeft},
                                         ActionCase{KeyCode::E, controls::kSwitchTabRight},
                                         ActionCase{GamepadButton::RightShoulder, controls::kSwitchTabRight},
                                         ActionCase{KeyCode::R, controls::kSwitchVariantUp},
                                         ActionCase{GamepadButton::RightTrigger, controls::kSwitchVariantUp},
                                         ActionCase{KeyCode::F, controls::kSwitchVariantDown},
                                         ActionCase{GamepadButton::LeftTrigger, controls::kSwitchVariantDown},
                                         ActionCase{KeyCode::G, controls::kFill},
                                         ActionCase{GamepadButton::West, controls::kFill},
                                         ActionCase{KeyCode::P, controls::kPick},
                                         ActionCase{GamepadButton::North, controls::kPick}),
                         [](const auto& testCase) { return std::to_string(testCase.index); });

TEST_F(ControllerTest, AnUnboundActionIsNeverHeld) {
    // A real key is held so that the checks run against live input. Unknown names then answer
    // false and 0 instead of failing.
    driver.PressKey(KeyCode::Enter);
    driver.Step();
    EXPECT_FALSE(Pad().Held("Jump"));
    EXPECT_EQ(Pad().Axis("Turn"), 0);
}

TEST_F(ControllerTest, ReplacedBindingsTakeEffect) {
    ControllerBindings bindings;
    // Assigning the list replaces it whole, so Z is its only entry and Enter, which confirms by
    // default, no longer does.
    bindings.keyActions = {{KeyCode::Z, std::string(controls::kConfirm)}};
    Pad().SetBindings(bindings);
    driver.PressKey(KeyCode::Enter);
    driver.Step();
    EXPECT_FALSE(Pad().Held(controls::kConfirm));
    driver.PressKey(KeyCode::Z);
    driver.Step();
    EXPECT_TRUE(Pad().Held(controls::kConfirm));
}

} // namespace
} // namespace brixelo::rt
