// What a headless tool pays before its first step: the game's services started in a fresh runtime (the
// packed pictures read for their sizes alone), then the 40 x 22 benchmark level loaded until the player
// is placed; and a restart of the full 83 x 83 level once it is warm, as a search over plays does for every
// try, from the request until the player is placed again.
#include "BusyLevel.h"
#include "FullLevel.h"
#include "flow/LevelPlayer.h"
#include "platform/headless/HeadlessDriver.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace brixelo {
namespace {

std::string StorageRoot() {
    const auto root = std::filesystem::temp_directory_path() / "brixelo-start-bench";
    std::filesystem::create_directories(root);
    return root.string();
}

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// `load` false times the services' start alone, true the start and the first level's load.
void Start(benchmark::State& state, bool load) {
    const Level level = bench::BusyLevel();
    const std::string root = StorageRoot();
    for (auto _ : state) {
        const auto start = Clock::now();
        auto driver = std::make_unique<platform::HeadlessDriver>(root);
        auto player = std::make_unique<LevelPlayer>(driver->Runtime());
        if (load && !player->LoadLevel(level, "busy")) {
            state.SkipWithError("the busy level did not load");
            break;
        }
        state.SetIterationTime(SecondsSince(start));
        player.reset();
        driver.reset();
    }
}

void BM_StartServices(benchmark::State& state) {
    Start(state, false);
}
BENCHMARK(BM_StartServices)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StartAndLoadLevel(benchmark::State& state) {
    Start(state, true);
}
BENCHMARK(BM_StartAndLoadLevel)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_WarmRestart(benchmark::State& state) {
    platform::HeadlessDriver driver(StorageRoot());
    LevelPlayer player(driver.Runtime());
    if (!player.LoadLevel(Level(bench::FullLevel()), "full")) {
        state.SkipWithError("the full level did not load");
        return;
    }
    for (auto _ : state)
        if (!player.Restart()) {
            state.SkipWithError("the restart did not place the player");
            break;
        }
}
BENCHMARK(BM_WarmRestart)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace brixelo

BENCHMARK_MAIN();
