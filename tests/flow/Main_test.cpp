/*
 * Checks how Main::SetTileset switches the block picture, the text colour and the font, and which
 * collection Main settles on when it starts. The fixture sets up a headless driver over a
 * temporary folder, and the tests reach Main through its static functions and Main::instance, so a
 * Main has to be created first. Pictures are judged by comparing sample pixels of a shared base
 * texture with those of a tile set's own texture. The tests about starting create a Config and a
 * Main, step the driver once and then look at the active collection.
 */
#include "flow/Main.h"
#include "flow/PlaceholderTilesets.h"
#include "flow/SetTextColor.h"
#include "flow/TileAtlas.h"
#include "platform/headless/HeadlessDriver.h"
#include "runtime/FileSystem.h"
#include "runtime/GameObject.h"
#include "runtime/Log.h"
#include "runtime/Runtime.h"
#include "runtime/TextLabel.h"
#include "storage/Config.h"
#include "storage/FileHelper.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fmt/core.h>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace brixelo {
namespace {

// Set 0 writes in red and set 1 in blue, so a colour read back tells which of the two was applied
// last.
constexpr rt::Color kTextA{1, 0, 0, 1};
constexpr rt::Color kTextB{0, 0, 1, 1};

class MainTest : public ::testing::Test {
protected:
    MainTest()
        : driver(dir.Path()),
          logSink([this](rt::LogLevel, std::string_view text) { log.emplace_back(text); }) {
        // FileHelper works through a global platform pointer, so it has to be set before a test
        // touches collections on disk.
        FileHelper::SetPlatform(&driver.Services());
    }
    // The body runs before the members are destroyed, so FileHelper lets go of the services while
    // the driver still exists.
    ~MainTest() override { FileHelper::SetPlatform(nullptr); }

    // Tile sets: 0 with both qualities, 1 without HD, 2 of the wrong size.
    Main& CreateMain(IConfirmationWindow* window = nullptr) {
        // The fixture holds its own reference to the base texture, which lets a test read its
        // pixels even after Main has been destroyed.
        base = std::make_shared<rt::Texture>("Tileset", TileAtlas::kWidth, TileAtlas::kHeight);
        Main::SceneData data;
        data.baseTileset = base;
        data.spriteTextColor = TileAtlas::CutSprite(base, TileAtlas::Cell::TextColor);
        data.tileSets = {
            {PlaceholderTilesets::Generate("A", 1, kTextA, false),
             PlaceholderTilesets::Generate("A HD", 1, kTextA, true), "A", std::nullopt},
            {PlaceholderTilesets::Generate("B", 2, kTextB, false), nullptr, "B", "Some Achievement"},
            {std::make_shared<rt::Texture>("Small", 16, 16), nullptr, "Small", std::nullopt},
        };
        // Plain, distinct strings take the place of font data, so that GetTextAsset can be
        // compared directly.
        data.sdText = "SD Font";
        data.hdText = "HD Font";
        data.confirmationWindow = window;
        return driver.Runtime().CreateObject("Main").AddComponent<Main>(std::move(data));
    }

    Config& CreateConfig() { return driver.Runtime().CreateObject("Config").AddComponent<Config>(); }

    // Samples the base texture five pixels in from the origin of the Diamond cell; SetPixel reads
    // the same point of a set's standard texture, so equal results mean that the set was copied.
    rt::Color32 BlockPixel() const {
        const rt::RectInt rect = TileAtlas::CellRect(TileAtlas::Cell::Diamond);
        return base->GetPixel(rect.x + 5, rect.y + 5);
    }
    rt::Color32 SetPixel(int set) const {
        const rt::RectInt rect = TileAtlas::CellRect(TileAtlas::Cell::Diamond);
        // The set is looked up through Main::instance, so this may be called only while Main
        // exists.
        return Main::instance->tileSets[static_cast<size_t>(set)].tex->GetPixel(rect.x + 5, rect.y + 5);
    }

    // The order of these members matters: dir comes before the driver that is given its path, and
    // log before the sink that writes into it, so the log also outlives the sink.
    test::TempDir dir;
    platform::HeadlessDriver driver;
    std::vector<std::string> log;
    rt::Log::SinkScope logSink;
    std::shared_ptr<rt::Texture> base;
};

TEST_F(MainTest, MatchingSetChangesEveryPictureAndTheTextColour) {
    CreateMain();
    // Cut before the switch, so it shows that sprites already handed out follow the change because
    // the shared texture itself is rewritten.
    auto sprite = TileAtlas::CutSprite(base, TileAtlas::Cell::Diamond);
    const uint64_t version = base->Version();
    int updates = 0;
    auto subscription = Main::OnUpdateTileset.Add([&] { ++updates; });

    Main::SetTileset(1, false, false);

    EXPECT_EQ(BlockPixel(), SetPixel(1));
    // The sprite's corner is compared with a point five pixels inside the cell, which relies on
    // the placeholder cell having one colour at both points.
    EXPECT_EQ(sprite->GetTexture()->GetPixel(sprite->PixelRect().x, sprite->PixelRect().y), SetPixel(1));
    EXPECT_GT(base->Version(), version);
    EXPECT_EQ(Main::GetTextColor(), kTextB);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(Main::instance->currentTileset, 1);
}

TEST_F(MainTest, MismatchingSetKeepsPicturesAndColourButRecordsTheChoice) {
    CreateMain();
    Main::SetTileset(0, false, false);
    const rt::Color32 before = BlockPixel();
    // Emptying the log here leaves just what the second switch writes, so the exact comparison
    // below also proves that the refusal is reported once.
    log.clear();

    // Set 2 is 16 by 16 and does not fit the base texture. The copy and the colour are skipped
    // together, yet the index and the requested quality are still recorded.
    Main::SetTileset(2, true, false);

    EXPECT_EQ(BlockPixel(), before);
    EXPECT_EQ(Main::GetTextColor(), kTextA);
    EXPECT_EQ(log, std::vector<std::string>{"Pixel size did not match target texture."});
    EXPECT_EQ(Main::instance->currentTileset, 2);
    EXPECT_TRUE(Main::instance->currentTilesetHD);
}

TEST_F(MainTest, HighDefinitionOfASetWithoutOneAppliesTheStandardTexture) {
    CreateMain();
    // Set 1 has a null HD texture, so asking for HD falls back to its standard one instead of
    // leaving the old picture.
    Main::SetTileset(1, true, false);
    EXPECT_EQ(BlockPixel(), SetPixel(1));
    EXPECT_EQ(Main::GetTextColor(), kTextB);
}

TEST_F(MainTest, HighDefinitionCopiesTheHdTexture) {
    CreateMain();
    Main::SetTileset(0, true, false);
    const rt::RectInt rect = TileAtlas::CellRect(TileAtlas::Cell::Diamond);
    EXPECT_EQ(base->GetPixel(rect.x, rect.y), Main::instance->tileSets[0].texHD->GetPixel(rect.x, rect.y));
    // If both qualities looked alike, the check above would pass with the standard texture too;
    // this one shows that they differ.
    EXPECT_NE(base->GetPixel(rect.x, rect.y), SetPixel(0));
}

TEST_F(MainTest, ListenersSeeTheFontOfTheNewQuality) {
    CreateMain();
    std::vector<std::string> seen;
    // The font is read inside the callback, so the new quality has to be in place before the event
    // is raised, not after it.
    auto subscription = Main::OnUpdateTileset.Add([&] { seen.push_back(Main::GetTextAsset()); });
    Main::SetTileset(0, true, false);
    Main::SetTileset(0, false, false);
    EXPECT_EQ(seen, (std::vector<std::string>{"HD Font", "SD Font"}));
}

TEST_F(MainTest, SavingStoresTheChoiceEvenWhenTheCopyIsRefused) {
    CreateMain();
    CreateConfig();
    // The third argument asks for saving. Set 2 is refused for its size, but the choice is stored
    // all the same.
    Main::SetTileset(2, true, true);
    EXPECT_EQ(Config::GetTileMapIndex(), 2);
    EXPECT_TRUE(Config::GetTileMapHD());
    // Without saving, the applied set moves on to 1 while the stored index stays 2.
    Main::SetTileset(1, false, false);
    EXPECT_EQ(Config::GetTileMapIndex(), 2);
}

TEST_F(MainTest, UnknownIndexChangesNothing) {
    CreateMain();
    Main::SetTileset(1, false, false);
    // The list has indices 0 to 2, so 7 is out of range and the earlier choice of 1 must survive.
    Main::SetTileset(7, false, false);
    EXPECT_EQ(Main::instance->currentTileset, 1);
    EXPECT_EQ(BlockPixel(), SetPixel(1));
}

TEST_F(MainTest, NamesAndAchievementsInListOrder) {
    CreateMain();
    EXPECT_EQ(Main::GetTilesetNames(), (std::vector<std::string>{"A", "B", "Small"}));
    const auto achievements = Main::GetTilesetAchievements();
    ASSERT_EQ(achievements.size(), 3U);
    // A set without an achievement keeps its place as an empty entry, so names and achievements
    // can be matched by index.
    EXPECT_FALSE(achievements[0]);
    EXPECT_EQ(achievements[1], "Some Achievement");
}

TEST_F(MainTest, DestroyingTheServiceLeavesTheFirstTileSet) {
    Main& main = CreateMain();
    Main::SetTileset(1, false, false);
    // Has to be read before Destroy, because Main::instance is null afterwards.
    const rt::Color32 first = SetPixel(0);
    main.Owner().Destroy();
    EXPECT_EQ(BlockPixel(), first);
    EXPECT_EQ(Main::instance.Get(), nullptr);
}

TEST_F(MainTest, StartWithoutAnActiveCollectionPicksTheFirstBuiltInOne) {
    CreateConfig();
    CreateMain();
    driver.Step();
    const LevelCollectionReference active = Main::GetActiveCollection();
    EXPECT_EQ(active.folderName, "Main Quest");
    EXPECT_EQ(active.category, "Main");
    EXPECT_EQ(active.path, EDataPath::Resources);
    // The pick must also reach Config, not just Main.
    EXPECT_EQ(Config::GetActiveCollection(), active);
}

TEST_F(MainTest, StartKeepsASavedCollectionAndAppliesTheFrameRate) {
    // The folder has to exist on disk, otherwise the start would fall back to the built-in
    // collection.
    ASSERT_TRUE(FileHelper::CreateCollection("Editor", "Mine"));
    Config& config = CreateConfig();
    config.data.activeCollection = {EDataPath::PersistentData, "Editor", "Mine", "My Levels"};
    config.data.framerate = 30;
    CreateMain();
    driver.Step();
    EXPECT_EQ(Main::GetActiveCollection().folderName, "Mine");
    EXPECT_EQ(driver.Services().TargetFrameRate(), 30);
}

// Notes each message with a tag for its buttons and drops the callback, so no question is ever
// answered.
class RecordingWindow : public IConfirmationWindow {
public:
    void Display(const std::string& text, bool confirmOnly, std::function<void(bool)>) override {
        shown.push_back(text + (confirmOnly ? " [OK]" : " [Yes/No]"));
    }
    std::vector<std::string> shown;
};

// A saved collection that cannot be opened would leave every start with nothing to play: the first
// built-in collection takes its place, is saved, and the player is told which one was lost.
TEST_F(MainTest, StartFallsBackFromACollectionThatCannotBeOpenedAndSaysSo) {
    const std::string editor = FileHelper::GetPersistentDataPath() + "/Levels/Editor/";
    std::filesystem::create_directories(editor + "Broken");
    // The temporary stream closes at the end of the statement, so the unreadable manifest is on
    // disk before any case starts.
    std::ofstream(editor + "Broken.bytes") << "not a manifest";
    // Each pair holds a reference and the name the player should be told. The second has an empty
    // display name, so its folder name "Broken" is expected instead.
    const std::vector<std::pair<LevelCollectionReference, std::string>> cases{
        {{EDataPath::PersistentData, "Editor", "Gone", "My Levels"}, "My Levels"},
        {{EDataPath::PersistentData, "Editor", "Broken", ""}, "Broken"},
        {{EDataPath::Resources, "Main", "Nope", "Nope"}, "Nope"},
        {{EDataPath::Online, "../..", "x", "Far Away"}, "Far Away"},
    };
    for (const auto& [unopened, name] : cases) {
        // Each case gets its own driver and runtime over the same folder, so the reference is set
        // again before Main starts.
        platform::HeadlessDriver fresh(dir.Path());
        RecordingWindow window;
        Config& config = fresh.Runtime().CreateObject("Config").AddComponent<Config>();
        config.data.activeCollection = unopened;
        Main::SceneData data;
        data.confirmationWindow = &window;
        fresh.Runtime().CreateObject("Main").AddComponent<Main>(std::move(data));
        fresh.Step();
        EXPECT_EQ(Main::GetActiveCollection().folderName, "Main Quest") << name;
        // Reading config.json back from disk proves that the replacement was saved and not merely
        // held in memory.
        EXPECT_EQ(Config::Data::FromJson(std::string(*rt::fs::ReadText(dir.Path() + "/config.bytes")))
                      ->activeCollection.folderName,
                  "Main Quest")
            << name;
        EXPECT_EQ(window.shown, std::vector<std::string>{
                                    fmt::format(fmt::runtime(Main::kUnopenedCollection), name) + " [OK]"});
    }
}

TEST_F(MainTest, LabelsTakeTheTileSetsTextColourKeepingTheirAlphaWhileEnabled) {
    CreateMain();
    Main::SetTileset(0, false, false);
    rt::GameObject& object = driver.Runtime().CreateObject("Title");
    auto& label = object.AddComponent<rt::TextLabel>();
    label.SetColor(rt::Color{0, 1, 0, 0.5F});
    auto& follower = object.AddComponent<SetTextColor>(label);
    // The colour is taken as soon as the component is added, without waiting for the next switch:
    // green at alpha 0.5 becomes red at alpha 0.5.
    EXPECT_EQ(label.GetColor(), (rt::Color{1, 0, 0, 0.5F}));
    Main::SetTileset(1, false, false);
    EXPECT_EQ(label.GetColor(), (rt::Color{0, 0, 1, 0.5F}));
    // Once disabled, the follower ignores the switch back to set 0, so the label stays blue
    // instead of turning red.
    follower.SetEnabled(false);
    Main::SetTileset(0, false, false);
    EXPECT_EQ(label.GetColor(), (rt::Color{0, 0, 1, 0.5F})) << "no longer following";
}

} // namespace
} // namespace brixelo
