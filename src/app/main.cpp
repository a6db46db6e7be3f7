// The game's entry point: the desktop game, or with --headless the runtime without any device.
#include "app/DesktopGame.h"
#include "platform/headless/DirectoryResources.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/sdl/LaunchOptions.h"
#include "runtime/StandardOptions.h"
#include "storage/StorageRoot.h"

#include <fmt/core.h>
#include <span>

namespace {

// Runs a fixed stretch without a window and reports it. The frame count printed is read from the
// runtime's clock, not from the argument to Step.
int RunHeadless(const brixelo::platform::LaunchOptions& options) {
    brixelo::platform::HeadlessDriver driver(brixelo::ResolveStorageRoot(options.dataDir));
    driver.Step(50);
    fmt::print("Brixelo {} ran {} frames headless with the resources in {}.\n",
               driver.Services().VersionText(), driver.Runtime().Time().FrameCount(),
               brixelo::platform::DirectoryResources::DefaultRoot());
    return 0;
}

} // namespace

// Standard options are answered first and end the program with their own code, before the launch
// options are parsed. A parse error prints the usage to stderr and exits with 2, which keeps it
// apart from the 1 of a game that could not start.
int main(int argc, char** argv) {
    if (const auto answered = brixelo::rt::AnswerStandardOptions(
            "brixelo", brixelo::platform::LaunchOptions::Usage(), argc, argv))
        return *answered;
    // Skips the program name: an argc of 3 gives two arguments, and an argc of 0 gives an empty
    // span instead of a negative count.
    const std::span<const char* const> arguments(argv + 1, static_cast<size_t>(argc > 0 ? argc - 1 : 0));
    auto options = brixelo::platform::LaunchOptions::Parse(arguments);
    if (!options) {
        fmt::print(stderr, "brixelo: {}\n{}", options.Error(), brixelo::platform::LaunchOptions::Usage());
        return 2;
    }
    if (options.Value().headless) return RunHeadless(options.Value());
    return brixelo::DesktopGame::Run(options.Value());
}
