// The game's play scene for player, rules and scenario tests: levels drawn as rows of characters with
// the game's blocks, inputs through the stick, and small stand-in blocks for what a test needs to touch.
#pragma once

#include "CoreSceneHost.h"
#include "blocks/Player.h"
#include "engine/Block.h"
#include "engine/BlockManager.h"
#include "engine/IDestroyable.h"
#include "platform/headless/HeadlessDriver.h"
#include "play/Core.h"
#include "play/PlayerInput.h"
#include "runtime/GameObject.h"
#include "storage/FileHelper.h"
#include "storage/Level.h"
#include "support/TempDir.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace brixelo::test {

// A block that answers a touch as told, and may act first (leave the grid, warp the player).
class TouchProbe : public Block, public IDestroyable {
public:
    BlockType type = BlockType::Wall;
    bool accept = false;
    bool leaveOnTouch = false;
    bool destroyable = true;
    std::function<void()> onTouch;
    std::vector<rt::Vec2> touchedFrom;

    bool CompareType(BlockType t) const override { return t == type; }
    bool IsDestroyable() override { return destroyable; }
    bool OnInteract(rt::Vec2 from) override {
        touchedFrom.push_back(from);
        if (onTouch) onTouch();
        if (leaveOnTouch) Owner().SetActive(false);
        return accept;
    }

protected:
    void OnLoad(int /*newVariant*/) override {}
};

struct LevelHeader {
    int32_t diamondCount = 0;
    int32_t midScore = 0;
    int32_t maxScore = 0;
};

class PlayWorld {
public:
    static constexpr int kWarmUpFrames = 30;

    // Without the display it is the replay scene, given a stick input of its own: the play keeps no
    // clock and stores no score.
    explicit PlayWorld(bool withHud = true)
        : driver(dir.Path()), host(driver, withHud ? LevelScenes::Kind::Play : LevelScenes::Kind::Replay,
                                   [](LevelSceneParts& parts) { AddStickInput(parts); }),
          scene(host.parts) {
        Step();
    }
    PlayWorld(const PlayWorld&) = delete;
    PlayWorld& operator=(const PlayWorld&) = delete;

    rt::Runtime& Runtime() { return driver.Runtime(); }
    Player& player() const { return *scene.player; }
    Core& core() const { return *scene.core; }

    // Rows from the top; the bottom row is y = 0, the first column x = 0. Answers the spawn point.
    //   # wall   % destroyable wall   . sand   O boulder   M mossy boulder   * diamond   k key
    //   L lock   E exit   P player   S spider   B bomb   C cannon   T teleporter   t receiving teleporter
    rt::Vec2 Draw(const std::vector<std::string>& rows, LevelHeader header = {}) {
        rt::Vec2 spawn;
        for (size_t row = 0; row < rows.size(); ++row) {
            for (size_t column = 0; column < rows[row].size(); ++column) {
                const auto cell = Cells().find(rows[row][column]);
                if (cell == Cells().end()) continue;
                const rt::Vec2 at(static_cast<float>(column), static_cast<float>(rows.size() - 1 - row));
                if (cell->second.first == BlockType::Player)
                    spawn = at;
                else
                    host.Spawn(rt::Vec3(at.x, at.y, 0), cell->second.first, cell->second.second);
            }
        }
        Core::SetRequiredDiamondCount(header.diamondCount);
        Core::SetScores(header.midScore, header.maxScore);
        Core::SetLevel("Test Level", "Test", "Tests", EDataPath::PersistentData);
        return spawn;
    }

    // Waits until the grid's tick runs, then places the player as the loader does.
    void Place(rt::Vec2 spawn) {
        Step(kWarmUpFrames);
        Core::WarpPlayer(spawn, true);
    }

    void Play(const std::vector<std::string>& rows, LevelHeader header = {}) { Place(Draw(rows, header)); }

    template <class T>
    T& Spawn(rt::Vec2 cell, const std::function<void(T&)>& setup = {}) {
        rt::GameObject& object = host.blocks->CreateChild("Block");
        object.SetActive(false);
        object.SetLocalPosition(cell);
        T& block = object.AddComponent<T>();
        if (setup) setup(block);
        object.SetActive(true);
        block.Configure(0);
        return block;
    }

    TouchProbe& Probe(rt::Vec2 cell, BlockType type, bool accept) {
        return Spawn<TouchProbe>(cell, [&](TouchProbe& probe) {
            probe.type = type;
            probe.accept = accept;
        });
    }

    // One frame of one fixed step each.
    void Step(int frames = 1) { driver.Step(frames, 0.02); }

    // The stick: held from the next fixed step after the next frame on.
    void Hold(rt::Vec2 direction) { driver.MoveStick(direction); }
    void Release() { driver.MoveStick({0, 0}); }
    // One step's worth of input: sampled in one frame, delivered in the next fixed step.
    void Press(rt::Vec2 direction) {
        Hold(direction);
        Step();
        Release();
        Step();
    }
    // Presses, then waits out the player's recovery.
    void Walk(rt::Vec2 direction, int times = 1) {
        for (int i = 0; i < times; ++i) {
            Press(direction);
            Step(kRecoverySteps);
        }
    }

    // Steps until `count` more ticks have run; false if they never come.
    bool RunTicks(int count) {
        const int32_t goal = BlockManager::ElapsedTicks() + count;
        for (int i = 0; i < count * 12 + 12 && BlockManager::ElapsedTicks() < goal; ++i)
            Step();
        return BlockManager::ElapsedTicks() == goal;
    }

    static Block* At(rt::Vec2 cell) {
        Block* found = nullptr;
        BlockManager::TryGet(cell, found);
        return found;
    }

    static constexpr int kRecoverySteps = 12;

    TempDir dir;
    platform::HeadlessDriver driver;

private:
    // The replay scene has no input of its own; the tests steer with the stick all the same.
    static void AddStickInput(LevelSceneParts& parts) {
        if (parts.input != nullptr || parts.player == nullptr) return;
        parts.input = &parts.scene->CreateObject("Player Input").AddComponent<PlayerInput>();
        parts.input->SetListeners({&parts.player->Owner()});
    }

    CoreSceneHost host;

public:
    const LevelSceneParts& scene;

private:
    static const std::map<char, std::pair<BlockType, int>>& Cells() {
        static const std::map<char, std::pair<BlockType, int>> cells = {
            {'#', {BlockType::Wall, 0}},       {'%', {BlockType::Wall, 1}},
            {'.', {BlockType::Sand, 0}},       {'O', {BlockType::Boulder, 0}},
            {'M', {BlockType::Boulder, 1}},    {'*', {BlockType::Pickup, 0}},
            {'k', {BlockType::Pickup, 1}},     {'L', {BlockType::Lock, 0}},
            {'E', {BlockType::Exit, 0}},       {'P', {BlockType::Player, 0}},
            {'S', {BlockType::Spider, 0}},     {'B', {BlockType::Bomb, 0}},
            {'C', {BlockType::Cannon, 0}},     {'T', {BlockType::Teleporter, 0}},
            {'t', {BlockType::Teleporter, 1}},
        };
        return cells;
    }
};

} // namespace brixelo::test
