// The scenes a level is shown in, built in one place and extended from above: "Core", the normal play
// with the player's input and the in-game display; "Core Replay", the same play without input and
// display, in which the main menu shows a recorded play; and a grid without play (the level edge,
// camera, sounds and effects, no player or rules) for a scene of a higher layer such as the editor.
//
// A higher layer extends a kind with `Extend` (a replay recorder joins every "Core", a replay player
// every "Core Replay") and builds a kind into a scene of its own with `Build`. Extensions run at the
// end of every build of their kind, after the scene's own objects, in the order they were added.
#pragma once

#include "runtime/Component.h"
#include "runtime/SingleInstance.h"
#include "runtime/Subscription.h"
#include "runtime/Texture.h"

#include <array>
#include <functional>
#include <memory>

namespace brixelo {

namespace rt {
class Scene;
}

class ArtLibrary;
class BlockManager;
class Core;
class GameCamera;
class GameHud;
class Player;
class PlayerInput;

// What a built scene holds, for its extensions; null where the kind has none.
struct LevelSceneParts {
    rt::Scene* scene = nullptr;
    BlockManager* grid = nullptr;
    GameCamera* camera = nullptr;
    Player* player = nullptr;
    PlayerInput* input = nullptr;
    GameHud* hud = nullptr;
    Core* core = nullptr;
};

class LevelScenes : public rt::Component {
public:
    enum class Kind { Play, Replay, Grid };
    using Extension = std::function<void(const LevelSceneParts&)>;

    // The player's pictures are cut from `tileset` (may be null); the level edge, effects and vignette
    // come from `art` (may be null: plain walls, no effects or vignette), which outlives this.
    LevelScenes(std::shared_ptr<rt::Texture> tileset, const ArtLibrary* art);

    // Builds a scene of `kind` into `scene` and runs the kind's extensions. Without the service (no
    // game services started) the scene is built without art or extensions.
    static LevelSceneParts Build(Kind kind, rt::Scene& scene);
    // `extension` joins every later build of `kind` until the subscription ends; none without the
    // service.
    [[nodiscard]] static rt::Subscription Extend(Kind kind, Extension extension);

protected:
    // Registers "Core" and "Core Replay" with the runtime's scenes.
    void OnCreate() override;
    void OnDestroy() override;

private:
    std::shared_ptr<rt::Texture> tileset;
    const ArtLibrary* art;
    std::array<rt::CallbackList<const LevelSceneParts&>, 3> extensions;

    static inline rt::SingleInstance<LevelScenes> instance{rt::InstanceRule::WholeRun};
};

} // namespace brixelo
