// Counting, completing achievements with their pop-ups, the small-hours start and the statistics file.
#include "ProgressTest.h"

#include <gmock/gmock.h>

namespace brixelo::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// IsCompleted returns the state after the check and hands the earlier state back through its
// argument. The last case has value 0 but was completed before, so a value below the requirement
// does not undo a completion.
TEST(AchievementTest, CompletesAtTheRequiredValueAndStaysCompleted) {
    struct Case {
        int32_t value;
        bool completedBefore;
        bool answer;
    };
    for (const Case& c :
         {Case{4, false, false}, Case{5, false, true}, Case{9, false, true}, Case{0, true, true}}) {
        Achievement achievement;
        achievement.requiredValue = 5;
        achievement.value = c.value;
        achievement.completed = c.completedBefore;
        // Starts as the opposite of the expected answer, so the check on it passes only if
        // IsCompleted really writes the earlier state.
        bool was = !c.completedBefore;
        EXPECT_EQ(achievement.IsCompleted(was), c.answer) << c.value;
        EXPECT_EQ(was, c.completedBefore) << c.value;
        EXPECT_EQ(achievement.completed, c.answer) << c.value;
    }
}

class StatisticManagerTest : public ProgressTest {};

TEST_F(StatisticManagerTest, TenthWinCompletesOnceWithItsUnlockPopUpsAndTheEleventhShowsNothing) {
    StartManager({Make("Ten", Statistic::LevelsCompleted, 10, {"Tile set: Frost", "A hat"})});
    // Nine wins leave the value one short of the required ten, and the two seconds that follow
    // would be long enough for a wrong pop-up to appear.
    for (int win = 1; win <= 9; ++win)
        StatisticManager::IncrementStatistic(Statistic::LevelsCompleted, 1);
    Run(2);
    EXPECT_THAT(shown, IsEmpty());
    StatisticManager::IncrementStatistic(Statistic::LevelsCompleted, 1);
    // Pop-ups start at most 1.6 s apart, so the third has begun after about 3.3 s and five seconds
    // show them all.
    Run(5);
    // The achievement's own pop-up comes first, then one for each unlock in list order, with a
    // fixed title and the unlock's text as its description.
    ASSERT_THAT(ShownTitles(), ElementsAre("Ten", "Item Unlocked!", "Item Unlocked!"));
    EXPECT_EQ(shown[0].description, "Ten done");
    EXPECT_EQ(shown[1].description, "Tile set: Frost");
    EXPECT_EQ(shown[2].description, "A hat");
    // The value goes on counting to 11 past the requirement, but an achievement that is already
    // completed queues nothing more.
    StatisticManager::IncrementStatistic(Statistic::LevelsCompleted, 1);
    Run(3);
    EXPECT_EQ(shown.size(), 3U);
    EXPECT_TRUE(StatisticManager::Achievements()[0].completed);
    EXPECT_EQ(StatisticManager::Achievements()[0].value, 11);
}

TEST_F(StatisticManagerTest, PopUpsCompletingTogetherFollowOneAnotherAtOneAndAHalfSeconds) {
    // A, B and C hang on the same counter and complete in one call, so they queue in list order.
    // The achievement on the other counter sits between them and must stay out.
    StartManager({Make("A", Statistic::EditorLevelsPlayed, 1), Make("B", Statistic::EditorLevelsPlayed, 1),
                  Make("Other counter", Statistic::LevelsCompleted, 1),
                  Make("C", Statistic::EditorLevelsPlayed, 1)});
    StatisticManager::IncrementStatistic(Statistic::EditorLevelsPlayed, 1);
    // The last of the three ends by about 0.1 + 1.6 + 1.6 + 1.5 = 4.8 s, so after six seconds the
    // queue is empty and the container has to be switched off again.
    Run(6);
    ASSERT_THAT(ShownTitles(), ElementsAre("A", "B", "C"));
    for (size_t i = 1; i < shown.size(); ++i) {
        const double gap = shown[i].at - shown[i - 1].at;
        // Each takes 1.5 s; the next waits for the first check after that, at most 0.1 s later.
        EXPECT_GE(gap, 1.5 - 1e-6);
        EXPECT_LE(gap, 1.6 + 1e-6);
    }
    AchievementNotification& popUp = *AchievementNotification::instance;
    EXPECT_FALSE(popUp.displaying);
    EXPECT_FALSE(popUp.container->ActiveSelf());
}

TEST_F(StatisticManagerTest, PopUpSlidesDownByItsOffsetAndBack) {
    StartManager({Make("A", Statistic::LevelsCompleted, 1)});
    StatisticManager::IncrementStatistic(Statistic::LevelsCompleted, 1);
    AchievementNotification& popUp = *AchievementNotification::instance;
    // Up to 0.1 s goes by before the queue is checked, and 0.6 s later the pop-up rests at its
    // full offset. One more second leads past the end of its 1.5 s, when it is back at its
    // starting height.
    Run(0.1 + 0.6);
    EXPECT_FLOAT_EQ(popUp.container->LocalPosition().y, popUp.initialPosition.y - 35);
    EXPECT_FLOAT_EQ(popUp.container->LocalPosition().z, AchievementNotification::kRestingDepth);
    Run(1);
    EXPECT_NEAR(popUp.container->LocalPosition().y, popUp.initialPosition.y, 1e-3);
}

TEST_F(StatisticManagerTest, QueuedPopUpsCarryOnAcrossALoad) {
    driver.Runtime().Scenes().Register("Elsewhere", [](rt::Scene& scene) { scene.CreateObject("Thing"); });
    StartManager({Make("A", Statistic::LevelsCompleted, 1, {"One", "Two"})});
    StatisticManager::IncrementStatistic(Statistic::LevelsCompleted, 1);
    // Half a second in, "A" is still on screen and both unlocks are waiting, so the load falls in
    // the middle of the queue.
    Run(0.5);
    ASSERT_TRUE(driver.LoadScene("Elsewhere"));
    Run(5);
    EXPECT_THAT(ShownTitles(), ElementsAre("A", "Item Unlocked!", "Item Unlocked!"));
}

TEST_F(StatisticManagerTest, StartsInTheSmallHoursAreCounted) {
    // The hours sit on both sides of the limit: 6 still counts and 7 does not, and 23 shows that
    // late evening is not part of it.
    for (const auto& [hour, counted] : {std::pair{0, 1}, {6, 1}, {7, 0}, {23, 0}}) {
        TempDir root;
        platform::HeadlessDriver game(root.Path());
        // FileHelper keeps one platform for the whole process. Each round points it at its own
        // game, which is gone when the round ends, so the fixture's platform is put back after the
        // loop.
        FileHelper::SetPlatform(&game.Services());
        rt::GameObject& object = game.Runtime().Scenes().KeptScene().CreateObject("Manager");
        // The hour comes from a function passed in, so the result does not depend on the clock of
        // the machine that runs the test.
        object.AddComponent<StatisticManager>(std::vector{Make("Owl", Statistic::BootAtMidnight, 1)},
                                              [h = hour] { return h; });
        game.Step();
        EXPECT_EQ(StatisticManager::GetStatistic(Statistic::BootAtMidnight), counted) << hour;
        EXPECT_EQ(StatisticManager::Achievements()[0].completed, counted == 1) << hour;
        // The file exists only if the start was counted: a start that changes no counter writes
        // nothing.
        EXPECT_EQ(std::filesystem::exists(root.Path() + "/statistics.bytes"), counted == 1) << hour;
    }
    FileHelper::SetPlatform(&driver.Services());
}

TEST_F(StatisticManagerTest, StoredProgressThatAlreadyCompletesShowsNoPopUp) {
    // The stored 12 is already past the ten that "Ten" needs, so it counts as completed from the
    // start without a pop-up. "Gone" is no longer among the achievements, and "Twenty" has no
    // stored entry.
    WriteStatistics(R"({"statisticNames":[0],"statisticValues":[12],)"
                    R"("achievementNames":["Gone","Ten"],"achievementValues":[3,12]})");
    StartManager(
        {Make("Ten", Statistic::LevelsCompleted, 10), Make("Twenty", Statistic::LevelsCompleted, 20)});
    EXPECT_TRUE(StatisticManager::Achievements()[0].completed);
    EXPECT_FALSE(StatisticManager::Achievements()[1].completed);
    StatisticManager::IncrementStatistic(Statistic::LevelsCompleted, 1);
    Run(3);
    EXPECT_THAT(shown, IsEmpty());
    // The next write drops "Gone" and adds "Twenty" with the counter's full 13, not with the 1
    // that was just added.
    EXPECT_EQ(ReadStatistics(), R"({"statisticNames":[0],"statisticValues":[13],)"
                                R"("achievementNames":["Ten","Twenty"],"achievementValues":[13,13]})");
}

TEST_F(StatisticManagerTest, CountersAreWrittenInTheOrderTheyWereFirstRaised) {
    StartManager({Make("Builder", Statistic::EditorLevelsPlayed, 5)});
    StatisticManager::IncrementStatistic(Statistic::EditorLevelsPlayed, 1);
    StatisticManager::IncrementStatistic(Statistic::LevelsCompleted, 2);
    StatisticManager::IncrementStatistic(Statistic::EditorLevelsPlayed, 1);
    // Counter 4 was raised first and so stands before 0; its second raise adds to the existing
    // entry instead of appending one. The file is read right after the calls, so an increment
    // writes it without waiting for a pause or quit.
    EXPECT_EQ(ReadStatistics(), R"({"statisticNames":[4,0],"statisticValues":[2,2],)"
                                R"("achievementNames":["Builder"],"achievementValues":[2]})");
}

TEST_F(StatisticManagerTest, CounterStopsAtTheLargestValueInsteadOfWrapping) {
    // This is the largest int32_t; adding one to it in plain signed arithmetic would overflow,
    // which is undefined behaviour.
    WriteStatistics(R"({"statisticNames":[0],"statisticValues":[2147483647]})");
    StartManager({});
    StatisticManager::IncrementStatistic(Statistic::LevelsCompleted, 1);
    EXPECT_EQ(StatisticManager::GetStatistic(Statistic::LevelsCompleted), 2147483647);
}

TEST_F(StatisticManagerTest, PauseAndQuitWriteTheFileButResumingDoesNot) {
    StatisticManager& manager = StartManager({});
    EXPECT_FALSE(std::filesystem::exists(StatisticsFile()));
    manager.OnApplicationPause(false);
    EXPECT_FALSE(std::filesystem::exists(StatisticsFile()));
    manager.OnApplicationPause(true);
    EXPECT_EQ(ReadStatistics(), R"({"statisticNames":[],"statisticValues":[],"achievementNames":[],)"
                                R"("achievementValues":[]})");
    // Removed so that the quit has to create the file anew, and the one left by the pause can not
    // pass for it.
    std::filesystem::remove(StatisticsFile());
    manager.OnApplicationQuit();
    EXPECT_TRUE(std::filesystem::exists(StatisticsFile()));
}

// Files the reader cannot take whole: what is read, and that the file outlives pause and quit.
TEST_F(StatisticManagerTest, DamagedFilesKeepWhatReadsAndStayUntilTheNextChange) {
    struct Case {
        const char* file;
        int32_t levels;
        int32_t flawless;
        int32_t tenValue;
    };
    // Names and values are paired by position as far as both lists reach: [0,1] with [4] gives
    // counter 0 its 4 and leaves counter 1 at 0. Of repeated names the first counts, so 4 stands
    // and not 9. The unknown 99 is passed over without losing the 2 after it, while text that is
    // cut off or of the wrong type yields nothing.
    const Case cases[] = {
        {R"({"statisticNames":[0,1],"statis)", 0, 0, 0},
        {R"({"statisticNames":"many"})", 0, 0, 0},
        {R"({"statisticNames":[0,1],"statisticValues":[4],"achievementNames":["Ten"],"achievementValues":[]})",
         4, 0, 0},
        {R"({"statisticNames":[0,0,1],"statisticValues":[4,9,2],"achievementNames":["Ten","Ten"],)"
         R"("achievementValues":[4,10]})",
         4, 2, 4},
        {R"({"statisticNames":[99,1],"statisticValues":[5,2]})", 0, 2, 0},
    };
    for (const Case& c : cases) {
        TempDir root;
        platform::HeadlessDriver game(root.Path());
        FileHelper::SetPlatform(&game.Services());
        const std::string file = root.Path() + "/statistics.bytes";
        // The temporary stream closes at the end of this statement, so the whole text is on disk
        // before the manager starts.
        std::ofstream(file, std::ios::binary) << c.file;
        rt::GameObject& object = game.Runtime().Scenes().KeptScene().CreateObject("Manager");
        // Noon lies outside the small hours, so the start raises no counter and gives no reason to
        // write over the damaged file.
        auto& manager = object.AddComponent<StatisticManager>(
            std::vector{Make("Ten", Statistic::LevelsCompleted, 10)}, [] { return 12; });
        game.Step();
        EXPECT_EQ(StatisticManager::GetStatistic(Statistic::LevelsCompleted), c.levels) << c.file;
        EXPECT_EQ(StatisticManager::GetStatistic(Statistic::LevelsCompletedFlawlessly), c.flawless) << c.file;
        EXPECT_EQ(StatisticManager::Achievements()[0].value, c.tenValue) << c.file;
        manager.OnApplicationPause(true);
        manager.OnApplicationQuit();
        std::ifstream in(file, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.file) << "kept as it was";
        // A real change replaces the damaged file, which must then read whole, with one value for
        // each name.
        StatisticManager::IncrementStatistic(Statistic::LevelsCompletedFlawlessly, 1);
        const auto written = FileHelper::GetStatisticData();
        ASSERT_TRUE(written.has_value()) << c.file;
        EXPECT_EQ(written->statisticValues.size(), written->statisticNames.size());
    }
    FileHelper::SetPlatform(&driver.Services());
}

} // namespace
} // namespace brixelo::test
