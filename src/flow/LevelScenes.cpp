#include "flow/LevelScenes.h"

#include "blocks/Player.h"
#include "engine/BlockManager.h"
#include "engine/LevelBoundry.h"
#include "flow/LevelHudServices.h"
#include "flow/LevelLoader.h"
#include "flow/TileAtlas.h"
#include "play/Core.h"
#include "play/GameHud.h"
#include "play/PlayerInput.h"
#include "play/ScoreIndicator.h"
#include "presentation/EffectManager.h"
#include "presentation/GameCamera.h"
#include "presentation/SoundManager.h"
#include "runtime/Camera.h"
#include "runtime/GameObject.h"
#include "runtime/Runtime.h"
#include "runtime/Scene.h"
#include "runtime/SpriteRenderer.h"
#include "storage/ScoreManager.h"

#include <array>

namespace brixelo {

namespace {

using Cell = TileAtlas::Cell;

Player& CreatePlayer(rt::Scene& scene, const std::shared_ptr<rt::Texture>& tileset) {
    rt::GameObject& object = scene.CreateObject("Player");
    // Built switched off, so that it takes no cell before the play rules place and enable it.
    object.SetActive(false);
    auto& player = object.AddComponent<Player>();
    if (tileset) {
        player.left = TileAtlas::CutSprite(tileset, Cell::PlayerLeft);
        player.right = TileAtlas::CutSprite(tileset, Cell::PlayerRight);
        player.forward = TileAtlas::CutSprite(tileset, Cell::PlayerForward);
        player.back = TileAtlas::CutSprite(tileset, Cell::PlayerBack);
    }
    rt::Runtime& runtime = scene.GetRuntime();
    player.hitWall = runtime.GetAudio().LoadClip("Player Hit Wall");
    player.dash = runtime.GetAudio().LoadClip("Player Dash");
    player.death = runtime.GetAudio().LoadClip("Player Death");
    player.SetEnabled(false);
    object.SetActive(true);
    return player;
}

// The four walls at the world's edges, tiled with the plain wall picture.
void CreateBoundary(rt::GameObject& grid, const std::shared_ptr<rt::Texture>& tileset) {
    auto& boundary = grid.AddComponent<LevelBoundry>();
    if (!tileset) return;
    const auto picture = TileAtlas::CutSprite(tileset, Cell::WallPlain0);
    std::array<rt::SpriteRenderer*, 4> walls{};
    for (auto& wall : walls) {
        wall = &grid.CreateChild("Boundary").AddComponent<rt::SpriteRenderer>(picture);
        wall->SetDrawMode(rt::DrawMode::Tiled);
    }
    boundary.SetWalls(walls[0], walls[1], walls[2], walls[3]);
}

GameCamera& CreateCamera(rt::Scene& scene) {
    rt::GameObject& object = scene.CreateObject("Game Camera");
    object.AddComponent<rt::Camera>();
    return object.AddComponent<GameCamera>();
}

// The objects both play scenes share; answers the play rules' view of them.
Core::Scene BuildPlay(rt::Scene& scene, const std::shared_ptr<rt::Texture>& tileset) {
    rt::GameObject& grid = scene.CreateObject("Block Manager");
    grid.AddComponent<BlockManager>();
    CreateBoundary(grid, tileset);
    scene.CreateObject("Sound Manager").AddComponent<SoundManager>();
    scene.CreateObject("Effect Manager").AddComponent<EffectManager>();
    scene.CreateObject("Score Manager").AddComponent<ScoreManager>();
    Core::Scene play;
    play.gameCamera = &CreateCamera(scene);
    play.player = &CreatePlayer(scene, tileset);
    play.gameCamera->target = rt::HandleOf(&play.player->Owner());
    return play;
}

void BuildCore(rt::Scene& scene, const std::shared_ptr<rt::Texture>& tileset) {
    Core::Scene play = BuildPlay(scene, tileset);
    auto& input = scene.CreateObject("Player Input").AddComponent<PlayerInput>();
    input.SetListeners({&play.player->Owner()});
    play.input = &input;
    play.hud = &scene.CreateObject("Game Hud").AddComponent<GameHud>(&LevelHudServices::Shared());
    play.scoreIndicator = &play.hud->Tally();
    scene.CreateObject("Core").AddComponent<Core>(play);
}

void BuildReplay(rt::Scene& scene, const std::shared_ptr<rt::Texture>& tileset) {
    scene.CreateObject("Core").AddComponent<Core>(BuildPlay(scene, tileset));
}

} // namespace

void LevelScenes::Register(rt::Runtime& runtime, std::shared_ptr<rt::Texture> tileset) {
    LevelHudServices::ConnectStyle();
    runtime.Scenes().Register(LevelLoader::kCoreScene,
                              [tileset](rt::Scene& scene) { BuildCore(scene, tileset); });
    runtime.Scenes().Register(LevelLoader::kReplayScene,
                              [tileset](rt::Scene& scene) { BuildReplay(scene, tileset); });
}

} // namespace brixelo
