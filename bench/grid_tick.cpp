// One grid tick on two 83 x 83 levels: a still one (walls and sand, nothing dirty once settled) and a
// stress one (every other cell a falling boulder or diamond). The tick is timed from just before the
// grid's fixed-step work to just after it (the moves it starts included); the frame variant also counts
// the rest of that frame (every move animation advancing, the routines resuming).
#include "blocks/Boulder.h"
#include "blocks/Diamond.h"
#include "blocks/Sand.h"
#include "blocks/Wall.h"
#include "engine/Block.h"
#include "engine/BlockManager.h"
#include "platform/headless/HeadlessDriver.h"
#include "runtime/GameObject.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace brixelo {
namespace {

constexpr int kEdge = 41;

std::string StorageRoot() {
    const auto root = std::filesystem::temp_directory_path() / "brixelo-grid-bench";
    std::filesystem::create_directories(root);
    return root.string();
}

class Level {
public:
    Level() : driver(StorageRoot()) {
        // Fixed-step subscribers run in subscription order: these two bracket the grid's tick step,
        // which subscribes 0.5 s after the manager starts.
        tickStart = Runtime().GetStreams().EveryFixedStep([this] { fixedStepStart = Clock::now(); });
        Runtime().CreateObject("Block Manager").AddComponent<BlockManager>();
        driver.Step(30);
        tickEnd = Runtime().GetStreams().EveryFixedStep(
            [this] { lastFixedStepWork = Clock::now() - fixedStepStart; });
        BlockManager::Pause(false);
    }

    rt::Runtime& Runtime() { return driver.Runtime(); }

    template <class T>
    T& Spawn(int x, int y) {
        rt::GameObject& object = Runtime().CreateObject("Block");
        object.SetActive(false);
        object.SetLocalPosition(rt::Vec3(static_cast<float>(x), static_cast<float>(y), 0));
        T& block = object.AddComponent<T>();
        block.Configure(0);
        object.SetActive(true);
        return block;
    }

    void Walls() {
        for (int x = -kEdge; x <= kEdge; ++x)
            for (int y = -kEdge; y <= kEdge; ++y)
                if (x == -kEdge || x == kEdge || y == -kEdge || y == kEdge) Spawn<Wall>(x, y);
    }

    // Steps frames until the grid ticks; answers the seconds of the tick step and of its whole frame.
    std::pair<double, double> TimeNextTick() {
        const int32_t before = BlockManager::ElapsedTicks();
        for (;;) {
            const auto start = Clock::now();
            driver.Step();
            const auto end = Clock::now();
            if (BlockManager::ElapsedTicks() != before)
                return {std::chrono::duration<double>(lastFixedStepWork).count(),
                        std::chrono::duration<double>(end - start).count()};
        }
    }

    using Clock = std::chrono::steady_clock;
    platform::HeadlessDriver driver;
    rt::Subscription tickStart;
    rt::Subscription tickEnd;
    Clock::time_point fixedStepStart;
    Clock::duration lastFixedStepWork{};
};

void BM_StillLevelTick(benchmark::State& state) {
    Level level;
    level.Walls();
    for (int x = 1 - kEdge; x < kEdge; ++x)
        for (int y = 1 - kEdge; y < kEdge; ++y)
            level.Spawn<Sand>(x, y);
    level.TimeNextTick();
    level.TimeNextTick();
    for (auto _ : state)
        state.SetIterationTime(level.TimeNextTick().first);
}
BENCHMARK(BM_StillLevelTick)->UseManualTime()->Unit(benchmark::kMicrosecond);

// `frame` false times the tick step alone, true the whole frame in which it runs.
void StressLevel(benchmark::State& state, bool frame) {
    Level level;
    level.Walls();
    std::vector<Block*> falling;
    std::vector<rt::Vec3> home;
    for (int x = 1 - kEdge; x < kEdge; ++x) {
        for (int y = 1 - kEdge; y < kEdge; ++y) {
            if ((x + y) % 2 != 0) continue;
            if (((x + y) / 2) % 2 == 0)
                falling.push_back(&level.Spawn<Boulder>(x, y));
            else
                falling.push_back(&level.Spawn<Diamond>(x, y));
            home.emplace_back(static_cast<float>(x), static_cast<float>(y), 0);
        }
    }
    int ticks = 0;
    for (auto _ : state) {
        const auto [tick, wholeFrame] = level.TimeNextTick();
        state.SetIterationTime(frame ? wholeFrame : tick);
        if (++ticks % 8 != 0) continue;
        // Put every block back where it started, as the loader's pools would, so the load stays high.
        for (Block* block : falling)
            block->Owner().SetActive(false);
        for (size_t i = 0; i < falling.size(); ++i) {
            falling[i]->Owner().SetLocalPosition(home[i]);
            falling[i]->Configure(0);
            falling[i]->Owner().SetActive(true);
        }
    }
    state.counters["blocks"] = static_cast<double>(falling.size());
}

void BM_StressLevelTick(benchmark::State& state) {
    StressLevel(state, false);
}
BENCHMARK(BM_StressLevelTick)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_StressLevelFrameWithTick(benchmark::State& state) {
    StressLevel(state, true);
}
BENCHMARK(BM_StressLevelFrameWithTick)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace brixelo

BENCHMARK_MAIN();
