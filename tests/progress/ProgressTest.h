// A headless game with a storage root of its own, a statistics manager over a small achievement list
// and a clock set to the afternoon, and a record of the pop-ups shown.
#pragma once

#include "platform/headless/HeadlessDriver.h"
#include "progress/AchievementNotification.h"
#include "progress/StatisticManager.h"
#include "runtime/GameObject.h"
#include "runtime/Log.h"
#include "runtime/Scene.h"
#include "storage/FileHelper.h"
#include "support/TempDir.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace brixelo::test {

// One pop-up as Run saw it, with the time in seconds that Run had stepped by then.
struct ShownPopUp {
    double at = 0;
    std::string title;
    std::string description;
};

// Owns everything a progress test needs. The order of the members matters: the directory comes
// before the driver, which stores its files there, and so outlives it.
class ProgressTest : public ::testing::Test {
protected:
    static constexpr double kStep = 0.02;

    ProgressTest() { FileHelper::SetPlatform(&driver.Services()); }
    // FileHelper keeps the platform in static state, so it is cleared here, while the driver still
    // exists, and does not point to a destroyed one in the next test.
    ~ProgressTest() override { FileHelper::SetPlatform(nullptr); }

    static Achievement Make(std::string name, Statistic statistic, int32_t required,
                            std::vector<std::string> unlocks = {}) {
        Achievement achievement;
        achievement.name = std::move(name);
        // Built from the achievement's own name, because the parameter has been moved from. "Half"
        // becomes "Half done".
        achievement.description = achievement.name + " done";
        achievement.statistic = statistic;
        achievement.requiredValue = required;
        achievement.unlockNotifications = std::move(unlocks);
        return achievement;
    }

    // The hour is passed in as a function, which frees the tests from the real time of day. The
    // step lets the manager start before a test uses it.
    StatisticManager& StartManager(std::vector<Achievement> achievements, int hour = 15) {
        rt::GameObject& object = driver.Runtime().Scenes().KeptScene().CreateObject("Statistic Manager");
        auto& manager =
            object.AddComponent<StatisticManager>(std::move(achievements), [hour] { return hour; });
        Run(kStep);
        return manager;
    }

    // Steps `seconds`, noting every pop-up as it is taken from the queue and shown.
    void Run(double seconds) {
        // Rounded and not cut off, since a quotient such as 4 / 0.02 may come out just below 200
        // and lose a frame.
        const int frames = static_cast<int>(std::lround(seconds / kStep));
        for (int i = 0; i < frames; ++i) {
            const size_t waiting = Waiting();
            driver.Step(1, kStep);
            now += kStep;
            AchievementNotification* popUp = AchievementNotification::instance.Get();
            // A shorter queue means that a pop-up was taken out in this frame. Without a pop-up
            // object both counts are 0, so the loop moves on before the pointer is used.
            if (Waiting() >= waiting) continue;
            EXPECT_TRUE(popUp->displaying && popUp->container->ActiveSelf());
            shown.push_back({now, popUp->achievementTitle->Text(), popUp->achievementDescription->Text()});
        }
    }
    // Counts a missing pop-up object as an empty queue, which lets Run work before one exists.
    static size_t Waiting() {
        const AchievementNotification* popUp = AchievementNotification::instance.Get();
        return popUp != nullptr ? popUp->achievementQueue.size() : 0;
    }

    std::vector<std::string> ShownTitles() const {
        std::vector<std::string> titles;
        for (const ShownPopUp& popUp : shown)
            titles.push_back(popUp.title);
        return titles;
    }

    std::string StatisticsFile() const { return dir.Path() + "/statistics.bytes"; }
    // Gives an empty string if the file does not exist. Binary mode keeps line endings as they
    // are.
    std::string ReadStatistics() const {
        std::ifstream in(StatisticsFile(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void WriteStatistics(const std::string& text) const {
        // Replaces the whole file. The temporary stream closes at the end of the statement, so the
        // text is on disk when the call returns.
        std::ofstream(StatisticsFile(), std::ios::binary) << text;
    }

    TempDir dir;
    platform::HeadlessDriver driver{dir.Path()};
    // Collects log lines in logLines for as long as the fixture lives, so tests can look at them.
    rt::Log::SinkScope quiet{[this](rt::LogLevel, std::string_view line) { logLines.emplace_back(line); }};
    std::vector<std::string> logLines;
    std::vector<ShownPopUp> shown;
    // Advanced by Run alone; frames stepped directly through the driver or a player are not
    // included.
    double now = 0;
};

} // namespace brixelo::test
