// The game's entry point: the desktop game, or with --headless the runtime without any device.
#include "app/DesktopGame.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/sdl/LaunchOptions.h"
#include "storage/StorageRoot.h"

#include <fmt/core.h>
#include <span>

namespace {

int RunHeadless(const brixelo::platform::LaunchOptions& options) {
    brixelo::platform::HeadlessDriver driver(brixelo::ResolveStorageRoot(options.dataDir));
    driver.Step(50);
    fmt::print("Brixelo {} ran {} frames headless.\n", driver.Services().VersionText(),
               driver.Runtime().Time().FrameCount());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::span<const char* const> arguments(argv + 1, static_cast<size_t>(argc > 0 ? argc - 1 : 0));
    auto options = brixelo::platform::LaunchOptions::Parse(arguments);
    if (!options) {
        fmt::print(stderr, "brixelo: {}\n{}", options.Error(), brixelo::platform::LaunchOptions::Usage());
        return 2;
    }
    if (options.Value().help) {
        fmt::print("{}", brixelo::platform::LaunchOptions::Usage());
        return 0;
    }
    if (options.Value().headless) return RunHeadless(options.Value());
    return brixelo::DesktopGame::Run(options.Value());
}
