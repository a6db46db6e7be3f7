// A headless runtime for presentation tests, which leaves the presentation's global hooks as it found
// them.
#pragma once

#include "platform/headless/HeadlessDriver.h"
#include "presentation/HDTextSwitch.h"
#include "presentation/PlayMusic.h"
#include "presentation/PresentationSettings.h"
#include "presentation/ScreenFader.h"
#include "runtime/GameObject.h"
#include "runtime/Runtime.h"
#include "support/TempDir.h"

#include <string>

namespace brixelo::test {

// The hooks are global and outlive a test, so each test that touches them should own one of these.
// Otherwise a setting connected to a test's local variables could still be called by a later test.
class PresentationWorld {
public:
    PresentationWorld() = default;
    PresentationWorld(const PresentationWorld&) = delete;
    PresentationWorld& operator=(const PresentationWorld&) = delete;
    // The body runs before the members are destroyed, so the hooks are cleared while the runtime
    // still exists.
    ~PresentationWorld() {
        PresentationSettings::Connect({});
        HDTextSwitch::tilesetFont = {};
        PlayMusic::openedFromEditor = {};
        ScreenFader::SetSortingOrder(0);
    }

    rt::Runtime& Runtime() { return driver.Runtime(); }
    void Step(int frames = 1, double seconds = 0.02) { driver.Step(frames, seconds); }
    rt::GameObject& Object(const std::string& name = "Object") { return Runtime().CreateObject(name); }

    // Declared before the driver, which takes its path and is destroyed first.
    TempDir dir;
    platform::HeadlessDriver driver{dir.Path()};
};

} // namespace brixelo::test
