/*
 * Checks what a sprite button does when pressed, disabled, touched and focused. A press runs in a
 * fixed order through the subclass hook, the listeners and the scene event, with a sound and a
 * shake beside it, and a disabled button stops all of that at the start. Presses come either from
 * a direct call or from a finger on the screen that the touch areas sort out.
 */
#include "runtime/TweenManager.h"
#include "ui/SpriteButton.h"
#include "ui/UiWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace brixelo {
namespace {

// Writes the subclass hook into the same log as the listeners, so their relative order can be
// compared. `log` must be set before the first press, since Pressed() uses it unchecked.
class RecordingButton : public SpriteButton {
public:
    std::vector<std::string>* log = nullptr;

protected:
    void Pressed() override { log->push_back("Pressed"); }
};

TEST(SpriteButtonTest, PressPlaysTheSoundThenCallsTheSubclassTheListenersAndTheSceneEvent) {
    test::UiWorld world;
    std::vector<std::string> log;
    auto& button = world.MakeButton<RecordingButton>("Play", {0, 0});
    button.log = &log;
    auto listener = button.OnPressed.Add([&] { log.push_back("OnPressed"); });
    button.scenePressedEvent.push_back([&] { log.push_back("scene"); });

    button.Press();

    EXPECT_EQ(log, (std::vector<std::string>{"Pressed", "OnPressed", "scene"}));
    const auto& sounds = world.driver.AudioLog().Started();
    ASSERT_EQ(sounds.size(), 1U);
    EXPECT_EQ(sounds[0].clip, "click");
    EXPECT_EQ(sounds[0].group, "UI");
    // The pitch may vary by 2 % either way from one press to the next, so a range is checked and
    // not a value.
    EXPECT_GE(sounds[0].pitch, 0.98F);
    EXPECT_LE(sounds[0].pitch, 1.02F);
}

TEST(SpriteButtonTest, ANonInteractableButtonIgnoresPressesEntirely) {
    test::UiWorld world;
    std::vector<std::string> log;
    auto& button = world.MakeButton<RecordingButton>("Play", {0, 0});
    button.log = &log;
    auto listener = button.OnPressed.Add([&] { log.push_back("OnPressed"); });
    button.SetInteractable(false);

    // Both ways in are tried: the direct call and a finger on the button's centre.
    button.Press();
    world.Tap({0, 0});

    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(world.driver.AudioLog().Started().empty());
    EXPECT_FALSE(button.shakeTween.IsActive());
}

TEST(SpriteButtonTest, WithoutAnInactivePictureOnlyTheTintAndCaptionAlphaChange) {
    test::UiWorld world;
    auto& button = world.MakeButton("Play", {0, 0});
    auto& caption = button.Owner().CreateChild("Caption").AddComponent<rt::TextLabel>("Play");
    button.text = &caption;
    // The alpha differs from the other channels, so the caption check can tell that it takes the
    // alpha of 0.4.
    button.unInteractableColor = {0.5F, 0.5F, 0.5F, 0.4F};
    const auto picture = button.spriteRenderer->GetSprite();

    button.SetInteractable(false);
    EXPECT_EQ(button.spriteRenderer->GetSprite(), picture);
    EXPECT_EQ(button.spriteRenderer->GetColor(), button.unInteractableColor);
    EXPECT_FLOAT_EQ(caption.GetColor().a, 0.4F);

    button.SetInteractable(true);
    EXPECT_EQ(button.spriteRenderer->GetColor(), rt::Color::White());
    EXPECT_FLOAT_EQ(caption.GetColor().a, 1);
}

TEST(SpriteButtonTest, WithAnInactivePictureThePictureFollowsTheState) {
    test::UiWorld world;
    auto& button = world.MakeButton("Play", {0, 0});
    // Kept to compare later: once enabled again, the button has to bring back its original picture
    // without being given it a second time.
    const auto active = button.spriteRenderer->GetSprite();
    button.buttonInActive = test::UiWorld::Picture("Off");

    button.SetInteractable(false);
    EXPECT_EQ(button.spriteRenderer->GetSprite(), button.buttonInActive);
    button.SetInteractable(true);
    EXPECT_EQ(button.spriteRenderer->GetSprite(), active);
}

TEST(SpriteButtonTest, RepeatedPressesRestartOneKeptShake) {
    test::UiWorld world;
    auto& button = world.MakeButton("Play", {2, 1});
    button.Press();
    const rt::TweenHandle first = button.shakeTween;
    // The second and third presses come while the shake is still under way, the case in which a
    // new tween per press would pile up or start from a displaced position.
    world.Step(2);
    button.Press();
    world.Step();
    button.Press();

    EXPECT_EQ(button.shakeTween, first);
    EXPECT_TRUE(button.shakeTween.IsPlaying());
    // Counts the tweens of the whole runtime, so a second shake would show even if the button had
    // lost its handle.
    EXPECT_EQ(world.Runtime().Tweens().ActiveCount(), 1U);
    world.Step(20);
    // Kept after it finished, and back where it started.
    EXPECT_TRUE(button.shakeTween.IsActive());
    EXPECT_EQ(button.Owner().Position(), rt::Vec3(2, 1));
}

TEST(SpriteButtonTest, ATouchPressesOnlyTheTopmostButton) {
    test::UiWorld world;
    auto& below = world.MakeButton("Below", {0, 0});
    auto& above = world.MakeButton("Above", {0, 0});
    // Both buttons cover the same place, so the order alone decides which one gets the touch.
    above.GetComponent<rt::TouchArea>()->SetOrder(1);
    int belowPresses = 0;
    int abovePresses = 0;
    auto a = below.OnPressed.Add([&] { ++belowPresses; });
    auto b = above.OnPressed.Add([&] { ++abovePresses; });

    // Buttons are 1 x 0.5 units, reaching 0.5 sideways and 0.25 up from the centre, so this point
    // lies inside both.
    world.Tap({0.2F, 0.1F});

    EXPECT_EQ(abovePresses, 1);
    EXPECT_EQ(belowPresses, 0);
}

TEST(SpriteButtonTest, SelectionEnlargesTheButtonAndDeselectionRestoresIt) {
    test::UiWorld world;
    auto& button = world.MakeButton("Play", {0, 0});
    button.OnSelect();
    EXPECT_FLOAT_EQ(button.Owner().LocalScale().x, 1.1F);
    button.OnDeselect();
    EXPECT_EQ(button.Owner().LocalScale(), rt::Vec3::One());
}

} // namespace
} // namespace brixelo
