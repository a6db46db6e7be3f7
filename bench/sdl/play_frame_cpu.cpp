// The processor time of 600 frames (10 s) of a level in play ("Spider Den", 1280 x 720, default
// settings, so the vignette on), and of the main menu's start panel with its background replay (and of
// its credits panel, where the tile set's ground scrolls over the whole view behind falling pictures),
// as the share of one core it takes at 60 frames a second: in a window with the
// software renderer and with the accelerated one (both need a display: DISPLAY naming an X server,
// Xvfb will do), and offscreen with the software renderer, unpaced. Each is the game executable run
// twice, 60 and 660 frames, so that start-up and loading drop out of the difference; the time counts
// every thread of the game (a GL rasteriser's too).
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kFrames = 600;
constexpr int kLeadIn = 60;
constexpr double kFrameRate = 60;

// Processor seconds of one run of the game with `arguments`, or none when it failed.
std::optional<double> CpuSeconds(const std::vector<std::string>& arguments) {
    const std::string data = (std::filesystem::temp_directory_path() / "brixelo-play-cpu-bench").string();
    std::filesystem::remove_all(data);
    std::vector<std::string> all = {BRIXELO_APP, "--data-dir", data, "--mute"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : all)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Measured without the cloud service: its network check finds this port closed.
        setenv("BRIXELO_CLOUD_API_URL", "http://127.0.0.1:9/", 1);
        execv(BRIXELO_APP, argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return std::nullopt;
    const auto seconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + time.tv_usec * 1e-6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

const std::vector<std::string> kLevel{"--level-name", "Spider Den"};
const std::vector<std::string> kMenu{"--menu", "start"};
const std::vector<std::string> kCredits{"--menu", "credits"};

void Measure(benchmark::State& state, const std::vector<std::string>& shown,
             std::vector<std::string> arguments, bool needsDisplay) {
    arguments.insert(arguments.begin(), shown.begin(), shown.end());
    const char* display = std::getenv("DISPLAY");
    if (needsDisplay && (display == nullptr || *display == '\0')) {
        state.SkipWithError("no display (DISPLAY is not set)");
        return;
    }
    double perFrame = 0;
    for (auto _ : state) {
        std::vector<std::string> shortRun = arguments;
        std::vector<std::string> longRun = arguments;
        shortRun.insert(shortRun.end(), {"--frames", std::to_string(kLeadIn)});
        longRun.insert(longRun.end(), {"--frames", std::to_string(kLeadIn + kFrames)});
        const auto lead = CpuSeconds(shortRun);
        const auto whole = CpuSeconds(longRun);
        if (!lead || !whole) {
            state.SkipWithError("the game did not run");
            return;
        }
        perFrame = (*whole - *lead) / kFrames;
    }
    state.counters["cpu_ms_per_frame"] = perFrame * 1000;
    state.counters["core_percent_at_60fps"] = perFrame * kFrameRate * 100;
}

void BM_WindowSoftwareRenderer(benchmark::State& state) {
    Measure(state, kLevel, {"--renderer", "software"}, true);
}
BENCHMARK(BM_WindowSoftwareRenderer)->Unit(benchmark::kSecond)->Iterations(1);

void BM_MenuWindowSoftwareRenderer(benchmark::State& state) {
    Measure(state, kMenu, {"--renderer", "software"}, true);
}
BENCHMARK(BM_MenuWindowSoftwareRenderer)->Unit(benchmark::kSecond)->Iterations(1);

void BM_CreditsWindowSoftwareRenderer(benchmark::State& state) {
    Measure(state, kCredits, {"--renderer", "software"}, true);
}
BENCHMARK(BM_CreditsWindowSoftwareRenderer)->Unit(benchmark::kSecond)->Iterations(1);

void BM_WindowAcceleratedRenderer(benchmark::State& state) {
    Measure(state, kLevel, {"--renderer", "gpu"}, true);
}
BENCHMARK(BM_WindowAcceleratedRenderer)->Unit(benchmark::kSecond)->Iterations(1);

void BM_OffscreenSoftwareUnpaced(benchmark::State& state) {
    const std::string shot = (std::filesystem::temp_directory_path() / "brixelo-play-cpu-bench.png").string();
    Measure(state, kLevel, {"--screenshot", shot}, false);
}
BENCHMARK(BM_OffscreenSoftwareUnpaced)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
