/*
 * Checks a slider whose amount between 0 and 1 sets the width of a fill, a caption and a reported
 * value. Amounts arrive from code or from a pointer on the track, and both are held to the same
 * range. The slider is built by hand on a track 4 units wide, and the expected positions follow
 * from that width.
 */
#include "ui/SpriteSlider.h"
#include "ui/UiWorld.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace brixelo {
namespace {

// A 4 x 0.5 track at `at` with its fill and caption, built as a template would.
SpriteSlider& MakeSlider(test::UiWorld& world, rt::Vec2 at) {
    rt::GameObject& object = world.Runtime().CreateObject("Slider");
    // Inactive until the fields are set, so the slider first becomes active with its fill, caption
    // and name in place.
    object.SetActive(false);
    object.SetLocalPosition(at);
    auto& track = object.AddComponent<rt::SpriteRenderer>(test::UiWorld::Picture("Track"));
    track.SetDrawMode(rt::DrawMode::Sliced);
    track.SetSize({4, 0.5F});
    rt::GameObject& fill = object.CreateChild("Fill");
    // The small vertical offset lets the test see that resizing moves the fill sideways only.
    fill.SetLocalPosition({0, 0.1F});
    auto& slider = object.AddComponent<SpriteSlider>();
    slider.sliderSprite = &fill.AddComponent<rt::SpriteRenderer>(test::UiWorld::Picture("Fill"));
    slider.text = &object.CreateChild("Caption").AddComponent<rt::TextLabel>();
    slider.textName = "Music";
    object.SetActive(true);
    return slider;
}

TEST(SpriteSliderTest, TheAmountIsClampedAndTheFillGrowsFromTheLeftEdge) {
    struct Case {
        float amount;
        float reported;
        std::string caption;
    };
    const Case cases[] = {
        {1.7F, 1, "Music (100%)"},       {std::numeric_limits<float>::quiet_NaN(), 0, "Music (0%)"},
        {-0.5F, 0, "Music (0%)"},        {0.456F, 0.456F, "Music (46%)"},
        {0.125F, 0.125F, "Music (12%)"}, // a half goes to the even neighbour
        {0.375F, 0.375F, "Music (38%)"},
    };
    for (const Case& c : cases) {
        test::UiWorld world;
        auto& slider = MakeSlider(world, {1, 1});
        // Outside the valid range, so a listener that was not called cannot pass for an amount of
        // 0.
        float reported = -1;
        auto listener = slider.OnPercentageSet.Add([&](float value) { reported = value; });
        slider.SetPercentage(c.amount);
        SCOPED_TRACE(c.caption);
        EXPECT_FLOAT_EQ(reported, c.reported);
        EXPECT_FLOAT_EQ(slider.sliderSprite->DrawnSize().x, c.reported * 4);
        EXPECT_FLOAT_EQ(slider.sliderSprite->DrawnSize().y, 0.5F);
        const rt::Vec3 fill = slider.sliderSprite->Owner().LocalPosition();
        // The fill is placed by its centre, so it must shift as it shrinks. For 0.456 the width is
        // 1.824 and the centre -1.088, which keeps the left edge at -2.
        EXPECT_FLOAT_EQ(fill.x, (c.reported * 4 - 4) / 2);
        EXPECT_FLOAT_EQ(fill.y, 0.1F);
        EXPECT_EQ(slider.text->Text(), c.caption);
    }
}

TEST(SpriteSliderTest, WithoutThePercentageTheCaptionIsTheNameAlone) {
    test::UiWorld world;
    auto& slider = MakeSlider(world, {0, 0});
    slider.addPercentageToText = false;
    slider.SetText("Sound");
    slider.SetPercentage(0.3F);
    EXPECT_EQ(slider.text->Text(), "Sound");
}

TEST(SpriteSliderTest, APressAndADragSetTheFractionUnderThePointer) {
    test::UiWorld world;
    auto& slider = MakeSlider(world, {1, 1});
    slider.SetPercentage(0.5F);
    // The track is centred on x = 1 and runs from -1 to 3, so x = 0 is a quarter of the way along.
    const rt::Vec2 quarter = world.camera->WorldToScreen(rt::Vec3(0, 1));
    world.driver.TouchBegin(1, quarter);
    world.Step();
    EXPECT_NEAR(slider.LastAmount(), 0.25F, 1e-3);
    // x = 9 would be (9 + 1) / 4 = 2.5, which is held at 1.
    world.driver.TouchMove(1, world.camera->WorldToScreen(rt::Vec3(9, 1))); // dragged past the end
    world.Step();
    EXPECT_FLOAT_EQ(slider.LastAmount(), 1);
    world.driver.TouchEnd(1, quarter);
    world.Step();

    slider.interactable = false;
    // This tap would set 0.25 if the slider still listened.
    world.Tap({0, 1});
    EXPECT_FLOAT_EQ(slider.LastAmount(), 1);
}

} // namespace
} // namespace brixelo
