// Object and component lifecycle: hooks, active state, destruction and weak handles.
#include "platform/headless/HeadlessDriver.h"
#include "runtime/Component.h"
#include "runtime/GameObject.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace brixelo::rt {
namespace {

using ::testing::ElementsAre;

// Writes "name:hook" to a log that several components can share, so one list shows the order
// across objects. The log is held by reference and must outlive the component, since OnDestroy
// writes to it too.
class Hooks : public Component {
public:
    Hooks(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}

protected:
    void OnCreate() override { log_.push_back(name_ + ":create"); }
    void OnEnable() override { log_.push_back(name_ + ":enable"); }
    void OnStart() override { log_.push_back(name_ + ":start"); }
    void OnDisable() override { log_.push_back(name_ + ":disable"); }
    void OnDestroy() override { log_.push_back(name_ + ":destroy"); }

private:
    std::vector<std::string>& log_;
    std::string name_;
};

class LifecycleTest : public ::testing::Test {
protected:
    Runtime& runtime() { return driver.Runtime(); }
    std::vector<std::string> log; // outlives the driver: hooks still log while it shuts down
    test::TempDir dir;
    // Declared after dir, so it is destroyed first, while its directory still exists.
    platform::HeadlessDriver driver{dir.Path()};
};

TEST_F(LifecycleTest, HooksRunInOrderAndStartOnlyOnce) {
    GameObject& object = runtime().CreateObject("a");
    auto& hooks = object.AddComponent<Hooks>(log, "a");
    driver.Step();
    // Off and on again with no frame between still gives a disable and an enable. The start hook
    // has already run, so the next step adds nothing.
    object.SetActive(false);
    object.SetActive(true);
    driver.Step();
    hooks.SetEnabled(false);
    // The component is already disabled here, so Destroy adds only "a:destroy" and no second
    // disable.
    object.Destroy();
    EXPECT_THAT(log, ElementsAre("a:create", "a:enable", "a:start", "a:disable", "a:enable", "a:disable",
                                 "a:destroy"));
}

TEST_F(LifecycleTest, InactiveParentKeepsChildrenInactiveUntilActivated) {
    GameObject& parent = runtime().CreateObject("parent");
    // Switched off before the child exists, so the child's component gets its create hook but
    // neither enable nor start until the parent comes back on.
    parent.SetActive(false);
    GameObject& child = parent.CreateChild("child");
    child.AddComponent<Hooks>(log, "child");
    driver.Step();
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_THAT(log, ElementsAre("child:create"));
    parent.SetActive(true);
    driver.Step();
    EXPECT_THAT(log, ElementsAre("child:create", "child:enable", "child:start"));
}

TEST_F(LifecycleTest, DestroyTakesChildrenAndEmptiesHandlesAtOnce) {
    GameObject& parent = runtime().CreateObject("parent");
    GameObject& child = parent.CreateChild("child");
    auto& hooks = child.AddComponent<Hooks>(log, "child");
    Handle<GameObject> childHandle = HandleOf(&child);
    Handle<Hooks> hooksHandle = HandleOf(hooks);
    parent.Destroy();
    // Checked before any step: handles empty inside Destroy, not at the end of the frame. With no
    // frame run, the log has no start either.
    EXPECT_FALSE(childHandle);
    EXPECT_FALSE(hooksHandle);
    EXPECT_THAT(log, ElementsAre("child:create", "child:enable", "child:disable", "child:destroy"));
    driver.Step();
    EXPECT_EQ(childHandle.Get(), nullptr);
}

TEST_F(LifecycleTest, WorldTransformFollowsParents) {
    GameObject& parent = runtime().CreateObject("parent");
    parent.SetLocalPosition({10, 5, 0});
    parent.SetLocalScale({2, 2, 1});
    parent.SetLocalRotation(90);
    GameObject& child = parent.CreateChild("child");
    child.SetLocalPosition({1, 0, 0});
    // The parent scales, then turns, then moves the point: (1, 0) becomes (2, 0), then (0, 2)
    // after 90 degrees, then (10, 7).
    const Vec3 world = child.Position();
    EXPECT_NEAR(world.x, 10, 1e-5);
    EXPECT_NEAR(world.y, 7, 1e-5);
    // The way back undoes those steps in reverse: (12, 5) less (10, 5) is (2, 0), turned back it
    // is (0, -2), and halved it is (0, -1).
    child.SetPosition({12, 5, 0});
    EXPECT_NEAR(child.LocalPosition().x, 0, 1e-5);
    EXPECT_NEAR(child.LocalPosition().y, -1, 1e-5);
    // Leaving the parent keeps the world placement, so the inherited scale of 2 stays with the
    // child.
    child.SetParent(nullptr);
    EXPECT_NEAR(child.Position().x, 12, 1e-5);
    EXPECT_NEAR(child.LossyScale().x, 2, 1e-5);
}

TEST_F(LifecycleTest, TemplatesBuildInactiveThenEnableEveryComponent) {
    runtime().GetTemplates().Register("pair", [&](GameObject& object) {
        object.AddComponent<Hooks>(log, "first");
        // The object is inactive while its builder runs, so both create hooks come before the
        // first enable and no component is enabled beside a half-built object.
        EXPECT_FALSE(object.ActiveInHierarchy());
        object.AddComponent<Hooks>(log, "second");
    });
    GameObject* made = runtime().Instantiate("pair");
    ASSERT_NE(made, nullptr);
    EXPECT_THAT(log, ElementsAre("first:create", "second:create", "first:enable", "second:enable"));
    EXPECT_EQ(runtime().Instantiate("missing"), nullptr);
}

class SelfDestroyer : public Component {
protected:
    void OnStart() override {
        // The object goes away while this callback, which belongs to one of its components, is
        // still running.
        OnEveryFrame([this] { Owner().Destroy(); });
    }
};

TEST_F(LifecycleTest, AnObjectMayDestroyItselfFromItsOwnCallback) {
    GameObject& object = runtime().CreateObject("a");
    object.AddComponent<SelfDestroyer>();
    Handle<GameObject> handle = HandleOf(&object);
    driver.Step(3);
    EXPECT_FALSE(handle);
}

} // namespace
} // namespace brixelo::rt
