// A grid world for the hazard and device tests: a stand-in player and play rules, still stand-ins for
// walls, sand, diamonds and exits, a recorder of effects, and a spawn hook that drops stand-in diamonds.
#pragma once

#include "blocks/PlayEvents.h"
#include "engine/Block.h"
#include "engine/BlockManager.h"
#include "engine/IDestroyable.h"
#include "engine/IKillable.h"
#include "presentation/EffectManager.h"
#include "runtime/GameObject.h"
#include "support/GridWorld.h"

#include <functional>
#include <vector>

namespace brixelo::test {

// Any block kind that only stands in its cell, destroyable or not.
class StillBlock : public Block, public IDestroyable {
public:
    BlockType type = BlockType::Wall;
    bool destroyable = false;
    int timesReached = 0;

    bool CompareType(BlockType t) const override { return t == type; }
    bool IsDestroyable() override {
        ++timesReached;
        return destroyable;
    }

protected:
    void OnLoad(int /*newVariant*/) override {}
};

// A living block that counts its deaths and, like the real player, survives explosions.
class StandInPlayer : public Block, public IKillable, public IDestroyable {
public:
    int kills = 0;

    bool CompareType(BlockType t) const override { return t == BlockType::Player; }
    void Kill() override { ++kills; }
    bool IsDestroyable() override { return false; }

protected:
    void OnLoad(int /*newVariant*/) override {}
};

// The play rules as far as the blocks see them: the player, its deaths and its warps.
class StandInRules : public PlayEvents::Rules {
public:
    Block* player = nullptr;
    std::vector<rt::Vec2> teleports;

    void CollectDiamond() override {}
    void GiveKey() override {}
    void RemoveKey() override {}
    bool HasKey() const override { return false; }
    void EnterExit() override {}
    void CallGameOver() override {}
    void SpawnedExit(Exit& /*exit*/) override {}
    void TeleportPlayer(rt::Vec2 target) override {
        teleports.push_back(target);
        if (player != nullptr) player->Warp(target);
    }
    Block* GetPlayer() const override { return player; }
    void RecordMovement(rt::Vec2 /*direction*/) override {}
    void MovedPlayer() override {}
    bool HasStarted() const override { return true; }
};

// Remembers where explosion and warp effects were shown.
class EffectLog : public EffectManager {
public:
    std::vector<rt::Vec2> explosions;
    std::vector<rt::Vec2> warps;

protected:
    void ShowExplosion(rt::Vec2 position) override { explosions.push_back(position); }
    void ShowWarpEffect(rt::Vec2 position) override { warps.push_back(position); }
};

class HazardWorld : public GridWorld {
public:
    HazardWorld() : effects(Runtime().CreateObject("Effects").AddComponent<EffectLog>()) {
        PlayEvents::Install(rules);
        BlockManager::SetSpawnHook([this](rt::Vec3 position, BlockType type, int variant) {
            if (type != BlockType::Pickup || variant != 0) return;
            Still(position.XY(), BlockType::Pickup);
            ++diamondsSpawned;
        });
    }
    ~HazardWorld() {
        BlockManager::SetSpawnHook(nullptr);
        PlayEvents::Uninstall(rules);
    }
    HazardWorld(const HazardWorld&) = delete;
    HazardWorld& operator=(const HazardWorld&) = delete;

    // Spawns a block whose template fields `setup` fills before the variant is applied.
    template <class T>
    T& Make(rt::Vec2 cell, int variant = 0, const std::function<void(T&)>& setup = {}) {
        rt::GameObject& object = Runtime().CreateObject("Block");
        object.SetActive(false);
        object.SetLocalPosition(cell);
        T& block = object.AddComponent<T>();
        if (setup) setup(block);
        block.Configure(variant);
        object.SetActive(true);
        return block;
    }

    StillBlock& Still(rt::Vec2 cell, BlockType type = BlockType::Wall, bool destroyable = false) {
        return Make<StillBlock>(cell, 0, [&](StillBlock& b) {
            b.type = type;
            b.destroyable = destroyable;
        });
    }
    StillBlock& Wall(rt::Vec2 cell) { return Still(cell); }
    StillBlock& Sand(rt::Vec2 cell) { return Still(cell, BlockType::Sand, true); }

    StandInPlayer& Player(rt::Vec2 cell) {
        StandInPlayer& player = Make<StandInPlayer>(cell);
        rules.player = &player;
        return player;
    }

    static Block* At(rt::Vec2 cell) {
        Block* found = nullptr;
        BlockManager::TryGet(cell, found);
        return found;
    }

    static bool Holds(rt::Vec2 cell, BlockType type) {
        const Block* found = At(cell);
        return found != nullptr && found->CompareType(type);
    }

    StandInRules rules;
    EffectLog& effects;
    int diamondsSpawned = 0;
};

} // namespace brixelo::test
