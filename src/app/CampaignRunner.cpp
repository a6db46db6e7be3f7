/*
 * Keeps a collection in play by polling the running attempt. OnStart settles the first request,
 * loads it and has Watch called every frame. Once an attempt is over, Watch schedules
 * AfterAttempt, which chooses the next load after a pause. The handle to the attempt links the
 * two: it stops Watch from scheduling twice and lets AfterAttempt notice that another attempt has
 * taken over.
 */
#include "app/CampaignRunner.h"

#include "flow/LevelLoader.h"
#include "flow/Main.h"
#include "play/Core.h"
#include "runtime/Log.h"
#include "storage/FileHelper.h"

#include <fmt/core.h>

namespace brixelo {

std::optional<LoadRequest> CampaignRunner::FirstRequest(const Choice& choice) {
    LoadRequest request;
    if (!choice.collection.empty()) {
        request.category = choice.category;
        request.collection = choice.collection;
        request.dataPath = CategoryDataPath(choice.category);
    } else {
        const LevelCollectionReference active = Main::GetActiveCollection();
        request.category = active.category;
        request.collection = active.folderName;
        request.dataPath = active.path;
    }
    request.scene = LevelLoader::kCoreScene;
    request.level = choice.level;
    // A level given by name is used without reading the manifest; only an empty name needs the
    // collection's first level.
    if (request.level.empty()) {
        const auto manifest =
            FileHelper::GetCollection(request.dataPath, request.category, request.collection);
        if (!manifest || manifest->levels.empty()) return std::nullopt;
        request.level = manifest->levels.front();
    }
    return request;
}

void CampaignRunner::OnStart() {
    const auto first = FirstRequest(choice_);
    if (!first) {
        rt::Log::Error(
            fmt::format("No level to start: the collection \"{}\" has no levels", choice_.collection));
        // Returning here leaves Watch unregistered, so the runner stays idle.
        return;
    }
    first_ = *first;
    LevelLoader::Load(first_);
    OnEveryFrame([this] { Watch(); });
}

void CampaignRunner::Watch() {
    Core* core = Core::Instance();
    if (core == nullptr || LevelLoader::IsLoading() || !Core::IsGameOver() || handled_.Get() == core) return;
    // Marked before the delay starts, as the game stays over for many frames and each would
    // otherwise schedule another load. The outcome is captured by value because the core may be
    // gone when the timer fires.
    handled_ = rt::HandleOf(*core);
    const bool won = core->LastScore().has_value();
    AfterSeconds(won ? kAfterWinSeconds : kAfterLossSeconds, [this, won] { AfterAttempt(won); });
}

// The null test is needed besides the comparison: a destroyed core and a missing instance would
// both be null and so look equal.
void CampaignRunner::AfterAttempt(bool won) {
    // The player may have moved on already, through the buttons the display offers.
    if (LevelLoader::IsLoading() || handled_.Get() == nullptr || Core::Instance() != handled_.Get()) return;
    if (!won)
        LevelLoader::Restart();
    else if (LevelLoader::GetNextLevelState() == LevelLoader::NextLevelState::NextLevel)
        LevelLoader::LoadNext();
    else
        LevelLoader::Load(first_);
}

} // namespace brixelo
