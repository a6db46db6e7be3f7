// From the press of a level's button in the menu's level list to the level in play, as the game time
// that passes at 60 frames a second and the processor time the frames take; the game's own resources,
// headless. Three moments: the level set up under the cover (its blocks spawned), the grid ticking (the
// first move is taken from then on) and the loader done (the cover lifting).
#include "engine/BlockManager.h"
#include "flow/FlowServices.h"
#include "flow/LevelLoader.h"
#include "menus/LevelSelection.h"
#include "menus/LevelSelectionButton.h"
#include "menus/MainMenu.h"
#include "menus/MenuScene.h"
#include "platform/headless/HeadlessDriver.h"
#include "play/Core.h"
#include "runtime/GameObject.h"
#include "runtime/Runtime.h"
#include "runtime/Scene.h"
#include "storage/FileHelper.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <string>

namespace brixelo {
namespace {

constexpr double kFrameSeconds = 1.0 / 60;
constexpr int kMaxFrames = 600;

class MenuBench {
public:
    MenuBench() : driver(Folder()) {
        FileHelper::SetPlatform(&driver.Services());
        FlowPorts ports;
        ports.navigation = &MenuScene::Navigation();
        FlowServices::Start(driver.Runtime(), ports);
        MenuScene::Install(driver.Runtime());
        driver.Step(2, kFrameSeconds);
    }
    ~MenuBench() { FileHelper::SetPlatform(nullptr); }
    MenuBench(const MenuBench&) = delete;
    MenuBench& operator=(const MenuBench&) = delete;

    // The level list of the built-in levels, shown and settled.
    LevelSelection* OpenList() {
        MainMenu::Load(MainMenu::Menu::LevelSelection);
        for (int i = 0; i < kMaxFrames; ++i) {
            driver.Step(1, kFrameSeconds);
            rt::Scene* scene = driver.Runtime().Scenes().GetSceneByName(MainMenu::kScene);
            rt::GameObject* root = scene != nullptr ? scene->FindRoot(MainMenu::kScene) : nullptr;
            if (root != nullptr && !LevelLoader::IsLoading())
                return root->GetComponent<MainMenu>()
                    ->View()
                    .levelSelectionMenu->GetComponent<LevelSelection>();
        }
        return nullptr;
    }

    // Frames from now until each moment; -1 for one that never comes.
    struct Moments {
        int setUp = -1;
        int ticking = -1;
        int loaded = -1;
    };
    Moments FramesUntilPlaying() {
        Moments moments;
        for (int frames = 1; frames <= kMaxFrames && (moments.ticking < 0 || moments.loaded < 0); ++frames) {
            driver.Step(1, kFrameSeconds);
            // The menu's background replay has a grid and a player of its own.
            if (driver.Runtime().Scenes().GetSceneByName(LevelLoader::kCoreScene) == nullptr ||
                Core::GetPlayer() == nullptr)
                continue;
            if (moments.setUp < 0 && !BlockManager::GetAllBlocks().Empty()) moments.setUp = frames;
            if (moments.ticking < 0 && BlockManager::IsTicking()) moments.ticking = frames;
            if (moments.loaded < 0 && !LevelLoader::IsLoading()) moments.loaded = frames;
        }
        return moments;
    }

private:
    static std::string Folder() {
        const auto path = std::filesystem::temp_directory_path() / "brixelo-menu-level-choice-bench";
        std::filesystem::remove_all(path);
        return path.string();
    }

    platform::HeadlessDriver driver;
};

void BM_PressToPlaying(benchmark::State& state) {
    MenuBench bench;
    double setUpSeconds = 0;
    double tickingSeconds = 0;
    double loadedSeconds = 0;
    double cpuSeconds = 0;
    int runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        LevelSelection* list = bench.OpenList();
        state.ResumeTiming();
        if (list == nullptr) {
            state.SkipWithError("the level list did not open");
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        list->selections.front()->Press();
        const MenuBench::Moments moments = bench.FramesUntilPlaying();
        cpuSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (moments.setUp < 0 || moments.ticking < 0 || moments.loaded < 0) {
            state.SkipWithError("the level never started");
            return;
        }
        setUpSeconds += moments.setUp * kFrameSeconds;
        tickingSeconds += moments.ticking * kFrameSeconds;
        loadedSeconds += moments.loaded * kFrameSeconds;
        ++runs;
    }
    state.counters["press_to_set_up_ms"] = setUpSeconds / runs * 1000;
    state.counters["press_to_ticking_ms"] = tickingSeconds / runs * 1000;
    state.counters["press_to_loaded_ms"] = loadedSeconds / runs * 1000;
    state.counters["frames_cpu_ms"] = cpuSeconds / runs * 1000;
}
BENCHMARK(BM_PressToPlaying)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
} // namespace brixelo

BENCHMARK_MAIN();
