// The objects of the play scene, built in code: the grid, sound, effects and camera services, the
// score records, the player block (switched off until it is placed), the player input listening to
// it, the display and the play rules. Headless runs build it into the active scene.
#pragma once

namespace brixelo {

namespace rt {
class Runtime;
}

class BlockManager;
class BlockSpawner;
class Core;
class GameCamera;
class GameHud;
class IHudServices;
class Player;
class PlayerInput;

struct PlayScene {
    BlockManager* blockManager = nullptr;
    BlockSpawner* spawner = nullptr;
    GameCamera* camera = nullptr;
    Player* player = nullptr;
    PlayerInput* input = nullptr;
    GameHud* hud = nullptr;
    Core* core = nullptr;

    // Without the display (`withHud` false) the play keeps no clock and stores no score, as in the
    // menu's background replays. `hudServices` serves the display's navigation buttons (may be null).
    static PlayScene Build(rt::Runtime& runtime, bool withHud = true, IHudServices* hudServices = nullptr);
};

} // namespace brixelo
