// The solver's speed: plays tried per second on the 40 x 22 benchmark level, whose falling boulders keep
// the grid busy while every play is checked by simulation. The level has no exit, so the search never
// stops early and every iteration tries the same plays. The argument is the search's variant: 0 tells
// every state apart, 1 takes states that differ only in dug sand for alike.
#include "BusyLevel.h"
#include "flow/LevelPlayer.h"
#include "platform/headless/HeadlessDriver.h"
#include "solve/Solver.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace brixelo {
namespace {

constexpr int64_t kPlays = 200;

void BM_SolverPlaysTried(benchmark::State& state) {
    const auto root = std::filesystem::temp_directory_path() / "brixelo-solve-bench";
    std::filesystem::create_directories(root);
    platform::HeadlessDriver driver(root.string());
    LevelPlayer player(driver.Runtime());
    if (!player.LoadLevel(bench::BusyLevel(), "busy")) {
        state.SkipWithError("the busy level did not load");
        return;
    }
    int64_t plays = 0;
    for (auto _ : state) {
        solve::SolveOptions options;
        options.seconds = 3600;
        options.playLimit = kPlays;
        options.variant = static_cast<int32_t>(state.range(0));
        plays += solve::Solver(player, options).Run().plays;
    }
    state.counters["plays_per_second"] =
        benchmark::Counter(static_cast<double>(plays), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SolverPlaysTried)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace brixelo

BENCHMARK_MAIN();
