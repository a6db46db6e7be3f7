// Settings: defaults, the file they are mirrored in, and what they apply on the platform.
#include "BuildInfo.h"
#include "StorageTest.h"
#include "platform/headless/HeadlessDriver.h"
#include "runtime/GameObject.h"
#include "storage/Config.h"

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace brixelo::test {
namespace {

using ::testing::ElementsAre;

// Tests the settings component on a headless driver: its JSON file config.bytes, the static
// getters and setters that work through Config::instance, and the effects on the platform
// services. Start creates the component, which reads the file during that call, so a test that
// needs an earlier file must write it first. The fixture makes FileHelper use the driver's
// services, so files and settings go through the same platform. The ConfigDataTest cases need no
// component and check only how Config::Data reads JSON text.
class ConfigTest : public StorageTest {
protected:
    ConfigTest() : driver_(Root(), Resources()) { FileHelper::SetPlatform(&driver_.Services()); }
    ~ConfigTest() override {
        // The destructor body runs before the members are torn down, so the object goes while
        // driver_ and its runtime still exist. The pointer is null in tests that never call Start.
        if (object_ != nullptr) object_->Destroy();
    }

    Config& Start(Config::Hooks hooks = {}) {
        object_ = &driver_.Runtime().CreateObject("Config");
        // The hooks go in together with the creation, because the storage move and the tile set
        // hook already run during it.
        return object_->AddComponent<Config>(std::move(hooks));
    }
    std::string ConfigFile() const { return Root() + "/config.bytes"; }
    platform::HeadlessServices& Services() { return driver_.Services(); }

private:
    platform::HeadlessDriver driver_;
    rt::GameObject* object_ = nullptr;
};

TEST_F(ConfigTest, FirstStartWritesTheDefaultsAtTheFirstFocusChange) {
    Config& config = Start();
    EXPECT_EQ(Config::instance.Get(), &config);
    EXPECT_FALSE(Exists(ConfigFile()));
    config.OnApplicationFocus(false);
    // In the format string doubled braces stand for single ones; the one real placeholder is
    // lastVersion, filled with the platform's version.
    EXPECT_EQ(
        ReadFile(ConfigFile()),
        fmt::format(R"({{"tilesetIndex":0,"lastUnlockedLevel":0,"musicVolume":1.0,"sfxVolume":1.0,)"
                    R"("screenShakeEnabled":true,"autoSleep":true,"framerate":60,"activeCollection":)"
                    R"({{"path":0,"category":"","folderName":"","collectionName":""}},"usevignette":true,)"
                    R"("lastVersion":"{}","tilesetHD":false,"renderer":"auto","keepLevelInView":true}})",
                    Services().VersionText()));
}

TEST_F(ConfigTest, LastUnlockedLevelIsOnlyEverRaised) {
    Start();
    Config::SetLastUnlockedLevel(3);
    // The first setter has written the file. Deleting it makes a later write visible, for the
    // lower value 2 as well as the equal value 3.
    std::filesystem::remove(ConfigFile());
    Config::SetLastUnlockedLevel(2);
    Config::SetLastUnlockedLevel(3);
    EXPECT_EQ(Config::GetLastUnlockedLevel(), 3);
    EXPECT_FALSE(Exists(ConfigFile())) << "a value that is not higher writes nothing";
}

TEST_F(ConfigTest, OlderFileKeepsItsValuesAndDefaultsTheMissingOnes) {
    WriteFile(ConfigFile(),
              R"({"tilesetIndex":2,"musicVolume":0.25,"activeCollection":{"path":1,)"
              R"("category":"Editor","folderName":"Pack"},"lastVersion":"0.0.9","unknown":[1]})");
    Start();
    EXPECT_EQ(Config::GetTileMapIndex(), 2);
    EXPECT_FALSE(Config::GetTileMapHD());
    EXPECT_FLOAT_EQ(Config::GetMusicVolume(), 0.25F);
    EXPECT_FLOAT_EQ(Config::GetSFXVolume(), 1.0F);
    // Path 1 reads as PersistentData, and the missing collectionName becomes an empty string
    // without losing the rest of the reference.
    EXPECT_EQ(Config::GetActiveCollection(),
              LevelCollectionReference(EDataPath::PersistentData, "Editor", "Pack", ""));
    // A version that is present stays as stored; only an empty one is replaced by the game's
    // version at start.
    EXPECT_EQ(Config::instance->data.lastVersion, "0.0.9");
    EXPECT_TRUE(Config::GetKeepLevelInView()) << "an older file keeps the level in view";
}

TEST_F(ConfigTest, EmptyLastVersionTakesTheGamesVersion) {
    WriteFile(ConfigFile(), R"({"lastVersion":""})");
    Start();
    EXPECT_EQ(Config::instance->data.lastVersion, Services().VersionText());
}

TEST_F(ConfigTest, StartAppliesSleepFrameRateAndTileSetAfterTheStorageMove) {
    std::vector<std::string> calls;
    Config::Hooks hooks;
    hooks.moveToExternalStorage = [&] {
        calls.push_back("move");
        // The file first appears inside this hook, so its values can only take effect if the
        // settings are read after the hook has returned.
        WriteFile(ConfigFile(), R"({"tilesetIndex":4,"autoSleep":false,"framerate":100,"tilesetHD":true})");
    };
    hooks.setTileset = [&](int index, bool hd, bool save) {
        calls.push_back(fmt::format("{} {} {}", index, hd, save));
    };
    Start(std::move(hooks));
    // The last argument, save, is false: applying the stored tile set at start does not ask for it
    // to be saved again.
    EXPECT_THAT(calls, ElementsAre("move", "4 true false"));
    EXPECT_FALSE(Services().ScreenSleep());
    EXPECT_EQ(Services().TargetFrameRate(), 100);
}

TEST_F(ConfigTest, SettersApplyAtOnceAndAreStored) {
    Start();
    Config::SetFrameRate(30);
    EXPECT_EQ(Services().TargetFrameRate(), 30);
    Config::SetAutoSleep(false);
    EXPECT_FALSE(Services().ScreenSleep());
    Config::SetMusicVolume(0.8F);
    Config::SetKeepLevelInView(false);
    Config::SetActiveCollection(
        LevelCollectionReference(EDataPath::Resources, "Main", "Main Quest", "Main Quest"));
    const auto stored = Config::Data::FromJson(ReadFile(ConfigFile()));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->framerate, 30);
    EXPECT_FALSE(stored->autoSleep);
    EXPECT_FALSE(stored->keepLevelInView);
    EXPECT_EQ(stored->activeCollection.folderName, "Main Quest");
    // Looks at the raw text because 0.8F widened to double would print as 0.800000011920929; the
    // file has to hold the short form.
    EXPECT_THAT(ReadFile(ConfigFile()), ::testing::HasSubstr(R"("musicVolume":0.8,)"));
}

TEST_F(ConfigTest, UnreadableFileGivesDefaultsAndIsReplacedOnlyAtTheNextSave) {
    // This is valid JSON, but an array and not an object, so the file as a whole counts as
    // unreadable and not just single fields.
    WriteFile(ConfigFile(), "[\"not settings\"]");
    Start();
    EXPECT_EQ(Config::GetFrameRate(), 60);
    EXPECT_THAT(logLines, ElementsAre("File could not be read, using none: " + ConfigFile()));
    EXPECT_EQ(ReadFile(ConfigFile()), "[\"not settings\"]");
    Config::SetVignette(false);
    EXPECT_FALSE(Config::Data::FromJson(ReadFile(ConfigFile()))->usevignette);
}

// Every field set away from its default; each case spoils one key and only that key may fall back.
TEST(ConfigDataTest, AWronglyTypedFieldDefaultsOnlyThatField) {
    const auto good = nlohmann::json::parse(
        R"({"tilesetIndex":1,"lastUnlockedLevel":4,"musicVolume":0.5,"sfxVolume":0.25,)"
        R"("screenShakeEnabled":false,"autoSleep":false,"framerate":90,"activeCollection":{"path":1,)"
        R"("category":"Editor","folderName":"Pack","collectionName":"Pack"},"usevignette":false,)"
        R"("lastVersion":"0.1","tilesetHD":true,"renderer":"software","keepLevelInView":false})");
    const auto defaults = nlohmann::json::parse(Config::Data{}.ToJson());
    // Some values have the right kind but do not fit: 4.5 is no integer, 1e39 is beyond the
    // largest float of about 3.4e38, and path 9 is not accepted. A wrong path makes the whole
    // activeCollection fall back, even though its folderName is good.
    const std::vector<std::pair<std::string, nlohmann::json>> spoiled{
        {"tilesetIndex", "1"},
        {"lastUnlockedLevel", 4.5},
        {"musicVolume", "loud"},
        {"sfxVolume", 1e39},
        {"screenShakeEnabled", 0},
        {"framerate", nlohmann::json::array()},
        {"activeCollection", nlohmann::json::parse(R"({"path":"1","folderName":"Pack"})")},
        {"activeCollection", nlohmann::json::parse(R"({"path":9,"folderName":"Pack"})")},
        {"activeCollection", "Pack"},
        {"usevignette", nullptr},
        {"lastVersion", 3},
        {"tilesetHD", "yes"},
        {"renderer", 1},
        {"keepLevelInView", "no"},
    };
    for (const auto& [key, value] : spoiled) {
        auto text = good;
        text[key] = value;
        std::vector<std::string> defaulted;
        const auto read = Config::Data::FromJson(text.dump(), &defaulted);
        ASSERT_TRUE(read.has_value()) << text.dump();
        // All other keys keep their values from good, which differ from the defaults, so a reader
        // that reset a neighbouring field as well would fail here.
        auto expected = good;
        expected[key] = defaults[key];
        EXPECT_EQ(nlohmann::json::parse(read->ToJson()), expected) << text.dump();
        // The key is reported once and by its top-level name, also when the wrong value lies
        // inside activeCollection.
        EXPECT_THAT(defaulted, ElementsAre(key)) << text.dump();
    }
}

TEST(ConfigDataTest, OutOfRangeValuesAreBroughtIntoRangeOnReading) {
    struct Case {
        const char* text;
        int32_t tilesetIndex;
        float music;
        float sfx;
        int32_t framerate;
    };
    // Frame rates go down to the nearest accepted step: 45 gives 30, 75 gives 60, 95 gives 90, 100
    // stays, and anything below 30 becomes 30. Volumes are held between kMinVolume and 1. A tile
    // set index is only raised to 0; its upper end stays open here, because the number of tile
    // sets is known only through a hook at start.
    const Case cases[] = {
        {R"({"musicVolume":0,"sfxVolume":2,"framerate":0})", 0, Config::kMinVolume, 1, 30},
        {R"({"musicVolume":-1,"sfxVolume":0.00001,"framerate":45})", 0, Config::kMinVolume,
         Config::kMinVolume, 30},
        {R"({"tilesetIndex":-5,"musicVolume":0.5,"framerate":75})", 0, 0.5F, 1, 60},
        {R"({"framerate":95})", 0, 1, 1, 90},
        {R"({"framerate":2147483647})", 0, 1, 1, 120},
        {R"({"framerate":-2147483648})", 0, 1, 1, 30},
        {R"({"tilesetIndex":2147483647,"framerate":100})", 2147483647, 1, 1, 100},
    };
    for (const auto& c : cases) {
        const auto read = Config::Data::FromJson(c.text);
        ASSERT_TRUE(read.has_value()) << c.text;
        EXPECT_EQ(read->tilesetIndex, c.tilesetIndex) << c.text;
        EXPECT_FLOAT_EQ(read->musicVolume, c.music) << c.text;
        EXPECT_FLOAT_EQ(read->sfxVolume, c.sfx) << c.text;
        EXPECT_EQ(read->framerate, c.framerate) << c.text;
    }
}

TEST_F(ConfigTest, StartKeepsTheFieldsThatReadAndFallsBackFromAMissingTileSet) {
    WriteFile(ConfigFile(), R"({"tilesetIndex":7,"musicVolume":"loud","sfxVolume":0.5,"tilesetHD":true})");
    Config::Hooks hooks;
    std::vector<std::string> calls;
    hooks.setTileset = [&](int index, bool hd, bool) { calls.push_back(fmt::format("{} {}", index, hd)); };
    // With three tile sets the stored index 7 does not exist and becomes 0, while the HD choice is
    // kept. Without this hook, as in the test of the storage move, index 4 is passed on unchecked.
    hooks.tilesetCount = [] { return 3; };
    Start(std::move(hooks));
    EXPECT_THAT(calls, ElementsAre("0 true"));
    EXPECT_FLOAT_EQ(Config::GetMusicVolume(), 1.0F);
    EXPECT_FLOAT_EQ(Config::GetSFXVolume(), 0.5F);
    // Exactly one line is expected: the wrongly typed volume is reported, the replaced tile set
    // index is not.
    EXPECT_THAT(logLines, ElementsAre("Settings kept at their defaults: musicVolume (" + ConfigFile() + ")"));
}

TEST_F(ConfigTest, WithoutAnInstanceGettersAnswerDefaultsAndSettersDoNothing) {
    EXPECT_EQ(Config::instance.Get(), nullptr);
    // Start was never called, so the value has nowhere to go: the getter still answers the default
    // of 60, and Save reports false without creating a file.
    Config::SetFrameRate(10);
    EXPECT_EQ(Config::GetFrameRate(), 60);
    EXPECT_TRUE(Config::GetScreenShake());
    EXPECT_FALSE(Config::Save());
    EXPECT_FALSE(Exists(ConfigFile()));
}

} // namespace
} // namespace brixelo::test
