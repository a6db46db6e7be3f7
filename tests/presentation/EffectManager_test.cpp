/*
 * Checks the short sprite animations for blinks and explosions, and the pool of renderers that
 * draws them. A static request takes an idle renderer or makes a new one as a child of the effects
 * object; stepping the world advances its frames, and once finished it moves from the active list
 * to the inactive one. The fixture supplies named frames and a camera, so the tests can tell by
 * name which picture is showing. The rest covers a renderer destroyed midway, a scene unload that
 * empties both lists, and the cutting of a strip into frames.
 */
#include "presentation/EffectManager.h"
#include "presentation/GameCamera.h"
#include "presentation/PresentationWorld.h"
#include "runtime/Camera.h"
#include "runtime/SpriteRenderer.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>

namespace brixelo {
namespace {

using test::PresentationWorld;

// A sprite with no texture and a one-pixel rectangle is enough, since the tests read only its
// name.
std::shared_ptr<const rt::Sprite> Frame(const std::string& name) {
    return std::make_shared<const rt::Sprite>(name, nullptr, rt::RectInt{0, 0, 1, 1});
}

class EffectManagerTest : public ::testing::Test {
protected:
    // The effects need a view, because an explosion outside it is dropped. The closing step has
    // zero length: it runs a frame without using up any effect time.
    EffectManagerTest() {
        rt::GameObject& view = world.Object("Camera");
        view.AddComponent<rt::Camera>().SetOrthographicSize(5);
        view.AddComponent<GameCamera>();
        effects = &world.Object("Effects").AddComponent<EffectManager>();
        effects->explosionSprites = {Frame("boom 1"), Frame("boom 2")};
        effects->blinkSprites = {Frame("blink 1"), Frame("blink 2")};
        world.Step(1, 0);
    }

    // Gives the first visible renderer. The handle is tested before use because its object may
    // have been destroyed while the list still holds it.
    const rt::SpriteRenderer* Shown() const {
        for (const auto& renderer : effects->ActiveRenderers())
            if (renderer && renderer->IsVisible()) return renderer.Get();
        return nullptr;
    }
    // An empty string stands for no visible renderer or one without a sprite, so the end of an
    // effect can be listed among the expected frames.
    std::string ShownFrame() const {
        const rt::SpriteRenderer* renderer = Shown();
        return renderer != nullptr && renderer->GetSprite() ? renderer->GetSprite()->Name() : "";
    }
    // Effects start from work inside a frame: blocks and explosions ask for them in fixed steps.
    void DuringAFrame(const std::function<void()>& action, double seconds = 0.05) {
        // The flag makes the action run once even if the stream fires again during the step. The
        // subscription is local, so it ends with this call.
        bool done = false;
        rt::Subscription once = world.Runtime().GetStreams().EveryFrame([&] {
            if (!std::exchange(done, true)) action();
        });
        world.Step(1, seconds);
    }
    // Counts the renderers made so far, active and idle alike, as both stay children of the
    // effects object.
    size_t Pooled() const { return effects->Owner().Children().size(); }

    PresentationWorld world;
    EffectManager* effects = nullptr;
};

TEST_F(EffectManagerTest, ABlinkHoldsEachFrameForItsTimeAtTheCellsCentre) {
    DuringAFrame([] { EffectManager::DisplayBlink({2, 3}); });
    ASSERT_NE(Shown(), nullptr);
    // The given point is the cell's top left corner: half a unit is added to x and taken from y,
    // so (2, 3) becomes (2.5, 2.5).
    EXPECT_EQ(Shown()->Owner().Position(), (rt::Vec3{2.5F, 2.5F, 0}));
    EXPECT_EQ(Shown()->SortingOrder(), EffectManager::kSortingOrder);
    // 0.075 s a frame at 0.05 s a rendered frame: two rendered frames each.
    const char* expected[] = {"blink 1", "blink 2", "blink 2", ""};
    // The frame that started the blink was the first of the two for "blink 1", so the list begins
    // with its second. Two frames of "blink 2" follow, then nothing.
    for (const char* frame : expected) {
        world.Step(1, 0.05);
        EXPECT_EQ(ShownFrame(), frame);
    }
    EXPECT_EQ(effects->InactiveRenderers().size(), 1U) << "the finished renderer is idle again";
}

TEST_F(EffectManagerTest, FinishedRenderersAreReusedBeforeNewOnesAreMade) {
    DuringAFrame([] {
        EffectManager::DisplayBlink({0, 0});
        EffectManager::DisplayBlink({1, 0});
    });
    EXPECT_EQ(Pooled(), 2U);
    // Four frames of 0.05 s are what the blink test needs to see a blink end, so both renderers
    // are idle here.
    world.Step(4, 0.05);
    ASSERT_EQ(effects->InactiveRenderers().size(), 2U);
    const rt::SpriteRenderer* last = effects->InactiveRenderers().back().Get();
    EffectManager::DisplayBlink({3, 0});
    EXPECT_EQ(Pooled(), 2U);
    EXPECT_EQ(Shown(), last) << "the most recently idled renderer comes back first";
    EXPECT_EQ(effects->InactiveRenderers().size(), 1U);
}

// Nothing is shown and no renderer is made either: the pool stays empty.
TEST_F(EffectManagerTest, AnExplosionOffScreenShowsNothing) {
    EffectManager::DisplayExplosion({30, 0});
    world.Step(3);
    EXPECT_EQ(Pooled(), 0U);
}

TEST_F(EffectManagerTest, ExplosionCellsStartWithinTwoFrames) {
    DuringAFrame(
        [] {
            for (int x = -1; x <= 1; ++x)
                for (int y = -1; y <= 1; ++y)
                    EffectManager::DisplayExplosion({static_cast<float>(x), static_cast<float>(y)});
        },
        0.01);
    // Counts visible renderers rather than the length of the list, so a cell still waiting for its
    // start is not counted.
    const auto showing = [this] {
        int count = 0;
        for (const auto& renderer : effects->ActiveRenderers())
            count += renderer->IsVisible() ? 1 : 0;
        return count;
    };
    EXPECT_GT(showing(), 0);
    EXPECT_LT(showing(), 9) << "the cells do not flash in step";
    // Once the longest permitted delay has passed, all nine cells must be showing together. The
    // short 0.01 s frames keep the first ones from ending before the last ones begin.
    world.Step(EffectManager::kMaxExplosionDelayFrames, 0.01);
    EXPECT_EQ(showing(), 9);
}

TEST_F(EffectManagerTest, ARendererDestroyedMidEffectEndsItQuietly) {
    EffectManager::DisplayBlink({0, 0});
    ASSERT_NE(Shown(), nullptr);
    Shown()->Owner().Destroy();
    // Five frames make 0.25 s, longer than the whole blink of 2 × 0.075 s, so the effect runs past
    // its end with its renderer gone.
    world.Step(5, 0.05);
    EXPECT_EQ(Shown(), nullptr);
}

// The menu is loaded additively so that unloading it leaves the effects object in place. Two
// frames are 0.04 s, too short for the blink to end by itself, so the active list is empty because
// of the unload.
TEST_F(EffectManagerTest, UnloadingASceneForgetsThePool) {
    world.Runtime().Scenes().Register("Menu", [](rt::Scene&) {});
    ASSERT_TRUE(world.driver.LoadScene("Menu", rt::LoadMode::Additive));
    EffectManager::DisplayBlink({0, 0});
    world.Runtime().Scenes().UnloadSceneAsync("Menu");
    world.Step(2);
    EXPECT_TRUE(effects->ActiveRenderers().empty());
    EXPECT_TRUE(effects->InactiveRenderers().empty());
}

// Each cell is as wide as the strip is high: 96 × 32 pixels hold three cells of 32, the third
// starting at x = 64. A cell measures one world unit. Asking for four still gives three, and no
// texture gives none.
TEST(EffectStripTest, FramesAreCutLeftToRightOneCellEach) {
    auto strip = std::make_shared<rt::Texture>("Explosion", 96, 32);
    const EffectManager::Frames frames = EffectManager::CutStrip(strip, 3);
    ASSERT_EQ(frames.size(), 3U);
    EXPECT_EQ(frames[2]->PixelRect(), (rt::RectInt{64, 0, 32, 32}));
    EXPECT_EQ(frames[0]->WorldSize(), (rt::Vec2{1, 1}));
    EXPECT_EQ(EffectManager::CutStrip(strip, 4).size(), 3U) << "no frame beyond the strip's end";
    EXPECT_TRUE(EffectManager::CutStrip(nullptr, 8).empty());
}

} // namespace
} // namespace brixelo
