// The game executable as a player starts it, offscreen: the time from launch until it has presented
// its first frame and quit (an upper bound on the time to the first frame), and the peak memory of a
// run that loads the first level and plays on for ten seconds of game time.
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs the game with `frames` offscreen frames; the child's peak resident memory in kilobytes, or -1.
long RunGame(int frames) {
    const std::string data = (std::filesystem::temp_directory_path() / "brixelo-startup-bench").string();
    const std::string shot = data + "/frame.png";
    const std::string count = std::to_string(frames);
    const pid_t child = fork();
    if (child == 0) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Measured without the cloud service: its network check finds this port closed.
        setenv("BRIXELO_CLOUD_API_URL", "http://127.0.0.1:9/", 1);
        execl(BRIXELO_APP, BRIXELO_APP, "--data-dir", data.c_str(), "--screenshot", shot.c_str(), "--frames",
              count.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return -1;
    return usage.ru_maxrss;
}

void BM_StartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (RunGame(1) < 0) {
            state.SkipWithError("the game did not run");
            return;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_PeakMemoryOfAPlayedLevel(benchmark::State& state) {
    long peak = 0;
    for (auto _ : state) {
        peak = RunGame(600);
        if (peak < 0) {
            state.SkipWithError("the game did not run");
            return;
        }
    }
    state.counters["peak_MB"] = static_cast<double>(peak) / 1024.0;
}
BENCHMARK(BM_PeakMemoryOfAPlayedLevel)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
