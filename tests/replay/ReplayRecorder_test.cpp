// The recorder: the moves of one play with their times in whole fixed steps from the first move, and
// the replay file of a win.
#include "flow/LevelLoader.h"
#include "platform/headless/HeadlessDriver.h"
#include "replay/ReplayRecorder.h"
#include "runtime/GameObject.h"
#include "storage/FileHelper.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <map>

namespace brixelo::test {
namespace {

// Makes the moves of a schedule (fixed steps counted from its own start) into the recorder, as the
// player's input would from the fixed-step stream.
class Mover : public rt::Component {
public:
    Mover(ReplayRecorder& target, std::map<int, rt::Vec2> due) : recorder(target), schedule(std::move(due)) {}

protected:
    void OnStart() override {
        OnEveryFixedStep([this] {
            const auto move = schedule.find(step++);
            if (move != schedule.end()) recorder.OnMove(move->second);
        });
    }

private:
    ReplayRecorder& recorder;
    std::map<int, rt::Vec2> schedule;
    int step = 0;
};

float Steps(int count) {
    float time = 0;
    for (int i = 0; i < count; ++i)
        time += 0.02F;
    return time;
}

class ReplayRecorderTest : public ::testing::Test {
protected:
    ReplayRecorderTest() { FileHelper::SetPlatform(&driver.Services()); }
    ~ReplayRecorderTest() override { FileHelper::SetPlatform(nullptr); }

    ReplayRecorder& CreateRecorder() {
        return driver.Runtime().CreateObject("Recorder").AddComponent<ReplayRecorder>();
    }

    TempDir dir;
    platform::HeadlessDriver driver{dir.Path()};
};

TEST_F(ReplayRecorderTest, TimesAreWholeStepsFromTheFirstMove) {
    ReplayRecorder& recorder = CreateRecorder();
    driver.Step(10);
    EXPECT_FALSE(recorder.HasStarted()) << "the clock waits for the first move";
    driver.Runtime().CreateObject("Input").AddComponent<Mover>(
        recorder, std::map<int, rt::Vec2>{{3, {1, 0}}, {28, {1, 0}}, {68, {0, -1}}});
    driver.Step(80);
    EXPECT_EQ(recorder.Moves(), (std::vector<Direction>{Direction(0), Direction(0), Direction(3)}));
    EXPECT_EQ(recorder.Times(), (std::vector<float>{0, Steps(25), Steps(65)}));
    EXPECT_NEAR(recorder.Times()[1], 0.5F, 1e-5F);
    EXPECT_NEAR(recorder.Times()[2], 1.3F, 1e-5F);
    // The last of the 80 steps began 76 steps after the first move.
    EXPECT_EQ(recorder.ActiveTime(), Steps(76)) << "the clock keeps running after the last move";
}

// A move gets the same time whether the input that makes it runs before or after the recorder's own
// step in the fixed-step stream.
TEST_F(ReplayRecorderTest, TimesDoNotDependOnTheOrderOfTheFixedStepWork) {
    ReplayRecorder& recorder = CreateRecorder();
    driver.Runtime()
        .CreateObject("Early Input")
        .AddComponent<Mover>(recorder, std::map<int, rt::Vec2>{{0, {0, 1}}, {5, {0, 1}}});
    driver.Step(2);
    // Starts after the recorder's first step, so its moves come after the recorder's step.
    driver.Runtime()
        .CreateObject("Late Input")
        .AddComponent<Mover>(recorder, std::map<int, rt::Vec2>{{8, {-1, 0}}});
    driver.Step(20);
    ASSERT_EQ(recorder.Times().size(), 3U);
    EXPECT_EQ(recorder.Times()[1], Steps(5));
    EXPECT_EQ(recorder.Times()[2], Steps(10));
}

TEST_F(ReplayRecorderTest, SaveWritesTheLoadersLevelAsAReplayFile) {
    LevelLoader::Install(driver.Runtime(), {});
    LoadRequest request;
    request.level = "Big_Cave";
    request.collection = "Main Quest";
    request.category = "Main";
    request.dataPath = EDataPath::Resources;
    request.scene = LevelLoader::kCoreScene;
    // The request is current at once; the recorder saves before the loader's fade ends.
    ASSERT_TRUE(LevelLoader::Load(request));
    ReplayRecorder& recorder = CreateRecorder();
    driver.Runtime().CreateObject("Input").AddComponent<Mover>(
        recorder, std::map<int, rt::Vec2>{{0, {1, 0}}, {10, {0, 1}}});
    driver.Step(12);
    recorder.Save();
    ASSERT_NE(recorder.SavedPath(), "");
    EXPECT_EQ(recorder.SavedPath().rfind(dir.Path() + "/Replays/Main/Big_Cave/Big_Cave_", 0), 0U);
    const auto saved = FileHelper::LoadReplay(EDataPath::PersistentData, recorder.SavedPath());
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->moves, recorder.Moves());
    EXPECT_EQ(saved->times, recorder.Times());
    EXPECT_EQ(saved->collection, "Main Quest");
}

} // namespace
} // namespace brixelo::test
