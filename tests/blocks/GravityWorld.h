// A grid world for the boulder, pickup, sand, wall, lock and exit tests: a living stand-in for the
// player, play rules that count what the blocks report, and helpers to build small levels.
#pragma once

#include "blocks/Boulder.h"
#include "blocks/Diamond.h"
#include "blocks/Exit.h"
#include "blocks/Lock.h"
#include "blocks/PlayEvents.h"
#include "blocks/Sand.h"
#include "blocks/Wall.h"
#include "engine/IKillable.h"
#include "presentation/GameCamera.h"
#include "presentation/SoundManager.h"
#include "runtime/Runtime.h"
#include "support/GridWorld.h"

#include <string>
#include <vector>

namespace brixelo::test {

// Stands where the player would and counts the blows it takes.
class LivingStandIn : public Block, public IKillable {
public:
    int kills = 0;

    bool CompareType(BlockType t) const override { return t == BlockType::Player; }
    void Kill() override { ++kills; }

protected:
    void OnLoad(int /*newVariant*/) override {}
};

// The play rules as the blocks see them, counting every report.
class CountingRules : public PlayEvents::Rules {
public:
    int diamonds = 0;
    int keys = 0;
    int keysUsed = 0;
    int exitsEntered = 0;
    Exit* exit = nullptr;

    CountingRules() { PlayEvents::Install(*this); }
    CountingRules(const CountingRules&) = delete;
    CountingRules& operator=(const CountingRules&) = delete;
    ~CountingRules() override { PlayEvents::Uninstall(*this); }

    void CollectDiamond() override { ++diamonds; }
    void GiveKey() override { ++keys; }
    void RemoveKey() override {
        --keys;
        ++keysUsed;
    }
    bool HasKey() const override { return keys > 0; }
    void EnterExit() override { ++exitsEntered; }
    void CallGameOver() override {}
    void SpawnedExit(Exit& spawned) override { exit = &spawned; }
    void TeleportPlayer(rt::Vec2 /*target*/) override {}
    Block* GetPlayer() const override { return nullptr; }
    void RecordMovement(rt::Vec2 /*direction*/) override {}
    void MovedPlayer() override {}
    bool HasStarted() const override { return true; }
};

class GravityWorld : public GridWorld {
public:
    GravityWorld() {
        PlayEvents::RNG().Seed(rt::PlayRandom::kDefaultSeed);
        camera = &Runtime().CreateObject("Camera").AddComponent<GameCamera>();
        Runtime().CreateObject("Sound").AddComponent<SoundManager>();
        voiceWatch = Runtime().GetAudio().OnVoiceStarted([this](const rt::AudioVoice& voice) {
            started.push_back({voice.clip, voice.group, voice.pitch});
        });
    }

    Wall& WallAt(rt::Vec2 cell, int variant = 0) { return Spawn<Wall>(cell, variant); }

    // A horizontal run of plain walls from x0 to x1.
    void Floor(float y, float x0, float x1) {
        for (float x = x0; x <= x1; ++x)
            WallAt({x, y});
    }

    Block* At(rt::Vec2 cell) {
        Block* found = nullptr;
        BlockManager::TryGet(cell, found);
        return found;
    }

    const rt::AudioClip& Clip(const std::string& name) {
        return Runtime().GetAudio().AddClip(rt::AudioClip::WithLength(name, 1));
    }

    struct Started {
        const rt::AudioClip* clip;
        const rt::AudioMixerGroup* group;
        float pitch;
    };

    // How often a clip started since the world was built.
    int Played(const rt::AudioClip& clip) const {
        int count = 0;
        for (const auto& s : started)
            count += s.clip == &clip ? 1 : 0;
        return count;
    }

    CountingRules rules;
    std::vector<Started> started;
    rt::Subscription voiceWatch;
    GameCamera* camera = nullptr;
};

} // namespace brixelo::test
