// A cannon: counts ticks, swells for the last five before a shot, and fires along one or both axes.
// A shot passes through empty cells and the listed kinds (destroying what explosions can destroy and
// killing what lives), stops at the first block of another kind, and pushes a supported boulder.
#pragma once

#include "engine/Block.h"
#include "runtime/AudioClip.h"
#include "runtime/Sprite.h"
#include "runtime/TweenHandle.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace brixelo {

class Cannon : public Block {
public:
    // Ticks between shots.
    int ticksBeforeShoot = 20;
    // A shot reaches cells 1 to maxRange - 1 away.
    int maxRange = 6;
    // Kinds a shot passes through and destroys.
    std::vector<BlockType> destroyableTypes;
    const rt::AudioClip* explosionSound = nullptr;
    std::shared_ptr<const rt::Sprite> cannonSplit;
    std::shared_ptr<const rt::Sprite> cannonHorizontal;
    std::shared_ptr<const rt::Sprite> cannonVertical;

    // What every configure starts the count from.
    static constexpr int kInitialTick = 20;
    // How many ticks before a shot the picture starts to swell.
    static constexpr int kSwellTicks = 5;

    bool ShootsHorizontal() const { return shootHorizonal; }
    bool ShootsVertical() const { return shootVertical; }
    int CurrentTick() const { return currentTick; }

    void OnUpdateBlock() override;
    bool CompareType(BlockType type) const override { return type == BlockType::Cannon; }

protected:
    void OnLoad(int newVariant) override;
    void OnDestroy() override;

private:
    void Shoot();
    void Explore(rt::Vec2 direction);
    // Whether the shot goes on past `block`; pushes it first when it is a boulder.
    bool PassesThrough(Block& block);
    void PlayShotSound();

    bool shootHorizonal = true;
    bool shootVertical = true;
    int currentTick = kInitialTick;
    rt::TweenHandle scaleTween;
    // Shots of every cannon in one rendered frame make one sound.
    static int64_t lastSoundFrame;
};

} // namespace brixelo
