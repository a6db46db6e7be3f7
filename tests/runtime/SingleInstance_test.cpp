// Which instance of a service serves when a second one appears, when one goes and when scenes load
// beside each other.
#include "platform/headless/HeadlessDriver.h"
#include "runtime/Runtime.h"
#include "runtime/SingleInstance.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace brixelo::rt {
namespace {

template <InstanceRule Rule>
class Service final : public Component {
public:
    // Each rule makes its own class with its own static, so the two kinds never compete. The
    // static is shared by all runtimes in the process and outlives each driver, so every claim in
    // OnCreate needs the release in OnDestroy.
    static inline SingleInstance<Service> instance{Rule};

protected:
    void OnCreate() override { instance.Claim(*this); }
    void OnDestroy() override { instance.Release(*this); }
};

using RunService = Service<InstanceRule::WholeRun>;
using SceneService = Service<InstanceRule::PerScene>;

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"Menu", "Replay", "Play"})
            driver.Runtime().Scenes().Register(name, [](Scene& scene) {
                // The two services sit on separate objects, so replacing the scene's service,
                // which may take its object along, leaves the other untouched.
                scene.CreateObject("Sound").AddComponent<SceneService>();
                scene.CreateObject("Settings").AddComponent<RunService>();
            });
    }
    // Gives null both when the scene is not loaded and when it holds no such service.
    SceneService* SceneServiceOf(const char* scene) {
        Scene* found = driver.Runtime().Scenes().GetSceneByName(scene);
        return found != nullptr ? found->FindComponent<SceneService>() : nullptr;
    }
    bool Unload(const char* scene) {
        auto operation = driver.Runtime().Scenes().UnloadSceneAsync(scene);
        driver.Step();
        return operation->isDone;
    }

    test::TempDir dir;
    platform::HeadlessDriver driver{dir.Path()};
};

// Holds plain answers instead of references, because the first instance may be gone by the time
// they are read.
struct SecondInstance {
    bool firstServes = false;
    bool secondServes = false;
    bool firstObjectAlive = false;
};

template <class T>
SecondInstance AddTwo(Runtime& runtime) {
    T& first = runtime.CreateObject("First").AddComponent<T>();
    // Taken before the second instance is created, since that creation may destroy the first
    // object.
    Handle<GameObject> firstObject = HandleOf(&first.Owner());
    T& second = runtime.CreateObject("Second").AddComponent<T>();
    // Only the address of first is used here, so the comparison is fine even after its object was
    // destroyed.
    return {T::instance == &first, T::instance == &second, static_cast<bool>(firstObject)};
}

TEST_F(SingleInstanceTest, ASecondInstanceInTheSameSceneFollowsTheRule) {
    const auto run = AddTwo<RunService>(driver.Runtime());
    EXPECT_TRUE(run.firstServes) << "the whole-run service keeps its first instance";
    EXPECT_TRUE(run.firstObjectAlive);
    const auto scene = AddTwo<SceneService>(driver.Runtime());
    EXPECT_TRUE(scene.secondServes) << "the scene's newer instance replaces the older";
    EXPECT_FALSE(scene.firstObjectAlive) << "the replaced instance stops acting with its object";
}

TEST_F(SingleInstanceTest, TheNextInLineServesWhenTheServingOneGoesAndNoneAfterTheLast) {
    RunService& first = driver.Runtime().CreateObject("First").AddComponent<RunService>();
    RunService& second = driver.Runtime().CreateObject("Second").AddComponent<RunService>();
    // The second was refused service but kept its place in line, so it takes over as soon as the
    // first releases.
    first.Owner().Destroy();
    EXPECT_EQ(RunService::instance.Get(), &second);
    // This removes the component alone, where the line above removed a whole object; both ways
    // must lead to a release.
    second.Destroy();
    EXPECT_EQ(RunService::instance.Get(), nullptr);
    SceneService& only = driver.Runtime().CreateObject("Only").AddComponent<SceneService>();
    only.Owner().Destroy();
    EXPECT_EQ(SceneService::instance.Get(), nullptr);
}

TEST_F(SingleInstanceTest, ANewerInstanceOnTheSameObjectTakesOnlyTheOlderComponentAway) {
    GameObject& object = driver.Runtime().CreateObject("Grid");
    SceneService& older = object.AddComponent<SceneService>();
    // The newer instance sits on a child of the older one's object. Destroying that object, as
    // happens between unrelated objects, would take the newer instance with it, so only the older
    // component goes.
    SceneService& newer = object.CreateChild("Part").AddComponent<SceneService>();
    EXPECT_EQ(SceneService::instance.Get(), &newer);
    EXPECT_TRUE(older.Destroyed());
    EXPECT_FALSE(object.Destroyed());
}

TEST_F(SingleInstanceTest, AnInstanceOfAnotherRuntimeServesAndRetiresTheOlderRuntimesSceneService) {
    SceneService& older = driver.Runtime().CreateObject("Older").AddComponent<SceneService>();
    RunService& olderRun = driver.Runtime().CreateObject("Older Run").AddComponent<RunService>();
    test::TempDir otherDir;
    // Two runtimes now live side by side and share the static instances. This driver is declared
    // after its directory and ends before the fixture's own.
    platform::HeadlessDriver other{otherDir.Path()};
    SceneService& newer = other.Runtime().CreateObject("Newer").AddComponent<SceneService>();
    RunService& newerRun = other.Runtime().CreateObject("Newer Run").AddComponent<RunService>();
    EXPECT_EQ(SceneService::instance.Get(), &newer);
    EXPECT_TRUE(older.Destroyed()) << "two grids must not tick into one service";
    // The newest runtime's service serves here even under the whole-run rule, which keeps the
    // first instance only within one runtime. The older one is passed over but not destroyed.
    EXPECT_EQ(RunService::instance.Get(), &newerRun);
    EXPECT_FALSE(olderRun.Destroyed());
}

TEST_F(SingleInstanceTest, AnAdditiveSceneNeverTakesTheServiceAwayAndServesOnceTheFirstSceneGoes) {
    ASSERT_TRUE(driver.LoadScene("Menu"));
    SceneService* menu = SceneServiceOf("Menu");
    ASSERT_TRUE(driver.LoadScene("Replay", LoadMode::Additive));
    SceneService* replay = SceneServiceOf("Replay");
    ASSERT_NE(replay, nullptr) << "the additive scene keeps its own instance, waiting";
    EXPECT_EQ(SceneService::instance.Get(), menu);
    // Removing an instance that only waits must not disturb the one that serves.
    ASSERT_TRUE(Unload("Replay"));
    EXPECT_EQ(SceneService::instance.Get(), menu);

    ASSERT_TRUE(driver.LoadScene("Replay", LoadMode::Additive));
    // This instance is newer than Replay's but belongs to Menu, whose place is ahead. It replaces
    // Menu's older one and serves at once, while Replay's goes on waiting.
    SceneService& rebuilt =
        SceneServiceOf("Menu")->Owner().CreateChild("Rebuilt").AddComponent<SceneService>();
    EXPECT_EQ(SceneService::instance.Get(), &rebuilt) << "the first scene keeps its place in line";
    // Menu takes the rebuilt instance with it, so the line moves on to Replay.
    ASSERT_TRUE(Unload("Menu"));
    EXPECT_EQ(SceneService::instance.Get(), SceneServiceOf("Replay"));

    // A single load removes Replay as well, leaving Play's own instance to serve.
    ASSERT_TRUE(driver.LoadScene("Play"));
    EXPECT_EQ(SceneService::instance.Get(), SceneServiceOf("Play"));
    EXPECT_NE(RunService::instance.Get(), nullptr);
}

} // namespace
} // namespace brixelo::rt
