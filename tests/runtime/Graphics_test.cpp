/*
 * Checks the runtime's graphics side: camera mapping and zoom, the choice of main camera, the
 * sorted draw list, and textures and sprites. The fixture builds a runtime on headless services
 * and creates objects with cameras or renderers, which the graphics object then reports on without
 * being handed them by the test. Most of these checks need no frame, because changes to size,
 * order or enabled state show up at once. The texture and sprite tests work on plain objects and
 * need no runtime.
 */
#include "platform/headless/HeadlessServices.h"
#include "runtime/Camera.h"
#include "runtime/PixelPerfectCamera.h"
#include "runtime/Runtime.h"
#include "runtime/Sprite.h"
#include "runtime/SpriteRenderer.h"
#include "runtime/TextLabel.h"
#include "runtime/Texture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace brixelo::rt {
namespace {

// Ownership passes down the chain: the runtime takes the services, and the caller takes the
// runtime.
std::unique_ptr<Runtime> MakeRuntime(const std::string& root) {
    platform::HeadlessServices::Options options;
    options.storageRoot = root;
    return std::make_unique<Runtime>(std::make_unique<platform::HeadlessServices>(std::move(options)));
}

class GraphicsTest : public testing::Test {
protected:
    Graphics& Gfx() { return runtime->GetGraphics(); }
    // The returned reference belongs to the new object, so it is valid only while that object
    // lives. `size` is half the height of the view in world units.
    Camera& MakeCamera(Vec3 position, float size) {
        GameObject& object = runtime->CreateObject("Camera");
        object.SetPosition(position);
        auto& camera = object.AddComponent<Camera>();
        camera.SetOrthographicSize(size);
        return camera;
    }
    Renderer& MakeSprite(const std::string& name, int order) {
        auto& renderer = runtime->CreateObject(name).AddComponent<SpriteRenderer>();
        renderer.SetSortingOrder(order);
        return renderer;
    }
    // Reads the names in draw order. The list holds plain pointers, so the names are copied out at
    // once.
    std::vector<std::string> DrawnNames() {
        std::vector<std::string> names;
        for (const Renderer* r : Gfx().DrawList())
            names.push_back(r->Owner().Name());
        return names;
    }

    test::TempDir dir;
    // Uses `dir` in its initializer, so it has to be declared after it.
    std::unique_ptr<Runtime> runtime = MakeRuntime(dir.Path());
};

// Size 5 around y = -2 shows y from -7 to 3, and the width follows the aspect: x reaches 5 * 800 /
// 600, about 6.67, to each side of 3. Screen y runs down from the top while viewport y runs up
// from the bottom, so screen {0, 600} is viewport {0, 0}. The world point keeps the camera's own
// z.
TEST_F(GraphicsTest, CameraMapsScreenCornersAndCentreToTheView) {
    Gfx().SetScreenSize({800, 600});
    const Camera& camera = MakeCamera({3, -2, -10}, 5);
    EXPECT_FLOAT_EQ(camera.Aspect(), 800.0F / 600.0F);
    EXPECT_EQ(camera.ScreenToWorld({400, 300}), (Vec3{3, -2, -10}));
    const Vec3 topLeft = camera.ScreenToWorld({0, 0});
    EXPECT_FLOAT_EQ(topLeft.x, 3 - 5 * 800.0F / 600.0F);
    EXPECT_FLOAT_EQ(topLeft.y, 3);
    const Vec3 bottomRight = camera.ViewportToWorld({1, 0});
    EXPECT_FLOAT_EQ(bottomRight.x, 3 + 5 * 800.0F / 600.0F);
    EXPECT_FLOAT_EQ(bottomRight.y, -7);
    EXPECT_EQ(camera.ScreenToViewport({0, 600}), (Vec2{0, 0}));
}

TEST_F(GraphicsTest, CameraConversionsRoundTrip) {
    Gfx().SetScreenSize({1080, 1920});
    const Camera& camera = MakeCamera({-4.5F, 12.25F, -10}, 7.5F);
    // Off-centre and corner points in a portrait screen would expose swapped axes or a missing y
    // flip. The tolerance is in pixels here and in world units below, hence the different sizes.
    for (const Vec2 screen : {Vec2{0, 0}, Vec2{1080, 1920}, Vec2{17.5F, 1500}, Vec2{540, 3}}) {
        const Vec2 back = camera.WorldToScreen(camera.ScreenToWorld(screen));
        EXPECT_NEAR(back.x, screen.x, 1e-2F);
        EXPECT_NEAR(back.y, screen.y, 1e-2F);
    }
    for (const Vec3 world : {Vec3{0, 0, 0}, Vec3{-8, 20, 0}, Vec3{1.5F, 5, 0}}) {
        const Vec3 back = camera.ViewportToWorld(camera.WorldToViewport(world));
        // Only x and y are compared: a viewport point has no depth, so the original z cannot come
        // back.
        EXPECT_NEAR(back.x, world.x, 1e-4F);
        EXPECT_NEAR(back.y, world.y, 1e-4F);
    }
}

// No screen size is set here, so a plain division would be by zero. The aspect falls back to 1 and
// viewport points to {0, 0}, while the view's centre still maps to the camera's position.
TEST_F(GraphicsTest, CameraWithoutAScreenSizeStaysFinite) {
    const Camera& camera = MakeCamera({1, 1, 0}, 5);
    EXPECT_EQ(camera.Aspect(), 1);
    EXPECT_EQ(camera.ScreenToViewport({10, 10}), (Vec2{0, 0}));
    EXPECT_EQ(camera.ViewportToWorld({0.5F, 0.5F}), (Vec3{1, 1, 0}));
}

struct ZoomCase {
    Vec2Int screen;
    Vec2Int reference;
    int zoom;
};

// The zoom is the smaller of the two screen-to-reference ratios, rounded down and at least 1. For
// 1000x1080 over 320x180 the ratios are 3.125 and 6, so it is 3; 200x100 is below 1 and gives 1,
// as does a zero reference.
TEST_F(GraphicsTest, PixelPerfectCameraZoomsByWholeSteps) {
    const ZoomCase cases[] = {
        {{1920, 1080}, {320, 180}, 6}, {{1000, 1080}, {320, 180}, 3}, {{200, 100}, {320, 180}, 1},
        {{1080, 1920}, {180, 320}, 6}, {{1080, 1920}, {0, 0}, 1},
    };
    Camera& camera = MakeCamera({0, 0, -10}, 5);
    auto& pixelPerfect = camera.Owner().AddComponent<PixelPerfectCamera>();
    pixelPerfect.SetAssetsPixelsPerUnit(16);
    for (const ZoomCase& c : cases) {
        Gfx().SetScreenSize(c.screen);
        pixelPerfect.SetReferenceResolution(c.reference);
        const Vec2 screen{static_cast<float>(c.screen.x), static_cast<float>(c.screen.y)};
        EXPECT_EQ(pixelPerfect.Zoom(screen), c.zoom) << c.screen.x << "x" << c.screen.y;
        // Half the screen height in world units: 1080 / (2 * 6 * 16) = 5.625 in the first case. It
        // is read without running a frame, so the setters alone have to update the camera.
        EXPECT_FLOAT_EQ(camera.OrthographicSize(), screen.y / (2.0F * static_cast<float>(c.zoom) * 16));
    }
    // Turning the component off hands back the size the camera had before, 5.
    pixelPerfect.SetEnabled(false);
    EXPECT_EQ(camera.OrthographicSize(), 5);
}

TEST_F(GraphicsTest, ScreenSizeChangesNotifySubscribersOnlyOnChange) {
    int calls = 0;
    Subscription subscription = Gfx().OnScreenSizeChanged([&] { ++calls; });
    Gfx().SetScreenSize({800, 600});
    Gfx().SetScreenSize({800, 600});
    Gfx().SetScreenSize({600, 800});
    // The first size and the swapped one count; the repeated 800x600 does not.
    EXPECT_EQ(calls, 2);
    subscription.Cancel();
    Gfx().SetScreenSize({1, 1});
    EXPECT_EQ(calls, 2);
}

TEST_F(GraphicsTest, MainCameraIsTheChosenOneWhileEnabledElseTheFirst) {
    EXPECT_EQ(Gfx().MainCamera(), nullptr);
    Camera& first = MakeCamera({}, 5);
    Camera& second = MakeCamera({}, 5);
    EXPECT_EQ(Gfx().MainCamera(), &first);
    Gfx().SetMainCamera(&second);
    EXPECT_EQ(Gfx().MainCamera(), &second);
    // A disabled camera loses its place even though it was chosen. Once the first is destroyed
    // too, the disabled one is not used as a last resort and the result is null.
    second.SetEnabled(false);
    EXPECT_EQ(Gfx().MainCamera(), &first);
    first.Owner().Destroy();
    EXPECT_EQ(Gfx().MainCamera(), nullptr);
}

TEST_F(GraphicsTest, DrawListIsInSortingOrderWithTiesInEnableOrder) {
    MakeSprite("Back", -136);
    Renderer& fader = MakeSprite("Fader", 100);
    MakeSprite("Block A", 0);
    // The label gets no sorting order and lands between the two blocks of order 0, which shows
    // that text and sprites share one list and one default order.
    auto& label = runtime->CreateObject("Label").AddComponent<TextLabel>("Score");
    MakeSprite("Block B", 0);
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"Back", "Block A", "Label", "Block B", "Fader"}));

    // Changing the order moves a renderer already in the list: -200 now sorts before -136.
    fader.SetSortingOrder(-200);
    label.SetEnabled(false);
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"Fader", "Back", "Block A", "Block B"}));

    label.SetEnabled(true); // enabled again: now the last of its order
    runtime->CreateObject("Other").AddComponent<SpriteRenderer>();
    EXPECT_EQ(DrawnNames(),
              (std::vector<std::string>{"Fader", "Back", "Block A", "Block B", "Label", "Other"}));
}

TEST_F(GraphicsTest, DrawListLeavesOutInactiveAndDestroyedRenderers) {
    Renderer& hidden = MakeSprite("Hidden", 0);
    Renderer& doomed = MakeSprite("Doomed", 0);
    MakeSprite("Shown", 0);
    hidden.Owner().SetActive(false);
    // Destroying takes effect on the list immediately, before any frame runs. After the frame
    // below, `doomed` must not be used.
    doomed.Owner().Destroy();
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"Shown"}));
    EXPECT_FALSE(hidden.IsVisible());
    runtime->Frame(0.02); // the destroyed renderer's memory goes; the list must not point at it
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"Shown"}));
}

TEST_F(GraphicsTest, TexturesAreFoundByNameAndNamesAreUnique) {
    auto shared = std::make_shared<Texture>("Tileset", 4, 2);
    EXPECT_TRUE(Gfx().RegisterTexture(shared));
    // A taken name is refused even for a different size, and the first texture stays registered,
    // as the lookup below confirms by identity.
    EXPECT_FALSE(Gfx().RegisterTexture(std::make_shared<Texture>("Tileset", 1, 1)));
    EXPECT_FALSE(Gfx().RegisterTexture(nullptr));
    EXPECT_EQ(Gfx().FindTexture("Tileset"), shared);
    EXPECT_EQ(Gfx().FindTexture("Missing"), nullptr);
}

TEST(TextureTest, PixelChangesBumpTheVersionAndWrongSizesAreRefused) {
    Texture target("Base", 2, 2);
    Texture skin("Skin", 2, 2);
    Texture wrong("Wrong", 3, 2);
    ASSERT_TRUE(skin.SetPixel(0, 0, {10, 20, 30, 255}));
    EXPECT_FALSE(skin.SetPixel(2, 0, {}));
    const uint64_t before = target.Version();
    EXPECT_FALSE(target.CopyPixelsFrom(wrong));
    // A 2x2 picture needs 4 colours, so 3 are refused. Neither refusal may move the version, since
    // that would signal a change that did not happen.
    EXPECT_FALSE(target.SetPixels(std::vector<Color32>(3)));
    EXPECT_EQ(target.Version(), before);
    EXPECT_TRUE(target.CopyPixelsFrom(skin));
    EXPECT_GT(target.Version(), before);
    EXPECT_EQ(target.GetPixel(0, 0), (Color32{10, 20, 30, 255}));
    // Reading outside the picture gives a default colour, whereas writing outside it returns
    // false.
    EXPECT_EQ(target.GetPixel(-1, 5), Color32{});
    EXPECT_EQ(ToColor32(ToColor({10, 20, 30, 255})), (Color32{10, 20, 30, 255}));
}

// Such a texture knows its size but has no pixel storage, so reads give the default colour and
// writes are refused even with a matching size. Copying works only between two of the same kind,
// and a refused copy leaves the target's pixels as they were.
TEST(TextureTest, ASizeOnlyPictureHoldsNoPixelsAndCopiesOnlyItsLike) {
    const auto sized = Texture::SizeOnly("Sized", 2, 2);
    const auto twin = Texture::SizeOnly("Twin", 2, 2);
    Texture held("Held", 2, 2);
    ASSERT_TRUE(held.SetPixel(0, 0, {1, 2, 3, 4}));
    EXPECT_FALSE(sized->HoldsPixels());
    EXPECT_TRUE(sized->Pixels().empty());
    EXPECT_EQ(sized->Width(), 2);
    EXPECT_FALSE(sized->SetPixel(0, 0, {1, 2, 3, 4}));
    EXPECT_FALSE(sized->SetPixels(held.Pixels()));
    EXPECT_EQ(sized->GetPixel(0, 0), Color32{});
    EXPECT_TRUE(sized->CopyPixelsFrom(*twin));
    EXPECT_FALSE(sized->CopyPixelsFrom(held));
    EXPECT_FALSE(held.CopyPixelsFrom(*sized));
    EXPECT_EQ(held.GetPixel(0, 0), (Color32{1, 2, 3, 4}));
}

TEST(SpriteTest, SizesFollowPixelsPerUnitAndDrawMode) {
    auto texture = std::make_shared<Texture>("Sheet", 64, 64);
    auto sprite =
        std::make_shared<const Sprite>("Boulder", texture, RectInt{16, 0, 16, 32}, Vec2{0.5F, 0.5F}, 16);
    // The 16x32 rectangle at 16 pixels per unit is 1x2 units; the sheet's 64x64 does not matter. A
    // value of 0 pixels per unit counts as 1, so 8x8 pixels stay 8x8 units.
    EXPECT_EQ(sprite->WorldSize(), (Vec2{1, 2}));
    EXPECT_EQ(Sprite("Odd", texture, RectInt{0, 0, 8, 8}, Vec2{}, 0).WorldSize(), (Vec2{8, 8}));
    SpriteRenderer renderer(sprite);
    EXPECT_EQ(renderer.DrawnSize(), (Vec2{1, 2}));
    // In tiled mode the set size replaces the sprite's own.
    renderer.SetDrawMode(DrawMode::Tiled);
    renderer.SetSize({30, 40});
    EXPECT_EQ(renderer.DrawnSize(), (Vec2{30, 40}));
}

} // namespace
} // namespace brixelo::rt
