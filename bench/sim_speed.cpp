// The simulator's speed, on the play path the game runs: the 40 x 22 benchmark level, while the player digs
// along its row of sand.
// Reports fixed steps per second and how many times faster than real time the play runs (each fixed step is
// 0.02 s of play).
#include "BusyLevel.h"
#include "flow/LevelPlayer.h"
#include "platform/headless/HeadlessDriver.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <string>

namespace brixelo {
namespace {

constexpr int kSteps = 300;
// The player digs right from the first step on.
constexpr rt::Vec2 kRight{1, 0};

std::string StorageRoot() {
    const auto root = std::filesystem::temp_directory_path() / "brixelo-sim-bench";
    std::filesystem::create_directories(root);
    return root.string();
}

// Boulders whose cell changed over one run: the level must stay busy for the figure to mean anything.
int BouldersMoved(const Level& level, const std::string& root) {
    platform::HeadlessDriver driver(root);
    LevelPlayer player(driver.Runtime());
    if (!player.LoadLevel(level, "busy", kRight)) return 0;
    const auto before = player.TakeSnapshot().blocks;
    for (int i = 0; i < kSteps; ++i)
        player.Step(kRight);
    int moved = 0;
    for (const auto& block : player.TakeSnapshot().blocks)
        if (block.type == static_cast<int32_t>(BlockType::Boulder) &&
            std::find(before.begin(), before.end(), block) == before.end())
            ++moved;
    return moved;
}

void BM_SimulateBusyLevel(benchmark::State& state) {
    const Level level = bench::BusyLevel();
    const std::string root = StorageRoot();
    for (auto _ : state) {
        state.PauseTiming();
        auto driver = std::make_unique<platform::HeadlessDriver>(root);
        auto player = std::make_unique<LevelPlayer>(driver->Runtime());
        if (!player->LoadLevel(level, "busy", kRight)) {
            state.SkipWithError("the busy level did not load");
            break;
        }
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i)
            player->Step(kRight);
        state.PauseTiming();
        player.reset();
        driver.reset();
        state.ResumeTiming();
    }
    const double steps = static_cast<double>(state.iterations()) * kSteps;
    state.counters["steps_per_second"] = benchmark::Counter(steps, benchmark::Counter::kIsRate);
    state.counters["times_real_time"] =
        benchmark::Counter(steps * LevelPlayer::kStepSeconds, benchmark::Counter::kIsRate);
    state.counters["boulders_moved"] = BouldersMoved(level, root);
}
BENCHMARK(BM_SimulateBusyLevel)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace brixelo

BENCHMARK_MAIN();
