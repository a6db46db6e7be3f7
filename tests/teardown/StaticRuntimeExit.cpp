// A runtime kept in a function-static object, as a benchmark or a game's global might keep it, is torn
// down after main's thread-local storage is gone. Its objects, hooks and routines must not rely on that
// storage: this program has to exit with status 0, and clean under the sanitizers.
#include "platform/headless/HeadlessDriver.h"
#include "runtime/Component.h"
#include "runtime/GameObject.h"
#include "runtime/Routine.h"

#include <filesystem>
#include <string>

namespace {

using namespace brixelo;

class Waiting : public rt::Component {
protected:
    void OnStart() override { StartRoutine(Wait()); }

private:
    static rt::Routine Wait() { co_await rt::WaitSeconds{60}; }
};

struct World {
    World() : driver(std::filesystem::temp_directory_path().string()) {
        // Many children under one parent, so that their walks need a large stack.
        rt::GameObject& parent = driver.Runtime().CreateObject("parent");
        parent.AddComponent<Waiting>();
        for (int i = 0; i < 2000; ++i)
            parent.CreateChild("child").AddComponent<Waiting>();
        // Deactivating and activating walks every child once during the run, as any scene change does.
        parent.SetActive(false);
        parent.SetActive(true);
        driver.Step(3);
    }
    platform::HeadlessDriver driver;
};

World& StaticWorld() {
    static World world;
    return world;
}

} // namespace

int main() {
    StaticWorld().driver.Step();
    return 0;
}
