// One tween pass over a busy screen: 2000 block moves of 0.1 s, restarted whenever they end as falling
// blocks would, and 500 endless back-and-forth colour pulses.
#include "platform/headless/HeadlessServices.h"
#include "runtime/Runtime.h"
#include "runtime/SpriteRenderer.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <vector>

namespace brixelo {
namespace {

void TweenPass(benchmark::State& state) {
    platform::HeadlessServices::Options options;
    options.storageRoot = std::filesystem::temp_directory_path().string();
    rt::Runtime runtime(std::make_unique<platform::HeadlessServices>(std::move(options)));
    rt::TweenManager& tweens = runtime.Tweens();
    std::vector<rt::GameObject*> blocks;
    std::vector<rt::TweenHandle> moves;
    for (int i = 0; i < 2000; ++i) {
        rt::GameObject& block = runtime.CreateObject("Block");
        blocks.push_back(&block);
        // The moves are kept because the loop below restarts them through their handles after they
        // have ended.
        moves.push_back(
            tweens.Move(block, {0, -1, 0}, 0.1F).SetRelative().SetEase(rt::Ease::Linear).SetKept());
    }
    for (int i = 0; i < 500; ++i) {
        auto& picture = runtime.CreateObject("Diamond").AddComponent<rt::SpriteRenderer>();
        // With -1 loops the pulses do not run out, so their handles need not be stored for a
        // restart.
        tweens.ColorTo(picture, {0.85F, 0.85F, 0.85F, 1}, 0.5F)
            .SetEase(rt::Ease::Linear)
            .SetLoops(-1, rt::LoopType::Yoyo);
    }
    for (auto _ : state) {
        // A move of 0.1 s lasts about six steps of 1/60 s. All 2000 start together with the same
        // length, so they also end together, and the restarts come in bursts rather than evenly.
        tweens.Update(1.0F / 60, 1.0F / 60);
        for (rt::TweenHandle& move : moves)
            if (!move.IsPlaying()) move.Restart();
    }
    // One pass counts as 2000 moves plus 500 pulses.
    state.SetItemsProcessed(state.iterations() * 2500);
}
BENCHMARK(TweenPass);

} // namespace
} // namespace brixelo

BENCHMARK_MAIN();
