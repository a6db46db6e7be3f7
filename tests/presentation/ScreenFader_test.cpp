/*
 * Checks the overlay that covers and uncovers the screen, and the vignette picture that follows a
 * setting. The first cover or uncover request builds the overlay, from a registered template if
 * there is one, and later requests reuse it. Stepping the world then moves its alpha between 0 and
 * 1, and a periodic check switches the overlay off once it is transparent. Since the fader is
 * reached through a static instance, the overlay helpers work only after a first request.
 */
#include "presentation/PresentationWorld.h"
#include "presentation/ScreenFader.h"
#include "presentation/Vignette.h"
#include "runtime/SpriteRenderer.h"

#include <gtest/gtest.h>

namespace brixelo {
namespace {

using test::PresentationWorld;

class ScreenFaderTest : public ::testing::Test {
protected:
    rt::SpriteRenderer& Overlay() { return *ScreenFader::Instance()->spriteRenderer; }
    float Alpha() { return Overlay().GetColor().a; }
    // Frames of 0.05 s.
    void Seconds(float seconds) { world.Step(static_cast<int>(seconds / 0.05F + 0.5F), 0.05); }

    PresentationWorld world;
};

TEST_F(ScreenFaderTest, CoveringBuildsOneKeptOverlayAndFadesItIn) {
    // Set before the overlay exists, so it also shows that the order is remembered for one built
    // later.
    ScreenFader::SetSortingOrder(100);
    ScreenFader::HideScreen(world.Runtime(), 0.25F);
    ScreenFader* fader = ScreenFader::Instance();
    ASSERT_NE(fader, nullptr);
    EXPECT_EQ(fader->Owner().GetScene(), &world.Runtime().Scenes().KeptScene());
    EXPECT_TRUE(Overlay().IsVisible());
    EXPECT_EQ(Overlay().SortingOrder(), 100);
    EXPECT_EQ(fader->Owner().Position(), (rt::Vec3{0, 0, 100}));
    EXPECT_EQ(Alpha(), 0);
    // Four of the five frames in a 0.25 s cover, so the alpha must lie between the ends; the fifth
    // brings it to exactly 1.
    Seconds(0.2F);
    EXPECT_GT(Alpha(), 0);
    EXPECT_LT(Alpha(), 1);
    Seconds(0.05F);
    EXPECT_EQ(Alpha(), 1);
    EXPECT_EQ(Overlay().GetColor().WithAlpha(1), rt::Color::Black()) << "the template's colour is kept";
    ScreenFader::HideScreen(world.Runtime(), 0.25F);
    EXPECT_EQ(ScreenFader::Instance(), fader);
}

// The second requests ask for 5 s, yet the cover still ends after 0.25 s and the uncover after
// 0.35 s. At 0.3 s the uncover is not quite done, which shows that it runs for its first length
// and not a shorter one.
TEST_F(ScreenFaderTest, FadesReplayWithTheirFirstDurations) {
    ScreenFader::HideScreen(world.Runtime(), 0.25F);
    Seconds(0.25F);
    ScreenFader::DisplayScreen(world.Runtime(), 0.35F);
    Seconds(0.35F);
    EXPECT_EQ(Alpha(), 0);
    ScreenFader::HideScreen(world.Runtime(), 5);
    Seconds(0.25F);
    EXPECT_EQ(Alpha(), 1);
    ScreenFader::DisplayScreen(world.Runtime(), 5);
    Seconds(0.3F);
    EXPECT_GT(Alpha(), 0);
    Seconds(0.05F);
    EXPECT_EQ(Alpha(), 0);
}

// The cover is stopped 0.1 s into its 0.25 s. The uncover sets the alpha to 1 at once, before any
// frame runs, and then fades from there.
TEST_F(ScreenFaderTest, UncoveringDuringACoverCompletesItFirst) {
    ScreenFader::HideScreen(world.Runtime(), 0.25F);
    Seconds(0.1F);
    ScreenFader::DisplayScreen(world.Runtime(), 0.35F);
    EXPECT_EQ(Alpha(), 1);
    Seconds(0.35F);
    EXPECT_EQ(Alpha(), 0) << "the finished cover does not fight the uncover";
}

// The uncover ends at 0.35 s but the check comes at 0.5 s: at 0.4 s the overlay is clear yet still
// drawn, and at 0.55 s it is off. A new cover must switch it on again at once.
TEST_F(ScreenFaderTest, TheTransparentOverlayIsSwitchedOffAtTheNextHalfSecondCheck) {
    ScreenFader::HideScreen(world.Runtime(), 0.25F);
    Seconds(0.25F);
    ScreenFader::DisplayScreen(world.Runtime(), 0.35F);
    Seconds(0.4F);
    EXPECT_EQ(Alpha(), 0);
    EXPECT_TRUE(Overlay().IsVisible()) << "still drawn until the check";
    Seconds(0.15F);
    EXPECT_FALSE(Overlay().IsVisible());
    ScreenFader::HideScreen(world.Runtime(), 0.25F);
    EXPECT_TRUE(Overlay().IsVisible());
}

// At the 0.5 s check a 0.7 s fade is still partly opaque, so the overlay stays on. The check
// repeats, and the one at 1.0 s finds it clear.
TEST_F(ScreenFaderTest, ASlowUncoverIsSwitchedOffOnlyOnceTransparent) {
    ScreenFader::DisplayScreen(world.Runtime(), 0.7F);
    Seconds(0.55F);
    EXPECT_TRUE(Overlay().IsVisible()) << "not yet transparent at the first check";
    Seconds(0.5F);
    EXPECT_FALSE(Overlay().IsVisible());
}

TEST_F(ScreenFaderTest, ATemplateGivesThePictureAndColour) {
    // Registered before the first request, since that is when the overlay is built.
    world.Runtime().GetTemplates().Register(ScreenFader::kTemplate, [](rt::GameObject& object) {
        object.AddComponent<rt::SpriteRenderer>().SetColor({0.2F, 0.4F, 0.6F, 0.5F});
        object.AddComponent<ScreenFader>();
    });
    ScreenFader::DisplayScreen(world.Runtime(), 0.35F);
    // The template's colour is kept but its alpha of 0.5 is replaced by 1, because an uncover
    // starts from a fully covered screen.
    EXPECT_EQ(Overlay().GetColor(), (rt::Color{0.2F, 0.4F, 0.6F, 1}));
}

TEST(VignetteTest, ShowsExactlyWhileTheSettingIsOn) {
    PresentationWorld world;
    bool enabled = true;
    // The setting is read through this function, so changing the local variable changes the
    // answer. The picture follows at UpdateState, with no frame needed in between.
    PresentationSettings::Connect({.vignette = [&] { return enabled; }});
    rt::GameObject& object = world.Object("Vignette");
    auto& picture = object.AddComponent<rt::SpriteRenderer>();
    object.AddComponent<Vignette>();
    world.Step();
    EXPECT_TRUE(picture.IsVisible());
    EXPECT_EQ(picture.SortingOrder(), Vignette::kSortingOrder);
    EXPECT_EQ(object.Position().z, 382);
    enabled = false;
    Vignette::UpdateState();
    EXPECT_FALSE(picture.IsVisible());
    enabled = true;
    Vignette::UpdateState();
    EXPECT_TRUE(picture.IsVisible());
}

} // namespace
} // namespace brixelo
