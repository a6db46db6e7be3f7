// Reading and writing a full-size level file, and reading a large collection's manifest.
#include "platform/headless/HeadlessServices.h"
#include "storage/FileHelper.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace {

using brixelo::EDataPath;
using brixelo::FileHelper;
using brixelo::Level;
using brixelo::ObtainFileResult;

// Every cell of the 83 x 83 playfield (|x|, |y| < 42) occupied.
Level FullLevel() {
    Level level;
    // The offset 2000 keeps the sum positive over the whole grid, so that the remainder is a valid
    // 0 to 18: the lowest sum is at x = y = -41, where -1271 - 697 + 2000 = 32 and 32 % 19 = 13.
    // The last argument alternates between 0 and 1 like a chessboard, for negative sums too.
    for (int y = 41; y >= -41; --y)
        for (int x = -41; x <= 41; ++x)
            level.SetBlock(x, y, static_cast<brixelo::BlockType>((x * 31 + y * 17 + 2000) % 19), (x + y) & 1);
    level.diamondCount = 50;
    level.midScore = 400000;
    level.maxScore = 450000;
    level.name = "Full";
    level.author = "Bench";
    return level;
}

class StorageRoot {
public:
    // mkdtemp overwrites the six X characters in place with a unique suffix and creates the
    // directory, so the pattern has to be a writable string and is copied to path_ only
    // afterwards.
    StorageRoot() {
        std::string pattern = (std::filesystem::temp_directory_path() / "brixelo-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
        services_ = std::make_unique<brixelo::platform::HeadlessServices>(
            brixelo::platform::HeadlessServices::Options{.storageRoot = path_, .resourcesRoot = ""});
        FileHelper::SetPlatform(services_.get());
    }
    // The body runs before the members are destroyed, so FileHelper lets go of the services while
    // they still exist. The error code overload keeps a failed removal from throwing out of the
    // destructor.
    ~StorageRoot() {
        FileHelper::SetPlatform(nullptr);
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }

private:
    std::string path_;
    std::unique_ptr<brixelo::platform::HeadlessServices> services_;
};

void BM_SaveFullLevel(benchmark::State& state) {
    const StorageRoot root;
    const Level level = FullLevel();
    // Each pass saves under the same name, so passes after the first meet the level saved before.
    for (auto _ : state)
        benchmark::DoNotOptimize(FileHelper::SaveLevel(&level, "full", "Editor", "Bench"));
}
BENCHMARK(BM_SaveFullLevel)->Unit(benchmark::kMicrosecond);

void BM_ObtainFullLevel(benchmark::State& state) {
    const StorageRoot root;
    const Level level = FullLevel();
    FileHelper::SaveLevel(&level, "full", "Editor", "Bench");
    for (auto _ : state) {
        ObtainFileResult result = ObtainFileResult::Empty;
        auto read = FileHelper::ObtainLevel(EDataPath::PersistentData, "Editor", "Bench", "full", result);
        // The result is tested first, so read is dereferenced only after a success. A full level
        // has 83 * 83 = 6889 blocks.
        if (result != ObtainFileResult::Success || read->blocks.size() != 83U * 83U)
            state.SkipWithError("bad read");
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(BM_ObtainFullLevel)->Unit(benchmark::kMicrosecond);

void BM_GetCollectionOf100Levels(benchmark::State& state) {
    const StorageRoot root;
    Level level;
    level.SetBlock(0, 0, brixelo::BlockType::Player, 0);
    // The saves differ only in name, "level 0" to "level 99", so the manifest must list exactly
    // 100 levels.
    for (int i = 0; i < 100; ++i)
        FileHelper::SaveLevel(&level, "level " + std::to_string(i), "Editor", "Bench");
    for (auto _ : state) {
        auto data = FileHelper::GetCollection(EDataPath::PersistentData, "Editor", "Bench");
        if (!data || data->levels.size() != 100) state.SkipWithError("bad manifest");
        benchmark::DoNotOptimize(data);
    }
}
BENCHMARK(BM_GetCollectionOf100Levels)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
