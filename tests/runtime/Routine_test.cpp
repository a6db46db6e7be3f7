// Routines: waits, nesting, and the guarantee that a stopped routine is never resumed.
#include "platform/headless/HeadlessDriver.h"
#include "runtime/Component.h"
#include "runtime/GameObject.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace brixelo::rt {
namespace {

// The two fields serve LogSteps, which writes through log without a null check, so log must be set
// before such a wait starts.
class Host : public Component {
public:
    char name = '?';
    std::string* log = nullptr;
};

// The ways a component's routines end; StopOne stops a single handle, which only its caller holds.
enum class Ending { Disable, Deactivate, Destroy, StopOne, StopAll };

// Only StopOne uses the handle; without one, that ending does nothing.
void End(Host& host, Ending ending, RoutineHandle* handle = nullptr) {
    switch (ending) {
    case Ending::Disable:
        host.SetEnabled(false);
        return;
    case Ending::Deactivate:
        host.Owner().SetActive(false);
        return;
    case Ending::Destroy:
        host.Owner().Destroy();
        return;
    case Ending::StopOne:
        if (handle != nullptr) handle->Stop();
        return;
    case Ending::StopAll:
        host.StopAllRoutines();
        return;
    }
}

// Back on after the ending, so that only the ending itself can have stopped the routine.
void Restore(Host& host, Ending ending) {
    // Destroying cannot be undone, so there is nothing to switch back on.
    if (ending == Ending::Destroy) return;
    // Both switches are set whichever ending was used, because the routine could resume only if
    // the component is enabled and its object active.
    host.SetEnabled(true);
    host.Owner().SetActive(true);
}

class RoutineTest : public ::testing::Test {
protected:
    Host& MakeHost() { return driver.Runtime().CreateObject("host").AddComponent<Host>(); }
    test::TempDir dir;
    platform::HeadlessDriver driver{dir.Path()};
};

// Never ends by itself, so a counter that stands still means it was stopped. The coroutine frame
// holds its own copy of alive, which makes the shared pointer's use count show whether the frame
// still exists.
Routine Count(int& counter, std::shared_ptr<int> alive) {
    for (;;) {
        ++counter;
        co_await NextFrame{};
        (void)alive;
    }
}

TEST_F(RoutineTest, RunsToTheFirstWaitAtOnceThenOncePerFrame) {
    int counter = 0;
    Host& host = MakeHost();
    host.StartRoutine(Count(counter, nullptr));
    EXPECT_EQ(counter, 1);
    // Starting counts 1, the first of these steps adds nothing, and the other two bring the
    // counter to 3.
    driver.Step(3);
    EXPECT_EQ(counter, 3); // the frame it started in does not resume it
}

TEST_F(RoutineTest, StopsForGoodWhenDisabledDeactivatedOrDestroyed) {
    for (Ending ending :
         {Ending::Disable, Ending::Deactivate, Ending::Destroy, Ending::StopOne, Ending::StopAll}) {
        int counter = 0;
        auto frameKeepsAlive = std::make_shared<int>(0);
        Host& host = MakeHost();
        RoutineHandle handle = host.StartRoutine(Count(counter, frameKeepsAlive));
        driver.Step();
        EXPECT_TRUE(handle.Running());
        End(host, ending, &handle);
        // Read after the ending and before Restore, so any later rise can only come from a resumed
        // routine.
        const int stoppedAt = counter;
        Restore(host, ending);
        driver.Step(3);
        EXPECT_EQ(counter, stoppedAt) << static_cast<int>(ending);
        EXPECT_FALSE(handle.Running());
        // One owner left means just the local pointer: the frame and its copy are gone, not merely
        // parked.
        EXPECT_EQ(frameKeepsAlive.use_count(), 1) << "the coroutine frame was not freed";
    }
}

Routine WaitThenMark(float seconds, bool& done) {
    co_await WaitSeconds{seconds};
    done = true;
}

TEST_F(RoutineTest, WaitSecondsFollowsScaledTime) {
    bool done = false;
    MakeHost().StartRoutine(WaitThenMark(0.1F, done));
    // Four frames of 0.02 make 0.08 seconds, short of 0.1; the fifth reaches it.
    driver.Step(4, 0.02);
    EXPECT_FALSE(done);
    driver.Step(1, 0.02);
    EXPECT_TRUE(done);
}

Routine Inner(int& steps) {
    co_await WaitFixedStep{};
    ++steps;
    co_await WaitFixedStep{};
    ++steps;
}

Routine Outer(int& steps, bool& after) {
    co_await Inner(steps);
    after = true;
}

TEST_F(RoutineTest, AwaitingARoutineResumesWhenItEnds) {
    int steps = 0;
    bool after = false;
    MakeHost().StartRoutine(Outer(steps, after));
    // A frame of 0.02 runs one fixed step, so the two waits in Inner end in different frames.
    driver.Step(1, 0.02);
    EXPECT_EQ(steps, 1);
    EXPECT_FALSE(after);
    driver.Step(1, 0.02);
    EXPECT_EQ(steps, 2);
    // Outer goes on in the same frame in which Inner ends, without waiting for another.
    EXPECT_TRUE(after);
}

TEST_F(RoutineTest, StoppingTheOuterRoutineStopsTheInnerOne) {
    int steps = 0;
    bool after = false;
    Host& host = MakeHost();
    host.StartRoutine(Outer(steps, after));
    // Outer is held at its co_await on Inner here. An Inner left behind would raise steps during
    // the five frames that follow.
    host.StopAllRoutines();
    driver.Step(5);
    EXPECT_EQ(steps, 0);
    EXPECT_FALSE(after);
}

Routine UntilFlag(const bool& flag, bool& done) {
    // The lambda refers to the caller's flag and reads it afresh at each check, so the flag must
    // live as long as the wait.
    co_await WaitUntil{[&] { return flag; }};
    done = true;
}

TEST_F(RoutineTest, WaitUntilChecksEveryFrame) {
    bool flag = false;
    bool done = false;
    MakeHost().StartRoutine(UntilFlag(flag, done));
    driver.Step(3);
    EXPECT_FALSE(done);
    flag = true;
    driver.Step();
    EXPECT_TRUE(done);
}

Routine DestroyOwnHost(Host& host, bool& resumedAfter) {
    co_await NextFrame{};
    // Destroy returns into this still running body, which goes on to the next co_await. The
    // coroutine frame must therefore last until that point, and the second wait must never resume.
    host.Owner().Destroy();
    co_await NextFrame{};
    resumedAfter = true;
}

TEST_F(RoutineTest, ARoutineThatDestroysItsOwnObjectEndsSafely) {
    bool resumedAfter = false;
    Host& host = MakeHost();
    host.StartRoutine(DestroyOwnHost(host, resumedAfter));
    driver.Step(4);
    EXPECT_FALSE(resumedAfter);
}

TEST_F(RoutineTest, AnInactiveComponentCannotStartRoutines) {
    int counter = 0;
    Host& host = MakeHost();
    host.SetEnabled(false);
    // The zero counter shows that the body did not run at all, not even up to its first wait.
    EXPECT_FALSE(host.StartRoutine(Count(counter, nullptr)).Running());
    EXPECT_EQ(counter, 0);
}

// A step wait that writes its host's name on every step while `remaining` lasts.
bool LogSteps(Component& owner, int32_t& remaining) {
    // The cast is unchecked, so this function may be given only to a Host's step wait.
    auto& host = static_cast<Host&>(owner);
    host.log->push_back(host.name);
    // Returning false ends the wait. Starting from 3 it writes three times: 2 and 1 are left after
    // the first two, and 0 after the third stops it.
    return --remaining > 0;
}

// Names are single letters pushed one by one: GCC 12's Release build sees a string append here as a
// possibly overlapping copy.
Routine LogFixedSteps(std::string& log, char name, int count) {
    for (int i = 0; i < count; ++i) {
        co_await WaitFixedStep{};
        log.push_back(name);
    }
}

TEST_F(RoutineTest, StepWaitsAndFixedStepRoutinesResumeInTheOrderTheyBeganWaiting) {
    std::string log;
    auto host = [&](char name) -> Host& {
        Host& made = MakeHost();
        made.name = name;
        made.log = &log;
        return made;
    };
    // Coroutine waits and step waits are started in turn, so keeping them in two separate queues
    // would change the order of the letters.
    MakeHost().StartRoutine(LogFixedSteps(log, 'A', 2));
    host('B').StartStepWait(LogSteps, 3);
    MakeHost().StartRoutine(LogFixedSteps(log, 'C', 1));
    host('D').StartStepWait(LogSteps, 2);
    driver.Step(3, 0.02);
    // The first step writes ABCD and finishes C, the second writes ABD and finishes A and D, and
    // the third writes the last B.
    EXPECT_EQ(log, "ABCDABDB");
    EXPECT_EQ(driver.Runtime().Routines().WaitingCount(), 0U);
}

TEST_F(RoutineTest, AStepWaitStopsWithItsComponentsRoutines) {
    // StopOne is left out because End is called without a handle here and would stop nothing.
    for (Ending ending : {Ending::Disable, Ending::Deactivate, Ending::Destroy, Ending::StopAll}) {
        std::string log;
        Host& host = MakeHost();
        host.name = 'x';
        host.log = &log;
        // A count of 100 is far more than the steps run below, so the wait cannot finish by itself
        // and hide a failed stop.
        host.StartStepWait(LogSteps, 100);
        driver.Step(1, 0.02);
        End(host, ending);
        Restore(host, ending);
        // Checked before the next step, so the entry must have left the queue as part of the
        // ending, and switching the host back on must not revive it.
        EXPECT_EQ(driver.Runtime().Routines().WaitingCount(), 0U) << static_cast<int>(ending);
        driver.Step(3, 0.02);
        EXPECT_EQ(log, "x") << static_cast<int>(ending);
    }
}

} // namespace
} // namespace brixelo::rt
