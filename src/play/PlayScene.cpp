/*
 * Creates the play scene's objects one by one and wires them together by pointer. The services,
 * camera, spawner and player come first, then the input that reports to the player, then the
 * optional display. Core is created last because it is handed the player, input, display and
 * camera when it is constructed. The returned struct holds plain pointers to components that live
 * on the runtime's objects.
 */
#include "play/PlayScene.h"

#include "blocks/Player.h"
#include "engine/BlockManager.h"
#include "play/BlockSpawner.h"
#include "play/Core.h"
#include "play/GameHud.h"
#include "play/PlayerInput.h"
#include "play/ScoreIndicator.h"
#include "presentation/EffectManager.h"
#include "presentation/GameCamera.h"
#include "presentation/SoundManager.h"
#include "runtime/GameObject.h"
#include "runtime/Runtime.h"
#include "storage/ScoreManager.h"

namespace brixelo {

namespace {
Player& CreatePlayer(rt::Runtime& runtime) {
    rt::GameObject& object = runtime.CreateObject("Player");
    // Built switched off, so that it takes no cell before the play rules place it.
    object.SetActive(false);
    // The component is disabled before its object goes active, so switching the object on does not
    // start the player.
    Player& player = object.AddComponent<Player>();
    player.SetEnabled(false);
    object.SetActive(true);
    return player;
}
} // namespace

PlayScene PlayScene::Build(rt::Runtime& runtime, bool withHud, IHudServices* hudServices) {
    PlayScene scene;
    scene.blockManager = &runtime.CreateObject("Block Manager").AddComponent<BlockManager>();
    runtime.CreateObject("Sound Manager").AddComponent<SoundManager>();
    runtime.CreateObject("Effect Manager").AddComponent<EffectManager>();
    runtime.CreateObject("Score Manager").AddComponent<ScoreManager>();
    scene.camera = &runtime.CreateObject("Main Camera").AddComponent<GameCamera>();
    scene.spawner = &runtime.CreateObject("Blocks").AddComponent<BlockSpawner>();
    scene.player = &CreatePlayer(runtime);
    scene.input = &runtime.CreateObject("Player Input").AddComponent<PlayerInput>();
    // Must happen before the input's OnStart, which resolves these objects to listeners once.
    scene.input->SetListeners({&scene.player->Owner()});
    if (withHud) scene.hud = &runtime.CreateObject("Game Hud").AddComponent<GameHud>(hudServices);

    Core::Scene objects;
    objects.player = scene.player;
    objects.input = scene.input;
    objects.hud = scene.hud;
    // The tally belongs to the display, so without one this keeps its default.
    if (scene.hud != nullptr) objects.scoreIndicator = &scene.hud->Tally();
    objects.gameCamera = scene.camera;
    scene.core = &runtime.CreateObject("Core").AddComponent<Core>(objects);
    return scene;
}

} // namespace brixelo
