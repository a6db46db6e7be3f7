// Settings: defaults, the file they are mirrored in, and what they apply on the platform.
#include "BuildInfo.h"
#include "StorageTest.h"
#include "platform/headless/HeadlessDriver.h"
#include "runtime/GameObject.h"
#include "storage/Config.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

namespace brixelo::test {
namespace {

using ::testing::ElementsAre;

class ConfigTest : public StorageTest {
protected:
    ConfigTest() : driver_(Root(), Resources()) { FileHelper::SetPlatform(&driver_.Services()); }
    ~ConfigTest() override {
        if (object_ != nullptr) object_->Destroy();
    }

    Config& Start(Config::Hooks hooks = {}) {
        object_ = &driver_.Runtime().CreateObject("Config");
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
    EXPECT_EQ(Config::GetActiveCollection(),
              LevelCollectionReference(EDataPath::PersistentData, "Editor", "Pack", ""));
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
        WriteFile(ConfigFile(), R"({"tilesetIndex":4,"autoSleep":false,"framerate":45,"tilesetHD":true})");
    };
    hooks.setTileset = [&](int index, bool hd, bool save) {
        calls.push_back(fmt::format("{} {} {}", index, hd, save));
    };
    Start(std::move(hooks));
    EXPECT_THAT(calls, ElementsAre("move", "4 true false"));
    EXPECT_FALSE(Services().ScreenSleep());
    EXPECT_EQ(Services().TargetFrameRate(), 45);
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
    EXPECT_THAT(ReadFile(ConfigFile()), ::testing::HasSubstr(R"("musicVolume":0.8,)"));
}

TEST_F(ConfigTest, UnreadableFileGivesDefaultsAndIsReplacedOnlyAtTheNextSave) {
    WriteFile(ConfigFile(), "[\"not settings\"]");
    Start();
    EXPECT_EQ(Config::GetFrameRate(), 60);
    EXPECT_THAT(logLines, ElementsAre("File could not be read, using none: " + ConfigFile()));
    EXPECT_EQ(ReadFile(ConfigFile()), "[\"not settings\"]");
    Config::SetVignette(false);
    EXPECT_FALSE(Config::Data::FromJson(ReadFile(ConfigFile()))->usevignette);
}

TEST_F(ConfigTest, WithoutAnInstanceGettersAnswerDefaultsAndSettersDoNothing) {
    EXPECT_EQ(Config::instance.Get(), nullptr);
    Config::SetFrameRate(10);
    EXPECT_EQ(Config::GetFrameRate(), 60);
    EXPECT_TRUE(Config::GetScreenShake());
    EXPECT_FALSE(Config::Save());
    EXPECT_FALSE(Exists(ConfigFile()));
}

} // namespace
} // namespace brixelo::test
