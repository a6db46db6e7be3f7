#include "replay/ReplayLoader.h"

#include "blocks/Player.h"
#include "flow/LevelLoader.h"
#include "play/InputArrow.h"
#include "runtime/GameObject.h"
#include "runtime/Log.h"
#include "runtime/Runtime.h"
#include "runtime/Scene.h"
#include "storage/FileHelper.h"

namespace brixelo {

ReplayLoader::ReplayLoader(Player& replayPlayer, InputArrow* replayArrow)
    : player(rt::HandleOf(replayPlayer)), arrow(rt::HandleOf(replayArrow)) {
}

void ReplayLoader::DisplayReplay(std::optional<Replay> replay) {
    if (!replay || replay->level.empty()) return;
    if (!FileHelper::DoesLevelExist(replay->dataPath, replay->level, replay->category, replay->collection)) {
        rt::Log::Warning("Replay level can not be found.");
        return;
    }
    LevelLoader::Load(LoadRequest{replay->level, replay->collection, false, replay->category,
                                  replay->dataPath, LevelLoader::kReplayScene, rt::LoadMode::Additive});
    // Kept also when the loader dropped the request: the replay scene it is busy with plays this one.
    activeReplay = std::move(replay);
}

void ReplayLoader::OnStart() {
    // Subscribed now, before the grid's tick subscribes at the end of its start-up delay, so that a
    // replayed move comes before the tick in its step as the player's input did when it was recorded.
    OnEveryFixedStep([this] {
        if (playing) PlaybackStep();
    });
    StartRoutine(Play());
}

void ReplayLoader::OnDestroy() {
    activeReplay.reset();
}

rt::Routine ReplayLoader::Play() {
    co_await rt::WaitSeconds{kStartWait};
    co_await rt::WaitFixedStep{};
    if (!activeReplay) {
        UnloadScenes();
        co_return;
    }
    playing = true;
}

void ReplayLoader::PlaybackStep() {
    if (t == -1) return;
    const rt::Vec2 v = activeReplay->GetDirection(t);
    if (v.x != 0 || v.y != 0) {
        if (player) player->MovePlayer(v, true);
        if (arrow) arrow->OnMove(v, v, 1);
    } else {
        if (arrow) arrow->OnMove({}, {}, 1);
        if (activeReplay->Done()) {
            t = -1;
            StartRoutine(Unload());
            return;
        }
    }
    t += GetRuntime().Time().FixedDeltaTime();
}

rt::Routine ReplayLoader::Unload() {
    co_await rt::WaitSeconds{kUnloadWait};
    UnloadScenes();
}

void ReplayLoader::UnloadScenes() {
    rt::SceneManager& scenes = GetRuntime().Scenes();
    if (const rt::Scene* own = Owner().GetScene()) scenes.UnloadSceneAsync(own->Name());
    scenes.UnloadSceneAsync(LevelLoader::kLoaderScene);
}

} // namespace brixelo
