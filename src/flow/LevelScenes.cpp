#include "flow/LevelScenes.h"

#include "blocks/Player.h"
#include "engine/BlockManager.h"
#include "engine/LevelBoundry.h"
#include "flow/ArtLibrary.h"
#include "flow/LevelHudServices.h"
#include "flow/LevelLoader.h"
#include "flow/TileAtlas.h"
#include "play/Core.h"
#include "play/GameHud.h"
#include "play/PlayerInput.h"
#include "play/ScoreIndicator.h"
#include "presentation/EffectManager.h"
#include "presentation/GameCamera.h"
#include "presentation/PixelPerfectUpdater.h"
#include "presentation/PlayMusic.h"
#include "presentation/ScaleToScreen.h"
#include "presentation/ScreenManager.h"
#include "presentation/SoundManager.h"
#include "presentation/Vignette.h"
#include "runtime/Camera.h"
#include "runtime/GameObject.h"
#include "runtime/Graphics.h"
#include "runtime/PixelPerfectCamera.h"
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
    // Facing the player until the first step turns it.
    player.SpriteRenderer().SetSprite(player.forward);
    return player;
}

// The play view's pixel-perfect reference resolution in landscape (portrait swaps it): 20 × 11.25 cells
// of the atlas, each cell shown at a whole multiple of its texels.
constexpr rt::Vec2Int kReferenceResolution{640, 360};
constexpr const char* kMusicTrack = "Music/Cave Groove";

// The four walls at the world's edges: the tile set's sliced level-edge picture, or else the plain wall
// cell tiled.
void CreateBoundary(rt::GameObject& grid, const std::shared_ptr<rt::Texture>& tileset,
                    const ArtLibrary* art) {
    auto& boundary = grid.AddComponent<LevelBoundry>();
    std::shared_ptr<const rt::Sprite> picture = art != nullptr ? art->Boundary() : nullptr;
    const bool sliced = picture != nullptr;
    if (!sliced && tileset) picture = TileAtlas::CutSprite(tileset, Cell::WallPlain0);
    if (!picture) return;
    std::array<rt::SpriteRenderer*, 4> walls{};
    for (auto& wall : walls) {
        wall = &grid.CreateChild("Boundary").AddComponent<rt::SpriteRenderer>(picture);
        wall->SetDrawMode(sliced ? rt::DrawMode::Sliced : rt::DrawMode::Tiled);
    }
    boundary.SetWalls(walls[0], walls[1], walls[2], walls[3]);
}

// Pixel-perfect, with the reference resolution turned to the screen as the scene is built; the updater
// turns it again whenever the screen turns.
GameCamera& CreateCamera(rt::Scene& scene) {
    rt::GameObject& object = scene.CreateObject("Game Camera");
    object.AddComponent<rt::Camera>();
    auto& pixelPerfect = object.AddComponent<rt::PixelPerfectCamera>();
    pixelPerfect.SetAssetsPixelsPerUnit(TileAtlas::kPixelsPerUnit);
    const rt::Vec2Int screen = scene.GetRuntime().GetGraphics().ScreenSize();
    const bool portrait = screen.y > screen.x;
    pixelPerfect.SetReferenceResolution(portrait ? rt::Vec2Int{kReferenceResolution.y, kReferenceResolution.x}
                                                 : kReferenceResolution);
    object.AddComponent<PixelPerfectUpdater>();
    return object.AddComponent<GameCamera>();
}

EffectManager& CreateEffects(rt::Scene& scene, const ArtLibrary* art) {
    auto& effects = scene.CreateObject("Effect Manager").AddComponent<EffectManager>();
    if (art == nullptr) return effects;
    effects.explosionSprites = art->EffectFrames("Explosion");
    effects.blinkSprites = art->EffectFrames("Blink");
    effects.sandSprites = art->EffectFrames("Sand");
    effects.warpSprites = art->EffectFrames("Warp");
    return effects;
}

// The darkened edges ride on the camera and are stretched over its view.
void CreateVignette(GameCamera& camera, const ArtLibrary* art) {
    const auto picture = art != nullptr ? art->UiSprite("Vignette") : nullptr;
    if (!picture) return;
    // The stretch measures 0.99 of the view's width; a little more than a fifth of a unit per view unit
    // keeps the darkest edge on screen.
    constexpr float kUnitsAtScaleOne = 1.05F / ScaleToScreen::kScreenFraction;
    const rt::RectInt rect = picture->PixelRect();
    auto stretched =
        std::make_shared<const rt::Sprite>(picture->Name(), picture->GetTexture(), rect, picture->Pivot(),
                                           static_cast<float>(rect.width) / kUnitsAtScaleOne);
    rt::GameObject& object = camera.Owner().CreateChild("Vignette");
    object.AddComponent<rt::SpriteRenderer>(std::move(stretched));
    auto& scaler = object.AddComponent<ScaleToScreen>();
    scaler.horizontal = true;
    scaler.vertical = true;
    object.AddComponent<Vignette>();
}

// The grid with its edge, the sounds, the effects and the camera: what every level scene shows.
LevelSceneParts BuildGrid(rt::Scene& scene, const std::shared_ptr<rt::Texture>& tileset,
                          const ArtLibrary* art) {
    LevelSceneParts parts;
    parts.scene = &scene;
    rt::GameObject& grid = scene.CreateObject("Block Manager");
    parts.grid = &grid.AddComponent<BlockManager>();
    CreateBoundary(grid, tileset, art);
    scene.CreateObject("Sound Manager").AddComponent<SoundManager>();
    CreateEffects(scene, art);
    parts.camera = &CreateCamera(scene);
    return parts;
}

// The objects both play scenes share: the grid, the score records, the camera following the player.
LevelSceneParts BuildPlay(rt::Scene& scene, const std::shared_ptr<rt::Texture>& tileset,
                          const ArtLibrary* art) {
    LevelSceneParts parts = BuildGrid(scene, tileset, art);
    scene.CreateObject("Score Manager").AddComponent<ScoreManager>();
    parts.player = &CreatePlayer(scene, tileset);
    // The picture sits in the middle of the player's cell; the object at its corner.
    parts.camera->target = rt::HandleOf(&parts.player->Picture());
    return parts;
}

Core::Scene RulesView(const LevelSceneParts& parts) {
    Core::Scene play;
    play.gameCamera = parts.camera;
    play.player = parts.player;
    play.input = parts.input;
    play.hud = parts.hud;
    if (parts.hud != nullptr) play.scoreIndicator = &parts.hud->Tally();
    return play;
}

LevelSceneParts BuildCore(rt::Scene& scene, const std::shared_ptr<rt::Texture>& tileset,
                          const ArtLibrary* art) {
    scene.CreateObject("Screen Manager").AddComponent<ScreenManager>();
    LevelSceneParts parts = BuildPlay(scene, tileset, art);
    CreateVignette(*parts.camera, art);
    auto& music = scene.CreateObject("Music").AddComponent<PlayMusic>();
    if (const rt::AudioClip* track = scene.GetRuntime().GetAudio().LoadClip(kMusicTrack))
        music.track = {track};
    parts.input = &scene.CreateObject("Player Input").AddComponent<PlayerInput>();
    parts.input->SetListeners({&parts.player->Owner()});
    parts.hud = &scene.CreateObject("Game Hud").AddComponent<GameHud>(&LevelHudServices::Shared());
    parts.core = &scene.CreateObject("Core").AddComponent<Core>(RulesView(parts));
    return parts;
}

LevelSceneParts BuildReplay(rt::Scene& scene, const std::shared_ptr<rt::Texture>& tileset,
                            const ArtLibrary* art) {
    LevelSceneParts parts = BuildPlay(scene, tileset, art);
    parts.core = &scene.CreateObject("Core").AddComponent<Core>(RulesView(parts));
    return parts;
}

LevelSceneParts BuildKind(LevelScenes::Kind kind, rt::Scene& scene,
                          const std::shared_ptr<rt::Texture>& tileset, const ArtLibrary* art) {
    switch (kind) {
    case LevelScenes::Kind::Play:
        return BuildCore(scene, tileset, art);
    case LevelScenes::Kind::Replay:
        return BuildReplay(scene, tileset, art);
    case LevelScenes::Kind::Grid:
        break;
    }
    return BuildGrid(scene, tileset, art);
}

} // namespace

LevelScenes::LevelScenes(std::shared_ptr<rt::Texture> tilesetTexture, const ArtLibrary* artLibrary)
    : tileset(std::move(tilesetTexture)), art(artLibrary) {
}

LevelSceneParts LevelScenes::Build(Kind kind, rt::Scene& scene) {
    LevelScenes* scenes = instance.Get();
    if (scenes == nullptr) return BuildKind(kind, scene, nullptr, nullptr);
    const LevelSceneParts parts = BuildKind(kind, scene, scenes->tileset, scenes->art);
    scenes->extensions[static_cast<size_t>(kind)].Notify(parts);
    return parts;
}

rt::Subscription LevelScenes::Extend(Kind kind, Extension extension) {
    LevelScenes* scenes = instance.Get();
    if (scenes == nullptr) return {};
    return scenes->extensions[static_cast<size_t>(kind)].Add(std::move(extension));
}

void LevelScenes::OnCreate() {
    instance.Claim(*this);
    LevelHudServices::ConnectStyle();
    rt::SceneManager& scenes = GetRuntime().Scenes();
    scenes.Register(LevelLoader::kCoreScene, [](rt::Scene& scene) { Build(Kind::Play, scene); });
    scenes.Register(LevelLoader::kReplayScene, [](rt::Scene& scene) { Build(Kind::Replay, scene); });
}

void LevelScenes::OnDestroy() {
    instance.Release(*this);
}

} // namespace brixelo
