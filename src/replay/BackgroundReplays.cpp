/*
 * Keeps one built-in replay following another by reacting to the replay scene's unloading.
 * LoadRandomReplay takes a path from the end of the list and calls Refill when the list is empty.
 */
#include "replay/BackgroundReplays.h"

#include "flow/LevelLoader.h"
#include "replay/ReplayLoader.h"
#include "runtime/Runtime.h"
#include "runtime/Scene.h"
#include "storage/FileHelper.h"

#include <algorithm>
#include <utility>

namespace brixelo {

namespace {
constexpr const char* kCategory = "Main";
}

void BackgroundReplays::OnStart() {
    GetRuntime()
        .Scenes()
        .OnSceneUnloaded([this](rt::Scene& scene) {
            if (scene.Name() == LevelLoader::kReplayScene) LoadRandomReplay();
        })
        .BindTo(*this);
    LoadRandomReplay();
}

void BackgroundReplays::LoadRandomReplay() {
    if (replayPaths.empty()) Refill();
    // Still empty after a refill means there are no paths to show.
    if (replayPaths.empty()) return;
    const std::string path = std::move(replayPaths.back());
    replayPaths.pop_back();
    ReplayLoader::DisplayReplay(FileHelper::LoadReplay(EDataPath::Resources, path));
}

// Every path gets a fresh random key and the paths are sorted by it: a uniform shuffle.
void BackgroundReplays::Refill() {
    std::vector<std::pair<float, std::string>> keyed;
    for (std::string& path :
         FileHelper::GetReplayPaths(EDataPath::Resources, kCategory).value_or(std::vector<std::string>{}))
        keyed.emplace_back(GetRuntime().Random().Value(), std::move(path));
    // Keys 0.7, 0.2 and 0.5 for A, B and C give B, C, A, and A is shown first, being last.
    std::sort(keyed.begin(), keyed.end());
    for (auto& [key, path] : keyed)
        replayPaths.push_back(std::move(path));
}

} // namespace brixelo
