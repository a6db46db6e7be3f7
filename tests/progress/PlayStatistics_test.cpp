// Wins of the real play scene counted into the player's statistics, and the game's own achievement data.
#include "ProgressTest.h"
#include "flow/LevelPlayer.h"
#include "flow/Main.h"
#include "progress/GameAchievements.h"
#include "progress/ProgressServices.h"
#include "support/Corridor.h"

#include <gmock/gmock.h>
#include <set>

namespace brixelo::test {
namespace {

using ::testing::ElementsAre;

// Serves both as the direction given on loading and as the input of each step.
constexpr rt::Vec2 kRight{1, 0};

// Plays real levels to the end and then reads the statistics back from the file, so that both the
// counting and the saving are covered. Services are started by each test, because one of them
// needs to run without.
class PlayStatisticsTest : public ProgressTest {
protected:
    // Walks right through a corridor until the result is no longer Playing. The argument is the
    // score needed for three stars: 9000 is reached by this walk and 20000 is not. The caller has
    // to check the result, since the loop may also end at its step limit.
    LevelPlayer::Snapshot Win(int32_t threeStarScore) {
        const auto loaded = player.LoadLevel(Corridor(threeStarScore), "corridor", kRight);
        // EXPECT and not ASSERT, because a fatal assertion can be used only in functions that
        // return void.
        EXPECT_TRUE(loaded) << loaded.error;
        // The limit of 400 steps keeps a level that cannot be won from hanging the test.
        while (player.GetResult() == LevelPlayer::Result::Playing && player.StepsRun() < 400)
            player.Step(kRight);
        return player.TakeSnapshot();
    }

    LevelPlayer player{driver.Runtime()};
};

TEST_F(PlayStatisticsTest, FileAfterTheFirstWinAndAfterAThreeStarWin) {
    ProgressServices::Start(driver.Runtime(), [] { return 15; });
    const auto plain = Win(20000);
    ASSERT_EQ(plain.result, LevelPlayer::Result::Won);
    ASSERT_LT(plain.score->stars, 3);
    auto data = FileHelper::GetStatisticData();
    ASSERT_TRUE(data.has_value());
    // The file holds two parallel lists, a counter's number and its value. Both wins raise counter
    // 0, but counter 1 goes up for the three-star win alone and has no entry before it: first {0:
    // 1}, then {0: 2, 1: 1}.
    EXPECT_THAT(data->statisticNames, ElementsAre(0));
    EXPECT_THAT(data->statisticValues, ElementsAre(1));

    const auto flawless = Win(9000);
    ASSERT_EQ(flawless.score->stars, 3);
    data = FileHelper::GetStatisticData();
    EXPECT_THAT(data->statisticNames, ElementsAre(0, 1));
    EXPECT_THAT(data->statisticValues, ElementsAre(2, 1));
}

TEST_F(PlayStatisticsTest, FirstWinIsAThreeStarWinCountsBothAndShowsTheirAchievements) {
    ProgressServices::Start(driver.Runtime(), [] { return 15; });
    ASSERT_EQ(Win(9000).score->stars, 3);
    const auto data = FileHelper::GetStatisticData();
    EXPECT_THAT(data->statisticNames, ElementsAre(0, 1));
    EXPECT_THAT(data->statisticValues, ElementsAre(1, 1));
    // Pop-ups are noted by Run and not by the player's own steps. Four seconds are 200 frames,
    // enough for both to be shown one after the other.
    Run(4);
    EXPECT_THAT(ShownTitles(), ElementsAre("First Steps", "Three Shiny Stars"));
}

// The level is first saved to a collection and then loaded through a request, because Win loads
// its corridor directly and would count as an ordinary win. Counter 4 is the sole entry, so
// counter 0 stays untouched although the level was won.
TEST_F(PlayStatisticsTest, WinOfALevelOpenedFromTheEditorCountsAsAnEditorPlayOnly) {
    ProgressServices::Start(driver.Runtime(), [] { return 15; });
    const Level level = Corridor();
    ASSERT_TRUE(FileHelper::CreateCollection("Editor", "Mine"));
    ASSERT_TRUE(FileHelper::SaveLevel(&level, "corridor", "Editor", "Mine"));
    const LoadRequest request{"corridor", "Mine", true, "Editor", EDataPath::PersistentData, "Core"};
    const auto loaded = player.Load(request, kRight);
    ASSERT_TRUE(loaded) << loaded.error;
    while (player.GetResult() == LevelPlayer::Result::Playing && player.StepsRun() < 400)
        player.Step(kRight);
    ASSERT_EQ(player.GetResult(), LevelPlayer::Result::Won);
    const auto data = FileHelper::GetStatisticData();
    ASSERT_TRUE(data.has_value());
    EXPECT_THAT(data->statisticNames, ElementsAre(4));
    EXPECT_THAT(data->statisticValues, ElementsAre(1));
}

// The same win that writes two counters elsewhere leaves no file here, since the services were not
// started and nothing listens.
TEST_F(PlayStatisticsTest, PlaysWithoutTheProgressServicesCountNothing) {
    ASSERT_EQ(Win(9000).result, LevelPlayer::Result::Won);
    EXPECT_FALSE(std::filesystem::exists(StatisticsFile()));
}

TEST_F(PlayStatisticsTest, LevelListAfterTheLastCampaignLevelCountsTheFinishedCampaign) {
    ProgressServices::Start(driver.Runtime(), [] { return 15; });
    const auto campaign = [](const char* level, const char* collection = "Main Quest") {
        return LoadRequest{level, collection, false, "Main", EDataPath::Resources, "Core"};
    };
    // Neither is the last level of the collection, so opening the level list after them must leave
    // the counter at 0.
    for (const LoadRequest& other : {campaign("Spider Den"), campaign("First Steps")}) {
        ASSERT_TRUE(player.Load(other)) << other.level;
        ProgressServices::OnLevelListCreated();
    }
    EXPECT_EQ(StatisticManager::GetStatistic(Statistic::MainCampaignCompleted), 0);
    // The counter goes by the level loaded last, so the load has to come before the list is
    // announced. Loading is enough here; the level is not played.
    ASSERT_TRUE(player.Load(campaign("The Long Way Round")));
    ProgressServices::OnLevelListCreated();
    EXPECT_EQ(StatisticManager::GetStatistic(Statistic::MainCampaignCompleted), 1);
}

TEST(GameAchievementsTest, CoverEveryCounterWithUniqueNamesAndUnlockEachEarnedTileSet) {
    const std::vector<Achievement> list = GameAchievements::List();
    EXPECT_GE(list.size(), 10U);
    std::set<std::string> names;
    std::set<Statistic> counters;
    for (const Achievement& achievement : list) {
        // Insertion fails for a repeated name. Names must be unique because tile sets refer to
        // their achievement by name.
        EXPECT_TRUE(names.insert(achievement.name).second) << achievement.name;
        EXPECT_FALSE(achievement.description.empty()) << achievement.name;
        // A requirement of 0 would show up in the achievement list as an empty bar that never
        // fills.
        EXPECT_GT(achievement.requiredValue, 0) << achievement.name;
        counters.insert(achievement.statistic);
    }
    // One for each counter in use; a new statistic with an achievement of its own changes this
    // number.
    EXPECT_EQ(counters.size(), 5U);
    for (const TilesetUnlock& unlock : GameAchievements::TilesetUnlocks()) {
        const auto found = std::find_if(list.begin(), list.end(),
                                        [&](const Achievement& a) { return a.name == unlock.achievement; });
        ASSERT_NE(found, list.end()) << unlock.tileset;
        // The earning achievement announces its tile set and nothing else, so the text must match
        // the set's name exactly.
        EXPECT_THAT(found->unlockNotifications, ElementsAre("Tile set: " + unlock.tileset));
    }
}

TEST_F(PlayStatisticsTest, EarnedTileSetsAreLockedBehindTheirAchievements) {
    ProgressServices::Start(driver.Runtime(), [] { return 15; });
    const std::vector<std::string> names = Main::GetTilesetNames();
    ASSERT_THAT(names, ElementsAre("Classic", "Crystal Caves", "Lava Works", "Frost"));
    const auto locks = Main::GetTilesetAchievements();
    // Locks and hints run parallel to the names. "Classic" has no lock and therefore an empty
    // hint, while index 2, "Lava Works", names its achievement followed by that achievement's
    // description.
    EXPECT_THAT(locks, ElementsAre(std::nullopt, "Tunnel Rat", "Journey's End", "Not a Scratch"));
    const auto hints = GameAchievements::TilesetHints(names);
    EXPECT_EQ(hints[0], "");
    EXPECT_EQ(hints[2], "Complete \"Journey's End\": finish the last level of Main Quest.");
}

} // namespace
} // namespace brixelo::test
