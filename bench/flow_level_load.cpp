// The level loader on a full 83 x 83 level of the game's blocks: the set-up (return every block to its
// pool, clear the grid, spawn every entry) with warm pools and with cold ones, the same with the level
// file read first, and a whole restart through every frame of its fades and scene loads.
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

constexpr int kEdge = 41;
constexpr const char* kCategory = "Editor";
constexpr const char* kCollection = "Bench";
constexpr const char* kLevel = "Full";

// Every cell filled: walls around, a mix of the still and moving kinds inside.
Level::Data FullLevel() {
    Level::Data data;
    data.x.emplace();
    data.y.emplace();
    data.type.emplace();
    data.variant.emplace();
    for (int x = -kEdge; x <= kEdge; ++x) {
        for (int y = -kEdge; y <= kEdge; ++y) {
            const bool border = x == -kEdge || x == kEdge || y == -kEdge || y == kEdge;
            const int pick = (x * 7 + y * 13 + 1000) % 20;
            BlockType type = BlockType::Sand;
            int variant = 0;
            if (border || pick == 0) type = BlockType::Wall;
            if (!border && pick == 1) type = BlockType::Boulder;
            if (!border && pick == 2) type = BlockType::Pickup;
            if (!border && pick == 3) std::tie(type, variant) = std::pair{BlockType::Wall, 1};
            if (!border && pick == 4 && x % 3 == 0) type = BlockType::Spider;
            if (x == 0 && y == 0) type = BlockType::Player;
            if (x == 1 && y == 0) type = BlockType::Exit;
            data.x->push_back(x);
            data.y->push_back(y);
            data.type->push_back(static_cast<int32_t>(type));
            data.variant->push_back(variant);
        }
    }
    data.diamondcount = 10;
    return data;
}

class LoaderBench {
public:
    LoaderBench() : root(StorageRoot()), driver(root), quiet([](rt::LogLevel, std::string_view) {}) {
        FileHelper::SetPlatform(&driver.Services());
        record = FullLevel();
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
