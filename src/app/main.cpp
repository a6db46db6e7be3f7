// The game's entry point.
#include "platform/headless/HeadlessDriver.h"

#include <cstdlib>
#include <filesystem>
#include <fmt/core.h>
#include <string>

int main() {
    const char* home = std::getenv("HOME");
    const std::string root = std::string(home != nullptr ? home : ".") + "/.local/share/Brixelo";
    brixelo::platform::HeadlessDriver driver(root);
    driver.Step(50);
    fmt::print("Brixelo {} ran {} frames headless.\n", driver.Services().VersionText(),
               driver.Runtime().Time().FrameCount());
    return 0;
}
