/*
 * Checks that a window scaled by FitToView is centred on the camera, fits the view in several
 * screen shapes and stays within its scale limit.
 */
#include "ui/ConfirmationWindow.h"
#include "ui/FitToView.h"
#include "ui/UiWorld.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace brixelo {
namespace {

TEST(FitToViewTest, AWindowStaysCentredAndInsideTheViewInLandscapeAndPortrait) {
    struct Case {
        rt::Vec2Int screen;
    };
    for (const Case& c : {Case{{1280, 720}}, Case{{1920, 1080}}, Case{{720, 1280}}, Case{{600, 2000}}}) {
        SCOPED_TRACE(c.screen.x);
        test::UiWorld world;
        world.Runtime().GetGraphics().SetScreenSize(c.screen);
        // Moves the camera off the origin, so that a window centred on the world instead of on the
        // view would fail.
        world.camera->Owner().SetPosition({3, -2, -10});
        ConfirmationWindow::Display(world.Runtime(), "Sure?", false, nullptr);
        world.Step();
        rt::GameObject& window = ConfirmationWindow::Instance()->Owner();
        const auto& fit = *window.GetComponent<FitToView>();
        const rt::Vec2 half = world.camera->HalfViewSize();
        EXPECT_FLOAT_EQ(window.Position().x, 3);
        EXPECT_FLOAT_EQ(window.Position().y, -2);
        const float scale = window.LocalScale().x;
        EXPECT_LE(fit.designSize.x * scale, 2 * half.x);
        EXPECT_LE(fit.designSize.y * scale, 2 * half.y);
        // It takes most of the view along the tighter side.
        EXPECT_GT(std::max(fit.designSize.x * scale / (2 * half.x), fit.designSize.y * scale / (2 * half.y)),
                  0.8F);
    }
}

TEST(FitToViewTest, TheScaleNeverGrowsPastTheLimit) {
    EXPECT_FLOAT_EQ(FitToView::FitScale({10, 6}, {1, 1}, {100, 100}, 1.5F), 1.5F);
    // Reading the third argument as half the view, the width is 5 and 5 / 10 gives 0.5. The height
    // would allow far more, so the tighter side decides.
    EXPECT_FLOAT_EQ(FitToView::FitScale({10, 6}, {1, 1}, {2.5F, 100}, 1.5F), 0.5F);
}

} // namespace
} // namespace brixelo
