/*
 * Draws small worlds through SceneDrawer into an SDL surface in memory and reads the pixels back.
 * The fixture ties a runtime, a camera and a software renderer to the same picture size, so world
 * positions can be worked out as pixel positions. Its tests cover placement, order, blending,
 * culling, texture uploads and label rendering, both with and without pieces scaled ahead. A last
 * test draws one larger scene twice, through SDL alone and straight onto the surface, and compares
 * the pixels. Counters for uploads and label renders persist in a drawer, so tests about reuse
 * draw repeatedly with the same one.
 */
#include "platform/headless/HeadlessServices.h"
#include "platform/sdl/SceneDrawer.h"
#include "runtime/Camera.h"
#include "runtime/GameObject.h"
#include "runtime/Runtime.h"
#include "runtime/Sprite.h"
#include "runtime/SpriteRenderer.h"
#include "runtime/TextLabel.h"
#include "support/TempDir.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <set>

namespace brixelo::platform {
namespace {

constexpr int kSize = 100;

// A 100 x 100 picture drawn by the software renderer, looking at a world 10 units high from (0, 0):
// one unit is ten pixels and the world's origin is the picture's centre.
class SceneDrawerTest : public testing::Test {
protected:
    // The surface comes first because the software renderer draws into it. The orthographic size
    // is half the height of the view, so 5 shows 10 units on 100 pixels. The blue background,
    // 0x0000FF, is what the tests take to mean that nothing was drawn.
    SceneDrawerTest() {
        TTF_Init();
        surface.reset(SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888));
        renderer.reset(SDL_CreateSoftwareRenderer(surface.get()));
        runtime->GetGraphics().SetScreenSize({kSize, kSize});
        auto& camera = runtime->CreateObject("Camera").AddComponent<rt::Camera>();
        camera.SetOrthographicSize(5);
        camera.SetBackgroundColor({0, 0, 1, 1});
    }
    // Fonts opened by a test are locals of its body, so they are gone before this shuts the font
    // library down.
    ~SceneDrawerTest() override { TTF_Quit(); }

    std::shared_ptr<rt::Texture> Solid(const std::string& name, rt::Color32 color) {
        auto texture = std::make_shared<rt::Texture>(name, 10, 10);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                texture->SetPixel(x, y, color);
        return texture;
    }
    // The pivot at (0.5, 0.5) puts the position at the sprite's centre. The runtime owns the
    // object, and the returned reference lets a test recolour, scale or turn it between draws.
    rt::SpriteRenderer& Place(const std::shared_ptr<rt::Texture>& texture, rt::Vec3 position, int order = 0) {
        rt::GameObject& object = runtime->CreateObject(texture->Name());
        object.SetPosition(position);
        // Ten texels per unit: the 10 x 10 picture covers one unit, ten pixels on screen.
        auto sprite = std::make_shared<rt::Sprite>(texture->Name(), texture, rt::RectInt{0, 0, 10, 10},
                                                   rt::Vec2{0.5F, 0.5F}, 10);
        auto& drawn = object.AddComponent<rt::SpriteRenderer>(sprite);
        drawn.SetSortingOrder(order);
        return drawn;
    }
    // The drawn pixel at (x, y) from the top-left corner as 0xRRGGBB.
    uint32_t Pixel(int x, int y) const {
        // The pitch is the length of a row in bytes, so the row is found on a byte pointer before
        // it is read as 32-bit pixels. The mask then drops the alpha byte.
        const auto* row =
            static_cast<const uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
        return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFFU;
    }
    int CountNot(uint32_t background) const {
        int count = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                count += Pixel(x, y) != background ? 1 : 0;
        return count;
    }

    // Members are destroyed in reverse order: the renderer goes before the surface it draws into,
    // and the runtime before the directory its services were given.
    test::TempDir dir;
    std::unique_ptr<rt::Runtime> runtime = std::make_unique<rt::Runtime>(
        std::make_unique<HeadlessServices>(HeadlessServices::Options{dir.Path(), ""}));
    SurfacePtr surface;
    RendererPtr renderer;
};

TEST_F(SceneDrawerTest, SpritesLandWhereTheCameraShowsThemOverItsBackground) {
    Place(Solid("red", {255, 0, 0, 255}), {1.5F, 2.5F, 0});
    SceneDrawer drawer(*renderer, nullptr);
    drawer.Draw(*runtime);
    // The unit square from (1, 2) to (2, 3): pixels 60..69 across, 20..29 down.
    EXPECT_EQ(Pixel(60, 20), 0xFF0000U);
    EXPECT_EQ(Pixel(69, 29), 0xFF0000U);
    EXPECT_EQ(Pixel(59, 25), 0x0000FFU);
    EXPECT_EQ(Pixel(65, 30), 0x0000FFU);
    // Exactly 10 x 10 pixels differ from the background, so nothing spilled over the edges probed
    // above.
    EXPECT_EQ(CountNot(0x0000FF), 100);
}

TEST_F(SceneDrawerTest, TheModelsBottomRowIsDrawnAtTheBottom) {
    auto texture = Solid("two-tone", {255, 0, 0, 255});
    // Row 0 is the bottom row of the texture. The sprite covers rows 40 to 49 of the picture, so
    // this green row must appear at 49 and not at 40.
    for (int x = 0; x < 10; ++x)
        texture->SetPixel(x, 0, {0, 255, 0, 255});
    Place(texture, {0.5F, 0.5F, 0});
    SceneDrawer drawer(*renderer, nullptr);
    drawer.Draw(*runtime);
    EXPECT_EQ(Pixel(52, 49), 0x00FF00U);
    EXPECT_EQ(Pixel(52, 40), 0xFF0000U);
}

TEST_F(SceneDrawerTest, HigherOrdersCoverLowerOnesAndTintsBlend) {
    // The piece with the higher order is created first, so drawing in order of creation would
    // leave green on top and fail.
    auto& back = Place(Solid("white", {255, 255, 255, 255}), {0.5F, 0.5F, 0}, 5);
    Place(Solid("green", {0, 255, 0, 255}), {0.5F, 0.5F, 0}, 1);
    SceneDrawer drawer(*renderer, nullptr);
    drawer.Draw(*runtime);
    EXPECT_EQ(Pixel(55, 45), 0xFFFFFFU);
    // Half-transparent red over the green.
    back.SetColor({1, 0, 0, 0.5F});
    drawer.Draw(*runtime);
    const uint32_t mixed = Pixel(55, 45);
    // Half of 255 red over half of 255 green gives about 128 and 127; the tolerance of 2 allows
    // for rounding in the blend.
    EXPECT_NEAR(static_cast<int>(mixed >> 16), 128, 2);
    EXPECT_NEAR(static_cast<int>((mixed >> 8) & 0xFF), 127, 2);
    EXPECT_EQ(mixed & 0xFF, 0U);
    // Fully transparent draws nothing.
    back.SetColor(rt::Color::Clear());
    drawer.Draw(*runtime);
    EXPECT_EQ(Pixel(55, 45), 0x00FF00U);
}

TEST_F(SceneDrawerTest, ScaledAheadOpaquePiecesStillBlendUnderATranslucentTint) {
    // At twice the size, ten texels cover twenty pixels, so both pieces really need scaling.
    Place(Solid("green", {0, 255, 0, 255}), {0.5F, 0.5F, 0}).Owner().SetLocalScale({2, 2, 1});
    auto& front = Place(Solid("red", {255, 0, 0, 255}), {0.5F, 0.5F, 0}, 1);
    front.Owner().SetLocalScale({2, 2, 1});
    SceneDrawer drawer(*renderer, nullptr, true);
    drawer.Draw(*runtime);
    // The opaque draw comes first on purpose of the check: the same drawer must blend the next
    // time, although it has already handled this piece without any transparency.
    EXPECT_EQ(Pixel(55, 45), 0xFF0000U);
    front.SetColor({1, 0, 0, 0.5F});
    drawer.Draw(*runtime);
    EXPECT_NEAR(static_cast<int>(Pixel(55, 45) >> 16), 128, 2);
    EXPECT_NEAR(static_cast<int>((Pixel(55, 45) >> 8) & 0xFF), 127, 2);
}

TEST_F(SceneDrawerTest, ATextureIsUploadedOnceAndAgainOnlyWhenItsPixelsChange) {
    auto shared = Solid("shared", {255, 0, 0, 255});
    // Twenty sprites in two rows of ten share one texture; their centres run from -4.5 to 4.5, so
    // all are in view. Two draws of them must still cost a single upload.
    for (int i = 0; i < 20; ++i) {
        const int row = i / 10;
        Place(shared, {-4.5F + static_cast<float>(i % 10), static_cast<float>(row), 0});
    }
    SceneDrawer drawer(*renderer, nullptr);
    drawer.Draw(*runtime);
    drawer.Draw(*runtime);
    EXPECT_EQ(drawer.Textures().UploadCount(), 1U);
    // A tile-set switch copies new pixels into the shared texture.
    ASSERT_TRUE(shared->CopyPixelsFrom(*Solid("yellow", {255, 255, 0, 255})));
    drawer.Draw(*runtime);
    EXPECT_EQ(drawer.Textures().UploadCount(), 2U);
    // The first sprite is centred on (-4.5, 0) and so covers columns 0 to 9 from row 45 down. The
    // new colour there shows that the second upload reached the picture.
    EXPECT_EQ(Pixel(5, 45), 0xFFFF00U);
}

TEST_F(SceneDrawerTest, PrescaledDrawingShowsTheSamePictureAndFollowsPixelChanges) {
    // Left half red, right half green, top row white, drawn 1.7 units wide: 17 pixels for 10 texels.
    auto texture = Solid("halves", {255, 0, 0, 255});
    for (int y = 0; y < 10; ++y)
        for (int x = 5; x < 10; ++x)
            texture->SetPixel(x, y, {0, 255, 0, 255});
    // Written after the green half, so the white row spans both halves.
    for (int x = 0; x < 10; ++x)
        texture->SetPixel(x, 9, {255, 255, 255, 255});
    Place(texture, {0, 0, 0}).Owner().SetLocalScale({1.7F, 1.7F, 1});
    // Each call uses a new drawer, so neither picture can borrow textures cached for the other.
    // The drawer repaints the background, which lets both share one surface.
    const auto draw = [&](bool prescale) {
        SceneDrawer drawer(*renderer, nullptr, prescale);
        drawer.Draw(*runtime);
        std::vector<uint32_t> pixels;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                pixels.push_back(Pixel(x, y));
        return pixels;
    };
    const auto direct = draw(false);
    const auto prescaled = draw(true);
    // The two samplers may round a texel boundary to neighbouring pixels, never more.
    int differing = 0;
    for (size_t i = 0; i < direct.size(); ++i)
        differing += direct[i] != prescaled[i] ? 1 : 0;
    // The picture has one upright colour boundary and one level one. If each shifts by a single
    // pixel, at most a column and a row of 17 pixels differ.
    EXPECT_LE(differing, 2 * 17);
    // The white row is 1.7 pixels high, so more than 17 white pixels means that it fills more than
    // one row of the picture.
    for (const uint32_t colour : {0xFF0000U, 0x00FF00U, 0xFFFFFFU})
        EXPECT_GT(std::count(prescaled.begin(), prescaled.end(), colour), 17) << std::hex << colour;

    SceneDrawer drawer(*renderer, nullptr, true);
    drawer.Draw(*runtime);
    // Changes the bottom-left texel after the piece has been drawn once. The piece spans about
    // 41.5 to 58.5 both ways and a texel 1.7 pixels, so (42, 57) lies in that texel and shows
    // whether the scaled copy was made anew.
    texture->SetPixel(0, 0, {255, 255, 0, 255});
    drawer.Draw(*runtime);
    EXPECT_EQ(Pixel(42, 57), 0xFFFF00U);
}

TEST_F(SceneDrawerTest, AnOverlayStretchedOverTheWorldCoversTheScreen) {
    // One texel a thousand units across, as the screen fader draws it.
    auto texture = std::make_shared<rt::Texture>("overlay", 1, 1);
    texture->SetPixel(0, 0, {255, 255, 255, 255});
    auto sprite =
        std::make_shared<rt::Sprite>("overlay", texture, rt::RectInt{0, 0, 1, 1}, rt::Vec2{0.5F, 0.5F}, 1);
    rt::GameObject& object = runtime->CreateObject("Overlay");
    object.SetLocalScale({1000, 1000, 1});
    // A black tint turns the white texel black, so any pixel that is not black was missed by the
    // overlay.
    object.AddComponent<rt::SpriteRenderer>(sprite).SetColor({0, 0, 0, 1});
    for (const bool prescale : {false, true}) {
        SceneDrawer drawer(*renderer, nullptr, prescale);
        drawer.Draw(*runtime);
        EXPECT_EQ(CountNot(0x000000), 0) << (prescale ? "prescaled" : "direct");
    }
}

TEST_F(SceneDrawerTest, AHugeTurnedPieceIsLeftOutByTheSoftwareRenderer) {
    auto texture = Solid("red", {255, 0, 0, 255});
    rt::SpriteRenderer& huge = Place(texture, {0, 0, 0});
    // A thousand units are 10,000 pixels a side, far beyond the picture. Turned by 30 degrees as
    // well, the piece is skipped whole and the background stays untouched.
    huge.Owner().SetLocalScale({1000, 1000, 1});
    huge.Owner().SetRotation(30);
    SceneDrawer drawer(*renderer, nullptr, true);
    drawer.Draw(*runtime);
    EXPECT_EQ(CountNot(0x0000FF), 0);
    // The same piece at 3 units is about 30 x 30 = 900 pixels and is drawn, still turned. The
    // bound of 700 leaves room for differences along its slanted edges.
    huge.Owner().SetLocalScale({3, 3, 1});
    drawer.Draw(*runtime);
    EXPECT_GT(CountNot(0x0000FF), 700);
}

TEST_F(SceneDrawerTest, OffscreenSpritesAreNotDrawn) {
    auto texture = Solid("red", {255, 0, 0, 255});
    Place(texture, {0.5F, 0.5F, 0});
    // The camera sees from -5 to 5 across, so a sprite at 40.5 is wholly outside and must not be
    // counted.
    Place(texture, {40.5F, 0.5F, 0});
    SceneDrawer drawer(*renderer, nullptr);
    drawer.Draw(*runtime);
    EXPECT_EQ(drawer.DrawnPieces(), 1);
}

TEST_F(SceneDrawerTest, LabelsAreRenderedOnlyWhenTheirTextFontSizeOrWrapWidthChanges) {
    auto fonts = FontLibrary::Open();
    ASSERT_TRUE(fonts) << fonts.Error();
    // Gives the name used further down a smooth font, so that switching the label to it is a real
    // change of font.
    fonts.Value()->NameFont("Game HD", FontQuality::Smooth);
    auto& label = runtime->CreateObject("Label").AddComponent<rt::TextLabel>("Hi");
    label.SetFontSize(2);
    label.SetColor({1, 1, 0, 1});
    SceneDrawer drawer(*renderer, fonts.Value().get());
    drawer.Draw(*runtime);
    const int yellow = CountNot(0x0000FF);
    EXPECT_GT(yellow, 20);
    std::set<uint32_t> colours;
    // Scans the row through the label's middle for full yellow. Soft glyph edges only give
    // mixtures with the blue, so at least one pixel must be covered completely.
    for (int x = 30; x < 70; ++x)
        colours.insert(Pixel(x, 50));
    EXPECT_TRUE(colours.contains(0xFFFF00U));

    // Colour and position are applied when the finished text is drawn, so neither change may cause
    // another render.
    label.SetColor({1, 0, 0, 1});
    drawer.Draw(*runtime);
    label.Owner().SetPosition({1, 0, 0});
    drawer.Draw(*runtime);
    EXPECT_EQ(drawer.Labels()->RenderCount(), 1U);
    EXPECT_EQ(Pixel(0, 0), 0x0000FFU);

    const std::pair<std::function<void()>, const char*> changes[] = {
        {[&] { label.SetText("Hello"); }, "text"},
        {[&] { label.SetFontName("Game HD"); }, "font"},
        {[&] { label.SetFontSize(3); }, "size"},
        {[&] { label.SetWrapWidth(4); }, "wrap width"},
    };
    // The changes pile up on one label, and each must add exactly one render: the count goes from
    // 1 to 2, 3, 4 and 5.
    uint64_t renders = 1;
    for (const auto& [change, what] : changes) {
        change();
        drawer.Draw(*runtime);
        EXPECT_EQ(drawer.Labels()->RenderCount(), ++renders) << what;
    }
}

TEST_F(SceneDrawerTest, WrappedLabelsBreakAtNewlinesAndBetweenWordsWithinTheirWidth) {
    auto fonts = FontLibrary::Open();
    ASSERT_TRUE(fonts) << fonts.Error();
    // A wrap width of 7 is 70 pixels, which holds two of these words: six words make three lines.
    // A newline starts a new line of its own, so the third text breaks into one, two and one
    // words. A width of 0 turns wrapping off.
    const struct {
        const char* text;
        float wrapWidth; // units of ten pixels
        int lines;
    } cases[] = {
        {"HHH HHH HHH HHH HHH HHH", 7, 3},
        {"HHH\nHHH", 0, 2},
        {"HHH\nHHH HHH HHH", 7, 3},
        {"HHH HHH", 0, 1},
    };
    for (const auto& [text, wrapWidth, lines] : cases) {
        auto& label = runtime->CreateObject("Label").AddComponent<rt::TextLabel>(text);
        label.SetFontSize(1.5F); // fifteen pixels a line
        label.SetWrapWidth(wrapWidth);
        SceneDrawer drawer(*renderer, fonts.Value().get());
        drawer.Draw(*runtime);
        // Lines are the bands of inked rows; the columns give the widest line.
        int bands = 0;
        // The extremes start inverted, so the first inked pixel sets both. A picture without ink
        // would pass the width check, but the band count catches it.
        int left = kSize;
        int right = -1;
        bool inked = false;
        for (int y = 0; y < kSize; ++y) {
            bool row = false;
            for (int x = 0; x < kSize; ++x) {
                if (Pixel(x, y) == 0x0000FFU) continue;
                row = true;
                left = std::min(left, x);
                right = std::max(right, x);
            }
            // A band begins at an inked row that follows an empty one. The letter H has ink in all
            // its rows, so a line of text makes one band and not several.
            bands += row && !inked ? 1 : 0;
            inked = row;
        }
        EXPECT_EQ(bands, lines) << text;
        const int widest = wrapWidth > 0 ? static_cast<int>(wrapWidth * 10) : kSize;
        EXPECT_LE(right - left + 1, widest) << text;
        // The runtime lives on through the loop, so this label is hidden to keep it out of the
        // next case's picture.
        label.Owner().SetActive(false);
    }
}

} // namespace
} // namespace brixelo::platform

namespace brixelo::platform {
namespace {

// A picture transparent in a disc around its middle and darker towards its edges, like the vignette.
std::shared_ptr<rt::Texture> Ring(int side) {
    auto texture = std::make_shared<rt::Texture>("ring", side, side);
    const int half = side / 2;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float dx = static_cast<float>(x - half) / static_cast<float>(half);
            const float dy = static_cast<float>(y - half) / static_cast<float>(half);
            const float d = std::sqrt(dx * dx + dy * dy);
            // The distance is measured in half sides. Up to 0.6 the pixel is clear; at 0.85 alpha
            // is about 0.25 * 400 = 100. The corners, at about 1.41, would give some 325, so the
            // cap keeps the value within a byte.
            const auto alpha = static_cast<uint8_t>(d < 0.6F ? 0 : std::min(255.0F, (d - 0.6F) * 400));
            // Red and blue vary with the position, so a piece drawn one pixel off shows up in the
            // comparison. x * 3 fits a byte for sides up to 86.
            texture->SetPixel(x, y, {static_cast<uint8_t>(x * 3), 20, static_cast<uint8_t>(y * 2), alpha});
        }
    return texture;
}

// The same scene drawn by SDL alone and by the drawer blending onto the software renderer's picture
// itself must give the same pixels: an overlay stretched a little past the screen at a fractional
// place, a tinted, translucent piece, a darkening plain cover, a plain band too long to scale ahead and
// a tinted label.
TEST(SceneDrawerCanvasTest, BlendingOntoThePictureMatchesSdlPixelForPixel) {
    constexpr int kWidth = 640;
    constexpr int kHeight = 360;
    test::TempDir dir;
    rt::Runtime runtime(std::make_unique<HeadlessServices>(HeadlessServices::Options{dir.Path(), ""}));
    runtime.GetGraphics().SetScreenSize({kWidth, kHeight});
    auto& camera = runtime.CreateObject("Camera").AddComponent<rt::Camera>();
    // Half the height is 9 units, so 360 pixels show 18 units.
    camera.SetOrthographicSize(9); // 20 pixels a unit
    camera.SetBackgroundColor({0.2F, 0.4F, 0.6F, 1});
    auto tiles = std::make_shared<rt::Texture>("tiles", 10, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            tiles->SetPixel(x, y, {static_cast<uint8_t>(x * 25), static_cast<uint8_t>(y * 25), 90, 255});
    // The texels per unit equal the texture's width, so a square texture covers one unit and the
    // scale reads directly as its size in units.
    const auto place = [&](const std::shared_ptr<rt::Texture>& texture, rt::Vec3 position, rt::Vec3 scale,
                           int order) -> rt::SpriteRenderer& {
        rt::GameObject& object = runtime.CreateObject(texture->Name());
        object.SetPosition(position);
        object.SetLocalScale(scale);
        auto sprite = std::make_shared<rt::Sprite>(
            texture->Name(), texture, rt::RectInt{0, 0, texture->Width(), texture->Height()},
            rt::Vec2{0.5F, 0.5F}, static_cast<float>(texture->Width()));
        auto& drawn = object.AddComponent<rt::SpriteRenderer>(sprite);
        drawn.SetSortingOrder(order);
        return drawn;
    };
    // The tiles are 2 units wide and 2.5 apart, 40 pixels in steps of 50, so strips of background
    // stay visible between them.
    for (int i = 0; i < 6; ++i)
        place(tiles, {-7.0F + 2.5F * static_cast<float>(i), 0.5F, 0}, {2, 2, 1}, 0);
    // 32.4 x 18 units are 648 x 360 pixels, 8 wider than the screen. The offset of 0.33 units is
    // 6.6 pixels, so the edges fall between whole pixels.
    place(Ring(64), {0.33F, 0.17F, 0}, {32.4F, 18, 1}, 10);
    place(Ring(32), {2.23F, -1.31F, 0}, {3, 3, 1}, 20).SetColor({0.85F, 0.6F, 0.85F, 0.5F});
    auto plain = std::make_shared<rt::Texture>("plain", 4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            plain->SetPixel(x, y, {255, 255, 255, 255});
    // At 800 x 400 pixels this cover reaches past the screen on all sides and darkens everything
    // below order 30.
    place(plain, {0.1F, 0, 0}, {40, 20, 1}, 30).SetColor({0, 0, 0, 0.2F});
    // The band is 800 x 50 pixels and lies above the cover, in the lower part of the picture.
    place(plain, {0.37F, -6.2F, 0}, {40, 2.5F, 1}, 31).SetColor({0.2F, 0.1F, 0, 0.7F});
    // Open while the fonts are.
    const struct TextSession {
        TextSession() { TTF_Init(); }
        ~TextSession() { TTF_Quit(); }
    } text;
    auto fonts = FontLibrary::Open();
    ASSERT_TRUE(fonts) << fonts.Error();
    auto& label = runtime.CreateObject("Label").AddComponent<rt::TextLabel>("Spider Den");
    label.Owner().SetPosition({-3.3F, 5.1F, 0});
    label.SetFontSize(1.5F);
    label.SetColor({1, 0.8F, 0.2F, 0.9F});
    // The highest order in the scene, so the label blends over all the other layers.
    label.SetSortingOrder(40);

    // A window's picture has no alpha; only colours count there.
    for (const uint32_t format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        const auto draw = [&](bool onCanvas) {
            // Both ways of drawing start from a surface, renderer and drawer of their own. Locals
            // are destroyed in reverse order, so the drawer goes before the renderer and the
            // renderer before the surface.
            SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, format));
            RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
            SceneDrawer drawer(*renderer, fonts.Value().get(), true);
            // The canvas is the very surface the renderer targets, so pixels written directly and
            // pixels drawn by SDL meet in one picture and must keep their order.
            if (onCanvas) drawer.SetCanvas(surface.get());
            drawer.Draw(runtime);
            // SDL may queue drawing commands, so they are carried out before the surface is read.
            SDL_RenderFlush(renderer.get());
            const auto* pixels = static_cast<const uint32_t*>(surface->pixels);
            // Read as one run without the pitch: a row of 640 four-byte pixels is 2560 bytes and
            // needs no padding.
            std::vector<uint32_t> colours(pixels, pixels + kWidth * kHeight);
            // The top byte of an RGB888 pixel is unused and is cleared before comparing; in the
            // ARGB format alpha has to match too.
            if (format == SDL_PIXELFORMAT_RGB888)
                for (uint32_t& colour : colours)
                    colour &= 0xFFFFFFU;
            return colours;
        };
        const std::vector<uint32_t> bySdl = draw(false);
        const std::vector<uint32_t> onCanvas = draw(true);
        ASSERT_EQ(bySdl.size(), onCanvas.size());
        int differing = 0;
        for (size_t i = 0; i < bySdl.size(); ++i)
            differing += bySdl[i] != onCanvas[i] ? 1 : 0;
        EXPECT_EQ(differing, 0) << SDL_GetPixelFormatName(format);
        // Two equally empty pictures would also match. Comparing a pixel near the left edge with
        // the middle of the same row shows that something was drawn.
        EXPECT_NE(bySdl[kHeight / 2 * kWidth + 5], bySdl[kHeight / 2 * kWidth + kWidth / 2])
            << "the overlay darkens the edge";
    }
}

} // namespace
} // namespace brixelo::platform
