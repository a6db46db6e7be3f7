// Faders: idle until the input timeout, a picture or label fades out in 1 s and is switched off 1 s
// later; the next touch brings it back at once.
#include "platform/headless/HeadlessDriver.h"
#include "runtime/GameObject.h"
#include "runtime/SpriteRenderer.h"
#include "runtime/TextLabel.h"
#include "support/TempDir.h"
#include "ui/ButtonInputManager.h"
#include "ui/FadeSpriteOnTimeout.h"
#include "ui/FadeTextOnTimeout.h"

#include <gtest/gtest.h>

namespace brixelo {
namespace {

// Raises the timeout event directly instead of waiting for a manager to count the idle time, so
// the timings below start exactly at TimeOut.
class FadeOnTimeoutTest : public ::testing::Test {
protected:
    // Rounds to the nearest whole number of steps, so that a quotient just under a whole number
    // does not lose a step: 0.5 s gives 25 steps and 0.52 s gives 26.
    void Seconds(double seconds) { driver.Step(static_cast<int>(seconds / 0.02 + 0.5), 0.02); }
    static void TimeOut(bool timedOut) { ButtonInputManager::OnInputTimeout.Notify(timedOut); }

    template <class Target, class Fader>
    Target& Make() {
        rt::GameObject& object = driver.Runtime().CreateObject("Faded");
        auto& target = object.AddComponent<Target>();
        // The fader receives its target as a constructor argument, so the target must be added
        // first.
        object.AddComponent<Fader>(target);
        driver.Step();
        return target;
    }

    template <class Target>
    void FadesOutAndComesBack(Target& target) {
        TimeOut(true);
        Seconds(0.5);
        EXPECT_GT(target.GetColor().a, 0);
        EXPECT_LT(target.GetColor().a, 1);
        EXPECT_TRUE(target.Enabled());
        // Together with the half second before, this makes 1.02 s, just past the end of the fade.
        Seconds(0.52);
        EXPECT_EQ(target.GetColor().a, 0);
        EXPECT_FALSE(target.Enabled()) << "switched off a second after the timeout";
        TimeOut(false);
        EXPECT_EQ(target.GetColor().a, 1);
        EXPECT_TRUE(target.Enabled());
        TimeOut(true);
        Seconds(0.3);
        TimeOut(false);
        EXPECT_EQ(target.GetColor().a, 1) << "a touch during the fade restores it at once";
        // The second fade was stopped after 0.3 s. Waiting 1.5 s more goes well past the moment
        // when its switch-off was due.
        Seconds(1.5);
        EXPECT_TRUE(target.Enabled()) << "and the pending switch-off is gone";
    }

    test::TempDir dir;
    platform::HeadlessDriver driver{dir.Path()};
};

TEST_F(FadeOnTimeoutTest, PictureFadesOutAndComesBackOnATouch) {
    auto& sprite = Make<rt::SpriteRenderer, FadeSpriteOnTimeout>();
    FadesOutAndComesBack(sprite);
}

TEST_F(FadeOnTimeoutTest, LabelFadesOutAndComesBackOnATouch) {
    auto& label = Make<rt::TextLabel, FadeTextOnTimeout>();
    FadesOutAndComesBack(label);
}

TEST_F(FadeOnTimeoutTest, APictureTheSceneHidStaysHiddenALabelComesBack) {
    auto& sprite = Make<rt::SpriteRenderer, FadeSpriteOnTimeout>();
    auto& label = Make<rt::TextLabel, FadeTextOnTimeout>();
    // Both are hidden before the timeout. The picture's fader respects that when the touch comes,
    // while the label's fader switches its label on regardless.
    sprite.SetEnabled(false);
    label.SetEnabled(false);
    TimeOut(true);
    Seconds(2.1);
    TimeOut(false);
    EXPECT_FALSE(sprite.Enabled());
    EXPECT_TRUE(label.Enabled());
}

} // namespace
} // namespace brixelo
