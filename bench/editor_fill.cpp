// The editor's flood fill on an empty 83 x 83 level (every cell of the world, each getting a new editor
// block) and the undo of that fill, each on a freshly loaded editor scene. Both must stay below one
// frame at 60 frames a second (16 ms).
#include "editor/EditorCursor.h"
#include "editor/EditorScenes.h"
#include "editor/LevelEditor.h"
#include "flow/BlockResources.h"
#include "flow/FlowServices.h"
#include "platform/headless/HeadlessDriver.h"
#include "runtime/Log.h"
#include "runtime/Scene.h"
#include "runtime/SceneManager.h"
#include "storage/FileHelper.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>

namespace brixelo {
namespace {

class EditorBench {
public:
    EditorBench() : root(StorageRoot()), driver(root), quiet([](rt::LogLevel, std::string_view) {}) {
        FileHelper::SetPlatform(&driver.Services());
        FlowServices::Start(driver.Runtime(), {});
        EditorScenes::Install(driver.Runtime());
    }
    EditorBench(const EditorBench&) = delete;
    EditorBench& operator=(const EditorBench&) = delete;
    ~EditorBench() {
        FileHelper::SetPlatform(nullptr);
        std::error_code error;
        std::filesystem::remove_all(root, error);
    }

    // A new editor scene on an empty level, the cursor at the centre, drawing sand.
    LevelEditor& FreshEditor() {
        driver.LoadScene(EditorScenes::kScene);
        auto* editor =
            driver.Runtime().Scenes().GetSceneByName(EditorScenes::kScene)->FindComponent<LevelEditor>();
        editor->OpenLevel(Level{}, "bench", "Bench");
        editor->ChangeSelection(BlockResources::GetIndexFromType(BlockType::Sand) - editor->ActiveIndex());
        editor->cursor->JumpTo({0, 0});
        return *editor;
    }

private:
    static std::string StorageRoot() {
        const auto path = std::filesystem::temp_directory_path() / "brixelo-editor-bench";
        std::filesystem::create_directories(path);
        return path.string();
    }

    std::string root;
    platform::HeadlessDriver driver;
    rt::Log::SinkScope quiet;
};

EditorBench& Bench() {
    static EditorBench bench;
    return bench;
}

void BM_FillEmptyLevel(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        LevelEditor& editor = Bench().FreshEditor();
        state.ResumeTiming();
        editor.Fill();
        benchmark::DoNotOptimize(editor.GetLevel()->blocks.size());
    }
}
BENCHMARK(BM_FillEmptyLevel)->Unit(benchmark::kMillisecond);

void BM_UndoFill(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        LevelEditor& editor = Bench().FreshEditor();
        editor.Fill();
        state.ResumeTiming();
        editor.Undo();
        benchmark::DoNotOptimize(editor.GetLevel()->blocks.size());
    }
}
BENCHMARK(BM_UndoFill)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace brixelo

BENCHMARK_MAIN();
