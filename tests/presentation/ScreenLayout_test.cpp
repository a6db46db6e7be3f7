/*
 * Checks how the layout follows the screen: the measured view, objects anchored to its edges,
 * backgrounds scaled to it, and the pixel-perfect camera's reference resolution. A screen manager
 * measures the main camera's view, keeps the result and tells its listeners when the screen size
 * changes; anchors and scalers then place themselves from that measurement. The first placement
 * needs a frame, while later ones happen inside the call that changes the size. Expected values
 * are worked out from the orthographic size and the screen's aspect ratio.
 */
#include "presentation/Anchor.h"
#include "presentation/PixelPerfectUpdater.h"
#include "presentation/PresentationWorld.h"
#include "presentation/ScaleToScreen.h"
#include "presentation/ScreenManager.h"
#include "runtime/Camera.h"
#include "runtime/Log.h"
#include "runtime/PixelPerfectCamera.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace brixelo {
namespace {

using test::PresentationWorld;

// Compares both axes with a small tolerance, as the expected points are decimals that floats
// cannot hold exactly. The text names the case in a failure.
void ExpectNear(rt::Vec2 actual, rt::Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
}

// A 1000 × 500 screen seen by a camera at (2, 1) of orthographic size 5: 10 units to either side.
class ScreenLayoutTest : public ::testing::Test {
protected:
    // The camera stands off the origin, so a result that forgot to add its position would not
    // match.
    ScreenLayoutTest() {
        world.Runtime().GetGraphics().SetScreenSize({1000, 500});
        rt::GameObject& view = world.Object("Camera");
        view.SetPosition({2, 1, -10});
        view.AddComponent<rt::Camera>().SetOrthographicSize(5);
        world.Object("Screen").AddComponent<ScreenManager>();
    }

    PresentationWorld world;
};

// The view is 20 units wide and the layout keeps 0.99 of it, 19.8, measured from the right edge:
// right is 2 + 10 = 12 and left is 12 - 19.8 = -7.8. Top and bottom are 1 ± 5. The middle anchor
// and a value outside the enumeration both give (0, 0), not the camera's centre.
TEST_F(ScreenLayoutTest, AnchorPointsAndSizeOfTheView) {
    struct Case {
        AnchorPosition anchor;
        rt::Vec2 point;
    };
    const Case cases[] = {
        {AnchorPosition::Bottom, {2, -4}},     {AnchorPosition::Top, {2, 6}},
        {AnchorPosition::TopLeft, {-7.8F, 6}}, {AnchorPosition::BottomRight, {12, -4}},
        {AnchorPosition::TopRight, {12, 6}},   {AnchorPosition::BottomLeft, {-7.8F, -4}},
        {AnchorPosition::Left, {-7.8F, 1}},    {AnchorPosition::Right, {12, 1}},
        {AnchorPosition::Middle, {0, 0}},      {static_cast<AnchorPosition>(42), {0, 0}},
    };
    for (const Case& c : cases)
        ExpectNear(ScreenManager::ScreenPosition(c.anchor), c.point,
                   "anchor " + std::to_string(static_cast<int>(c.anchor)));
    ExpectNear(ScreenManager::GetRealScreenSize(), {19.8F, 10}, "size: 0.99 of the width");
    ExpectNear(ScreenManager::GetRealScreenSizeHalf(), {9.9F, 5}, "half size");
}

// Moving the camera alone does not trigger a new measurement, so the top stays at 6. The size
// change does, and it picks up the move as well: 50 + 5 = 55.
TEST_F(ScreenLayoutTest, TheMeasurementIsKeptUntilTheScreenChanges) {
    ExpectNear(ScreenManager::ScreenPosition(AnchorPosition::Top), {2, 6}, "first");
    world.Runtime().GetGraphics().MainCamera()->Owner().SetPosition({50, 50, -10});
    ExpectNear(ScreenManager::ScreenPosition(AnchorPosition::Top), {2, 6}, "camera moved only");
    world.Runtime().GetGraphics().SetScreenSize({500, 1000});
    ExpectNear(ScreenManager::ScreenPosition(AnchorPosition::Top), {50, 55}, "after a turn");
}

// A stretched axis gets a fifth of the view: 19.8 × 0.2 = 3.96 across and 10 × 0.2 = 2 up. With
// flip the two lengths change places, so the horizontal option writes 3.96 to y and leaves x at 3.
// An axis not chosen keeps its scale, while z becomes 0 in every case.
TEST_F(ScreenLayoutTest, ScalersStretchTheChosenAxesToAFifthOfTheView) {
    struct Case {
        bool horizontal;
        bool vertical;
        bool flip;
        rt::Vec3 scale;
    };
    // The view is 19.8 × 10; the object starts at scale (3, 7, 1).
    const Case cases[] = {
        {false, false, false, {3, 7, 0}},   {true, false, false, {3.96F, 7, 0}},
        {false, true, false, {3, 2, 0}},    {true, true, false, {3.96F, 2, 0}},
        {true, false, true, {3, 3.96F, 0}}, {true, true, true, {2, 3.96F, 0}},
    };
    for (const Case& c : cases) {
        rt::GameObject& object = world.Object("Background");
        object.SetLocalScale({3, 7, 1});
        auto& scaler = object.AddComponent<ScaleToScreen>();
        scaler.horizontal = c.horizontal;
        scaler.vertical = c.vertical;
        scaler.flip = c.flip;
        // The options are set after the component is added, and this first frame applies them.
        world.Step();
        const rt::Vec3 scale = object.LocalScale();
        EXPECT_NEAR(scale.x, c.scale.x, 1e-4) << c.horizontal << c.vertical << c.flip;
        EXPECT_NEAR(scale.y, c.scale.y, 1e-4) << c.horizontal << c.vertical << c.flip;
        EXPECT_EQ(scale.z, 0);
    }
}

TEST_F(ScreenLayoutTest, TurningTheScreenMovesAnchorsKeepingTheirOffsetAndResizesScalers) {
    rt::GameObject& object = world.Object("Button");
    object.SetPosition({100, 100, 4});
    object.AddComponent<Anchor>().anchor = AnchorPosition::TopRight;
    rt::GameObject& background = world.Object("Background");
    background.AddComponent<ScaleToScreen>().horizontal = true;
    world.Step();
    EXPECT_EQ(object.Position(), (rt::Vec3{12, 6, 0})) << "the first placement lands exactly on the point";
    // Moving the object after its first placement sets the offset that later placements must keep.
    // Where it stood before that first placement does not count, and its depth of 4 was dropped
    // too.
    object.SetPosition(object.Position() + rt::Vec3{-1, -0.5F, 0});
    // No frame is run after this call: the anchor and the scaler respond while the size is being
    // changed. The anchor's point becomes (4.5, 6), and with the offset the object lands at (3.5,
    // 5.5).
    world.Runtime().GetGraphics().SetScreenSize({500, 1000});
    // Portrait: 2.5 units to either side, 5 above and below.
    EXPECT_NEAR(object.Position().x, 2 + 2.5F - 1, 1e-4);
    EXPECT_NEAR(object.Position().y, 1 + 5 - 0.5F, 1e-4);
    EXPECT_NEAR(background.LocalScale().x, 0.99F * 5 * 0.2F, 1e-4);
}

// The first change reaches both listeners in order and adds 1, 2. After the first is cancelled,
// the second change adds only another 2.
TEST_F(ScreenLayoutTest, ListenersHearEveryChangeInTheOrderTheyCameIn) {
    std::vector<int> heard;
    rt::Subscription first = ScreenManager::OnScreenDimensionsUpdate.Add([&] { heard.push_back(1); });
    rt::Subscription second = ScreenManager::OnScreenDimensionsUpdate.Add([&] { heard.push_back(2); });
    world.Runtime().GetGraphics().SetScreenSize({800, 600});
    first.Cancel();
    world.Runtime().GetGraphics().SetScreenSize({600, 800});
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 2}));
}

// Without a camera there is nothing to measure: the size change logs one warning, the listeners
// are not told, and the size reads as zero.
TEST(ScreenManagerWithoutCamera, WarnsAndAnswersNothing) {
    PresentationWorld world;
    world.Object("Screen").AddComponent<ScreenManager>();
    std::vector<std::string> warnings;
    // Installed after the manager is added, so only warnings logged from here on are collected.
    rt::Log::SinkScope sink([&](rt::LogLevel, std::string_view text) { warnings.emplace_back(text); });
    int heard = 0;
    rt::Subscription listener = ScreenManager::OnScreenDimensionsUpdate.Add([&] { ++heard; });
    world.Runtime().GetGraphics().SetScreenSize({800, 600});
    EXPECT_EQ(warnings, (std::vector<std::string>{ScreenManager::kNoCamera}));
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(ScreenManager::GetRealScreenSize(), rt::Vec2());
}

// A 1920 × 1080 screen seen through a pixel-perfect camera at 16 pixels a unit.
struct PixelPerfectView {
    // The reference resolution is set before the updater is added, because the updater takes its
    // portrait and landscape versions from it. The final frame lets everything start on a
    // landscape screen.
    explicit PixelPerfectView(rt::Vec2Int reference) {
        world.Runtime().GetGraphics().SetScreenSize({1920, 1080});
        rt::GameObject& view = world.Object("Camera");
        view.AddComponent<rt::Camera>();
        pixelPerfect = &view.AddComponent<rt::PixelPerfectCamera>();
        pixelPerfect->SetReferenceResolution(reference);
        pixelPerfect->SetAssetsPixelsPerUnit(16);
        updater = &view.AddComponent<PixelPerfectUpdater>();
        world.Object("Screen").AddComponent<ScreenManager>();
        world.Step();
    }
    // Changes only the screen size; the updater and the layout have to follow without another
    // frame.
    void Turn(rt::Vec2Int size) { world.Runtime().GetGraphics().SetScreenSize(size); }

    PresentationWorld world;
    rt::PixelPerfectCamera* pixelPerfect = nullptr;
    PixelPerfectUpdater* updater = nullptr;
};

// The two sides are sorted, so 320 × 180 and 180 × 320 give the same pair: the narrow one for
// portrait and the wide one for landscape. A square is the same both ways.
TEST(PixelPerfectUpdaterTest, TheReferenceResolutionSwapsWithTheOrientation) {
    struct Case {
        rt::Vec2Int reference;
        rt::Vec2Int portrait;
        rt::Vec2Int landscape;
    };
    const Case cases[] = {{{320, 180}, {180, 320}, {320, 180}},
                          {{180, 320}, {180, 320}, {320, 180}},
                          {{256, 256}, {256, 256}, {256, 256}}};
    for (const Case& c : cases) {
        PixelPerfectView view(c.reference);
        const std::string what = std::to_string(c.reference.x) + "x" + std::to_string(c.reference.y);
        EXPECT_EQ(view.updater->PortraitResolution(), c.portrait) << what;
        EXPECT_EQ(view.updater->HorizontalResolution(), c.landscape) << what;
        // Starting does not correct the reference: 180 × 320 stays as it is on a landscape screen
        // until the first turn.
        EXPECT_EQ(view.pixelPerfect->ReferenceResolution(), c.reference) << what << ": left alone at start";
        view.Turn({1080, 1920});
        EXPECT_EQ(view.pixelPerfect->ReferenceResolution(), c.portrait) << what;
        view.Turn({1920, 1080});
        EXPECT_EQ(view.pixelPerfect->ReferenceResolution(), c.landscape) << what;
    }
}

// The order of the two responses matters. The reference must be swapped before the layout measures
// the view, or the anchor would be placed by the old zoom. With 320 × 180 still set, a screen 1080
// wide fits it only 3 times, which gives a size of 1920 / (2 × 3 × 16) = 20 instead of 10.
TEST(PixelPerfectUpdaterTest, AnchorsLandOnTheViewMeasuredAfterTheSwap) {
    PixelPerfectView view({320, 180});
    rt::GameObject& object = view.world.Object("Label");
    object.AddComponent<Anchor>().anchor = AnchorPosition::Top;
    view.world.Step();
    // Landscape: zoom 6, orthographic size 1080 / (2 × 6 × 16).
    EXPECT_NEAR(object.Position().y, 5.625F, 1e-4);
    view.Turn({1080, 1920});
    // Portrait with the swapped reference: zoom 6, orthographic size 1920 / (2 × 6 × 16).
    EXPECT_NEAR(object.Position().y, 10, 1e-4);
    // The layout's own half height must agree with the anchor, which shows that both used the view
    // after the swap.
    EXPECT_NEAR(ScreenManager::GetRealScreenSizeHalf().y, 10, 1e-4);
}

} // namespace
} // namespace brixelo
