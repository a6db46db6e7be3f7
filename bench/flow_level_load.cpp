// The level loader on a full 83 x 83 level of the game's blocks: the set-up (return every block to its
// pool, clear the grid, spawn every entry) with warm pools and with cold ones, the same with the level
// file read first, and a whole restart through every frame of its fades and scene loads.
#include "FullLevel.h"
#include "engine/BlockManager.h"
#include "flow/FlowServices.h"
#include "flow/LevelLoader.h"
#include "platform/headless/HeadlessDriver.h"
#include "runtime/FileSystem.h"
#include "runtime/GameObject.h"
#include "runtime/Log.h"
#include "runtime/Runtime.h"
#include "storage/FileHelper.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <string>

namespace brixelo {
namespace {

constexpr const char* kCategory = "Editor";
constexpr const char* kCollection = "Bench";
constexpr const char* kLevel = "Full";

class LoaderBench {
public:
    LoaderBench() : root(StorageRoot()), driver(root), quiet([](rt::LogLevel, std::string_view) {}) {
        FileHelper::SetPlatform(&driver.Services());
        record = bench::FullLevel();
        FileHelper::CreateCollection(kCategory, kCollection);
        rt::fs::WriteAtomic(FileHelper::LevelFilePath(kCategory, kCollection, kLevel),
                            FileHelper::EncodeLevel(record));
        FlowServices::Start(driver.Runtime(), {});
        driver.Step();
        LevelLoader::Load(
            {kLevel, kCollection, false, kCategory, EDataPath::PersistentData, "Core", rt::LoadMode::Single});
        Settle();
    }
    ~LoaderBench() {
        FileHelper::SetPlatform(nullptr);
        std::filesystem::remove_all(root);
    }

    void Settle() {
        for (int i = 0; i < 60 || LevelLoader::IsLoading(); ++i)
            driver.Step();
    }

    // The set-up's work once the level is read: steps 6 to 8 of the loader's set-up.
    void SetUp(const Level::Data& data) {
        LevelLoader::ClearActiveBlocks(LevelLoader::PoolContainer());
        BlockManager::ClearData();
        LevelLoader::Instance()->SpawnLevel(data);
    }

    void EmptyPools() {
        LevelLoader::PoolContainer()->Destroy();
        driver.Step();
        BlockManager::ClearData();
    }

    static std::string StorageRoot() {
        const auto path = std::filesystem::temp_directory_path() / "brixelo-flow-bench";
        std::filesystem::create_directories(path);
        return path.string();
    }

    std::string root;
    platform::HeadlessDriver driver;
    rt::Log::SinkScope quiet;
    Level::Data record;
};

LoaderBench& Bench() {
    static LoaderBench bench;
    return bench;
}

void BM_SetUpWarmPools(benchmark::State& state) {
    LoaderBench& bench = Bench();
    for (auto _ : state)
        bench.SetUp(bench.record);
    state.counters["blocks"] = static_cast<double>(bench.record.type->size());
}
BENCHMARK(BM_SetUpWarmPools)->Unit(benchmark::kMillisecond);

void BM_SetUpColdPools(benchmark::State& state) {
    LoaderBench& bench = Bench();
    for (auto _ : state) {
        state.PauseTiming();
        bench.EmptyPools();
        state.ResumeTiming();
        LevelLoader::Instance()->SpawnLevel(bench.record);
    }
}
BENCHMARK(BM_SetUpColdPools)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ReadAndSetUpWarmPools(benchmark::State& state) {
    LoaderBench& bench = Bench();
    for (auto _ : state) {
        ObtainFileResult result = ObtainFileResult::Empty;
        const auto level =
            FileHelper::ObtainLevel(EDataPath::PersistentData, kCategory, kCollection, kLevel, result);
        bench.SetUp(*level->D());
    }
}
BENCHMARK(BM_ReadAndSetUpWarmPools)->Unit(benchmark::kMillisecond);

// Every frame of a restart: cover, scene loads, set-up, placing the player, uncover.
void BM_RestartWholeFrames(benchmark::State& state) {
    LoaderBench& bench = Bench();
    for (auto _ : state) {
        LevelLoader::Restart();
        bench.Settle();
    }
}
BENCHMARK(BM_RestartWholeFrames)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
} // namespace brixelo

BENCHMARK_MAIN();
