// What a headless tool pays before its first step: the game's services started in a fresh runtime (the
// packed pictures read for their sizes alone), then the 40 x 22 benchmark level loaded until the player
// is placed; and a restart of the full 83 x 83 level once it is warm, as a search over plays does for every
// try, from the request until the player is placed again. The storage root is a scratch folder, as the
// tools' is.
#include "BusyLevel.h"
#include "FullLevel.h"
#include "flow/LevelPlayer.h"
#include "platform/headless/HeadlessDriver.h"
#include "runtime/FileSystem.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <string>

namespace brixelo {
namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// `load` false times the services' start alone, true the start and the first level's load.
void Start(benchmark::State& state, bool load) {
    const Level level = bench::BusyLevel();
    const rt::fs::ScratchFolder root("brixelo-start-bench");
    for (auto _ : state) {
        const auto start = Clock::now();
        auto driver = std::make_unique<platform::HeadlessDriver>(root.Path());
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
    const rt::fs::ScratchFolder root("brixelo-start-bench");
    platform::HeadlessDriver driver(root.Path());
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
