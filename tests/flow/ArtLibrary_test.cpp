// The packed pictures as the game loads them: the real tile sets in offer order, stand-ins for broken
// atlases, the interface pictures under their names, and the effect frames and level edge that follow
// the tile set into the play scene.
#include "LoaderWorld.h"
#include "flow/ArtLayout.h"
#include "flow/ArtLibrary.h"
#include "flow/FlowServices.h"
#include "flow/Main.h"
#include "flow/PlaceholderTilesets.h"
#include "flow/TileAtlas.h"
#include "platform/headless/DirectoryResources.h"
#include "play/HudPictures.h"
#include "presentation/EffectManager.h"
#include "presentation/Vignette.h"
#include "runtime/Camera.h"
#include "runtime/FileSystem.h"
#include "runtime/Graphics.h"
#include "runtime/Log.h"
#include "runtime/PngDecoder.h"
#include "runtime/SpriteRenderer.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace brixelo {
namespace {

namespace fs = std::filesystem;
using test::LoaderWorld;

// The order matters as well as the names: tests below pick sets by index, so 1 is Crystal Caves, 2
// Lava Works and 3 Frost. The folders carry the same names without spaces.
const std::vector<std::string> kSetNames = {"Classic", "Crystal Caves", "Lava Works", "Frost"};

// Reads the packed picture straight from the default folder, past the library under test. It
// therefore still gives the intact pixels when a test works on a broken copy.
std::shared_ptr<rt::Texture> Decode(const std::string& name) {
    const platform::DirectoryResources resources(platform::DirectoryResources::DefaultRoot());
    const auto bytes = resources.Bytes(name);
    return bytes ? rt::PngDecoder::Decode(*bytes, name) : nullptr;
}

// Warnings written while it lives.
class LogCapture {
public:
    LogCapture()
        : scope_([this](rt::LogLevel level, std::string_view text) {
              // Only lines of exactly this level are kept, so a message logged as an error would
              // not satisfy Mentions.
              if (level == rt::LogLevel::Warning) warnings.emplace_back(text);
          }) {}
    bool Mentions(const std::string& part) const {
        for (const std::string& line : warnings)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> warnings;

private:
    // Declared after the list on purpose: members are built in order and torn down in reverse, so
    // the sink is gone before the vector it writes to. The sink also holds this object's address,
    // so the object has to stay where it was built.
    rt::Log::SinkScope scope_;
};

// A copy of the packed pictures that a test may break.
class BrokenResources {
public:
    // Copies the three folders whose files the tests damage, which leaves the shared pictures
    // alone for the other tests.
    BrokenResources() {
        const fs::path source = platform::DirectoryResources::DefaultRoot();
        for (const char* folder : {"Tilesets", "Effects", "UI"})
            fs::copy(source / folder, fs::path(dir.Path()) / folder, fs::copy_options::recursive);
    }
    void Write(const std::string& name, const std::string& content) {
        // A failed ASSERT leaves only this function, and the test that called it runs on. It also
        // requires the function to return void.
        ASSERT_TRUE(rt::fs::WriteAtomic(dir.Path() + "/" + name, content));
    }
    // Removing a name that does not exist is no error, so the name has to match the packed file
    // exactly for the test to mean anything.
    void Remove(const std::string& name) { fs::remove(fs::path(dir.Path()) / name); }
    const std::string& Root() const { return dir.Path(); }

private:
    test::TempDir dir;
};

class ArtLibraryTest : public ::testing::Test {
protected:
    ArtLibrary& Load(const std::string& resourcesRoot) {
        // Kept in the fixture and not in a local, so the resources last beyond this call and a
        // test can hand them to a second library. Another Load replaces them.
        resources = std::make_unique<platform::DirectoryResources>(resourcesRoot);
        return driver.Runtime().CreateObject("Art").AddComponent<ArtLibrary>(*resources,
                                                                             driver.Runtime().GetGraphics());
    }

    // Has to come before the driver, whose initialiser asks it for the path.
    test::TempDir data;
    platform::HeadlessDriver driver{data.Path()};
    std::unique_ptr<platform::DirectoryResources> resources;
};

TEST(ArtLibraryGameTest, TheDrawnTileSetsLoadInOfferOrderAndClassicShowsAtStart) {
    LoaderWorld world(LoaderWorld::Setup::Game);
    ASSERT_NE(Main::instance.Get(), nullptr);
    EXPECT_EQ(Main::GetTilesetNames(), kSetNames);
    for (const Main::TileSetTextures& set : Main::instance->tileSets) {
        ASSERT_NE(set.tex, nullptr) << set.name;
        ASSERT_NE(set.texHD, nullptr) << set.name;
        EXPECT_EQ(set.tex->Width(), TileAtlas::kWidth) << set.name;
        EXPECT_EQ(set.tex->Height(), TileAtlas::kHeight) << set.name;
        EXPECT_EQ(set.texHD->Width(), TileAtlas::kWidth) << set.name;
        // Catches a set that shows one and the same picture for both qualities.
        EXPECT_NE(set.tex->Pixels(), set.texHD->Pixels()) << set.name;
    }
    // Looked up once and kept: choosing a set swaps the pixels inside this texture and does not
    // register a new one, so whatever already draws from it follows along.
    const auto shared = world.Runtime().GetGraphics().FindTexture(FlowServices::kTilesetTexture);
    EXPECT_EQ(Main::instance->currentTileset, 0);
    EXPECT_EQ(shared->Pixels(), Decode("Tilesets/Classic/SD.png")->Pixels());

    // Index 2 is Lava Works, and the second argument picks the high-definition atlas.
    Main::SetTileset(2, true, false);
    EXPECT_EQ(shared->Pixels(), Decode("Tilesets/LavaWorks/HD.png")->Pixels());
    // "#FFCC66", painted into the atlas's text-colour cell.
    EXPECT_EQ(rt::ToColor32(Main::GetTextColor()), (rt::Color32{255, 204, 102, 255}));
}

TEST_F(ArtLibraryTest, ABrokenAtlasIsReplacedByAStandInAndTheOthersStayDrawn) {
    BrokenResources broken;
    // Two kinds of damage in two sets: a file that is there but cannot be decoded, and one that is
    // missing altogether.
    broken.Write("Tilesets/CrystalCaves/SD.png", "not a picture");
    broken.Remove("Tilesets/Frost/HD.png");
    // The capture has to stand before Load, since the warnings are written while the pictures are
    // read.
    LogCapture log;

    const ArtLibrary& art = Load(broken.Root());

    ASSERT_EQ(art.TileSets().size(), kSetNames.size());
    const Main::TileSetTextures& crystal = art.TileSets()[1];
    EXPECT_TRUE(log.Mentions("Tilesets/CrystalCaves/SD.png"));
    const auto standIn = PlaceholderTilesets::Generate("x", 2, {0.9019608F, 0.84705883F, 1, 1}, false);
    // Only pixels are compared, so the name "x" handed to the generator plays no part in the
    // check.
    EXPECT_EQ(crystal.tex->Pixels(), standIn->Pixels());
    // Each quality is judged alone: the set keeps its drawn high-definition atlas although the
    // standard one is replaced.
    EXPECT_EQ(crystal.texHD->Pixels(), Decode("Tilesets/CrystalCaves/HD.png")->Pixels());
    // Without its own high-definition atlas a set shows its standard one in either quality.
    EXPECT_TRUE(log.Mentions("Tilesets/Frost/HD.png"));
    EXPECT_EQ(art.TileSets()[3].texHD, nullptr);
    EXPECT_EQ(art.TileSets()[3].tex->Pixels(), Decode("Tilesets/Frost/SD.png")->Pixels());
    EXPECT_EQ(art.TileSets()[0].tex->Pixels(), Decode("Tilesets/Classic/SD.png")->Pixels());
}

TEST_F(ArtLibraryTest, AnAtlasOfTheWrongSizeIsReplacedToo) {
    BrokenResources broken;
    // The panel decodes without trouble, so only the check of the size can turn it down. The copy
    // needs overwrite_existing, because the target is already there and copy_file would otherwise
    // fail.
    fs::copy_file(fs::path(broken.Root()) / "UI/Panel.png",
                  fs::path(broken.Root()) / "Tilesets/Classic/SD.png", fs::copy_options::overwrite_existing);
    LogCapture log;

    const ArtLibrary& art = Load(broken.Root());

    EXPECT_TRUE(log.Mentions("Tilesets/Classic/SD.png"));
    EXPECT_EQ(art.TileSets()[0].tex->Pixels(),
              PlaceholderTilesets::Generate("x", 1, rt::Color::White(), false)->Pixels());
}

TEST_F(ArtLibraryTest, WithoutAReadableIndexTheGeneratedTileSetsAreOffered) {
    BrokenResources broken;
    // This is well-formed JSON whose name is a number, so parsing succeeds and the refusal has to
    // come from reading the fields.
    broken.Write("Tilesets/index.json", "{\"tileSets\":[{\"name\":3}]}");
    LogCapture log;

    const ArtLibrary& art = Load(broken.Root());

    EXPECT_TRUE(log.Mentions(ArtLibrary::kMissingTilesetIndex));
    const auto placeholders = PlaceholderTilesets::Build();
    // The whole list is replaced, not single sets. The lengths are compared first because the loop
    // indexes both lists.
    ASSERT_EQ(art.TileSets().size(), placeholders.size());
    for (size_t i = 0; i < placeholders.size(); ++i) {
        EXPECT_EQ(art.TileSets()[i].name, placeholders[i].name);
        EXPECT_EQ(art.TileSets()[i].tex->Pixels(), placeholders[i].tex->Pixels());
    }
}

TEST_F(ArtLibraryTest, TheLevelEdgeIsSlicedByTheIndexsBorder) {
    BrokenResources changed;
    const auto index = platform::DirectoryResources(changed.Root()).Text("Tilesets/index.json");
    ASSERT_TRUE(index.has_value());
    std::string text = *index;
    const size_t at = text.find("\"boundarySliceBorder\":8");
    // Stops the test if the index is written differently, as replace would throw when given npos.
    ASSERT_NE(at, std::string::npos);
    // The searched text is 23 characters long. A border of 6 instead of the packed 8 shows that
    // the value is read from the index and not fixed in the code.
    changed.Write("Tilesets/index.json", text.replace(at, 23, "\"boundarySliceBorder\":6"));

    const ArtLibrary& art = Load(changed.Root());

    ASSERT_NE(art.Boundary(), nullptr);
    EXPECT_EQ(art.Boundary()->Border(), (rt::SpriteBorder{6, 6, 6, 6}));
    EXPECT_EQ(art.Boundary()->WorldSize(), (rt::Vec2{1, 1}));
    // Only the slicing changes with the border; the texture is still the standard edge of the
    // first set.
    EXPECT_EQ(art.Boundary()->GetTexture()->Pixels(), Decode("Tilesets/Classic/BoundarySD.png")->Pixels());
}

TEST_F(ArtLibraryTest, InterfacePicturesAreRegisteredUnderTheirNamesWithTheirBorders) {
    const ArtLibrary& art = Load(platform::DirectoryResources::DefaultRoot());
    const rt::Graphics& graphics = driver.Runtime().GetGraphics();

    // Runs through the same table of names, sizes and borders that describes the files, so a
    // picture added there is checked without a change here.
    for (const artfiles::UiPicture& picture : artfiles::kUiPictures) {
        const std::string name(picture.name);
        const auto texture = graphics.FindTexture("UI/" + name);
        ASSERT_NE(texture, nullptr) << name;
        EXPECT_EQ(texture->Width(), picture.width) << name;
        EXPECT_EQ(texture->Height(), picture.height) << name;
        const auto sprite = art.UiSprite(name);
        ASSERT_NE(sprite, nullptr) << name;
        // The sprite has to use the registered texture itself and not a copy with equal pixels.
        EXPECT_EQ(sprite->GetTexture(), texture) << name;
        const int b = picture.border;
        EXPECT_EQ(sprite->Border(), (rt::SpriteBorder{b, b, b, b})) << name;
    }
    // The display draws the registered picture, not its flat stand-in.
    EXPECT_EQ(HudPictures::Get(graphics, HudPictures::kPanel)->GetTexture(),
              graphics.FindTexture("UI/Panel"));
    EXPECT_EQ(art.DialogArt().panel, art.UiSprite("Panel"));
}

// A play that draws nothing must cut the same frames and sprites, or effects would last differently.
TEST_F(ArtLibraryTest, ReadingTheSizesAloneCutsTheSameSpritesAsReadingThePixels) {
    const ArtLibrary& drawn = Load(platform::DirectoryResources::DefaultRoot());
    test::TempDir otherData;
    // A second driver brings its own graphics, so the pictures registered by the first library
    // cannot be found by the second and hide a mistake.
    platform::HeadlessDriver other{otherData.Path()};
    // The resources come from the Load above, which therefore has to run first.
    const ArtLibrary& sized = other.Runtime().CreateObject("Art").AddComponent<ArtLibrary>(
        *resources, other.Runtime().GetGraphics(), PictureLoad::SizesOnly);

    ASSERT_EQ(sized.TileSets().size(), drawn.TileSets().size());
    for (size_t i = 0; i < drawn.TileSets().size(); ++i) {
        EXPECT_EQ(sized.TileSets()[i].tex->Width(), drawn.TileSets()[i].tex->Width()) << i;
        // Shows that the pixels were really left out; equal sizes alone would also pass if
        // everything had been decoded.
        EXPECT_FALSE(sized.TileSets()[i].tex->HoldsPixels()) << i;
        // A set without a high-definition atlas must lack it in both ways of loading.
        EXPECT_EQ(sized.TileSets()[i].texHD == nullptr, drawn.TileSets()[i].texHD == nullptr) << i;
    }
    ASSERT_NE(sized.Boundary(), nullptr);
    EXPECT_EQ(sized.Boundary()->PixelRect(), drawn.Boundary()->PixelRect());
    EXPECT_FALSE(sized.Boundary()->GetTexture()->HoldsPixels());
    for (const artfiles::EffectStrip& strip : artfiles::kEffects) {
        const auto expected = drawn.EffectFrames(strip.name);
        const auto frames = sized.EffectFrames(strip.name);
        // Asserted before the loop, because a shorter strip would be indexed past its end.
        ASSERT_EQ(frames.size(), expected.size()) << strip.name;
        for (size_t i = 0; i < frames.size(); ++i)
            EXPECT_EQ(frames[i]->PixelRect(), expected[i]->PixelRect()) << strip.name << " " << i;
    }
    for (const artfiles::UiPicture& picture : artfiles::kUiPictures) {
        ASSERT_NE(sized.UiSprite(picture.name), nullptr) << picture.name;
        EXPECT_EQ(sized.UiSprite(picture.name)->PixelRect(), drawn.UiSprite(picture.name)->PixelRect());
    }
}

TEST_F(ArtLibraryTest, AMissingInterfacePictureIsLoggedAndLeftToItsStandIn) {
    BrokenResources broken;
    broken.Remove("UI/Panel.png");
    LogCapture log;

    const ArtLibrary& art = Load(broken.Root());

    EXPECT_TRUE(log.Mentions("UI/Panel.png"));
    // The library gives no sprite for the missing file and makes up none itself; the dialog's art
    // is without its panel for the same reason.
    EXPECT_EQ(art.UiSprite("Panel"), nullptr);
    EXPECT_EQ(art.DialogArt().panel, nullptr);
    EXPECT_NE(art.UiSprite("Button"), nullptr);
    // The replacement is made where the picture is asked for: with nothing registered under the
    // name, this gives a flat panel 48 texels wide.
    const auto standIn = HudPictures::Get(driver.Runtime().GetGraphics(), HudPictures::kPanel);
    ASSERT_NE(standIn, nullptr);
    EXPECT_EQ(standIn->GetTexture()->Width(), 48);
}

TEST(ArtLibraryGameTest, EffectFramesAreCutByTheirCountsAndFollowTheQuality) {
    LoaderWorld world(LoaderWorld::Setup::Game);
    world.WriteLevel("Level", {{0, 0, BlockType::Player}, {3, 0, BlockType::Exit}});
    ASSERT_TRUE(world.LoadAndSettle("Level"));
    const EffectManager* effects = EffectManager::Instance();
    ASSERT_NE(effects, nullptr);
    const std::pair<const EffectManager::Frames*, size_t> counts[] = {{&effects->explosionSprites, 8},
                                                                      {&effects->blinkSprites, 6},
                                                                      {&effects->sandSprites, 6},
                                                                      {&effects->warpSprites, 5}};
    for (const auto& [frames, count] : counts) {
        ASSERT_EQ(frames->size(), count);
        // Frames lie side by side in one row, so the last of eight starts at 7 * 32 = 224 and the
        // last of five at 4 * 32 = 128. A wrong count would shift this edge.
        EXPECT_EQ(frames->back()->PixelRect(),
                  (rt::RectInt{static_cast<int>(count - 1) * 32, 0, artfiles::kEffectFrameTexels, 32}));
        EXPECT_EQ(frames->front()->WorldSize(), (rt::Vec2{1, 1}));
    }
    // The frames were cut once when the scene loaded. The checks below hold on to the same texture
    // and expect its pixels to change with the quality, so the sprites need not be cut again.
    const auto& strip = effects->explosionSprites.front()->GetTexture();
    EXPECT_EQ(strip->Pixels(), Decode("Effects/SD/Explosion.png")->Pixels());

    Main::SetTileset(1, true, false);
    EXPECT_EQ(strip->Pixels(), Decode("Effects/HD/Explosion.png")->Pixels());
    // Going back matters as much as going forward: the standard strip must not be lost when the
    // other one is shown.
    Main::SetTileset(1, false, false);
    EXPECT_EQ(strip->Pixels(), Decode("Effects/SD/Explosion.png")->Pixels());
}

TEST(ArtLibraryGameTest, ThePlaySceneShowsTheTileSetsEdgeAVignetteAndAComfortableViewOnThePlayer) {
    // The view on the player is the camera's follow; keeping the level in view has tests of its own.
    const test::FollowCamera follow;
    LoaderWorld world(LoaderWorld::Setup::Game);
    // Set before the level loads, so the view is worked out for a 16:9 screen. There a width of 20
    // cells means a height of 11.25, which fits the limits below.
    world.Runtime().GetGraphics().SetScreenSize({1280, 720});
    world.WriteLevel("Level", {{4, -2, BlockType::Player}, {6, -2, BlockType::Exit}});
    ASSERT_TRUE(world.LoadAndSettle("Level"));
    // Gives the camera time to reach the player before its position is measured.
    world.Step(200);

    const rt::Camera* camera = world.Runtime().GetGraphics().MainCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_GE(2 * camera->HalfViewSize().x, 20.0F);
    EXPECT_GE(2 * camera->HalfViewSize().y, 11.0F);
    EXPECT_LT(2 * camera->HalfViewSize().y, 16.0F);
    // Centred on the middle of the player's cell.
    EXPECT_NEAR(camera->Owner().Position().x, 4.5F, 0.05F);
    // The middle of a cell lies half a unit right of its position and half a unit below, so the
    // player at (4, -2) is centred at (4.5, -2.5).
    EXPECT_NEAR(camera->Owner().Position().y, -2.5F, 0.05F);

    ASSERT_NE(Vignette::Instance(), nullptr);
    const rt::SpriteRenderer* vignette = Vignette::Instance()->spriteRenderer;
    ASSERT_NE(vignette, nullptr);
    EXPECT_EQ(vignette->GetSprite()->GetTexture(), world.Runtime().GetGraphics().FindTexture("UI/Vignette"));
    // As a child of the camera the vignette moves with the view and needs no following of its own.
    EXPECT_EQ(vignette->Owner().Parent(), &camera->Owner());

    const auto edge = world.Runtime().GetGraphics().FindTexture(ArtLibrary::kBoundaryTexture);
    ASSERT_NE(edge, nullptr);
    // The edge works like the atlas: the texture found once keeps its place, and its pixels follow
    // both the set and the quality.
    Main::SetTileset(3, false, false);
    EXPECT_EQ(edge->Pixels(), Decode("Tilesets/Frost/BoundarySD.png")->Pixels());
    Main::SetTileset(0, true, false);
    EXPECT_EQ(edge->Pixels(), Decode("Tilesets/Classic/BoundaryHD.png")->Pixels());
}

} // namespace
} // namespace brixelo
