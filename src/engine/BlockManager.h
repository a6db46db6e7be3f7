// The world of one level: the map from cell to block, the dirty cells, the tick that updates every
// block in or next to a changed cell, the area fill and explosion, and the world's bounds. One manager
// lives in each scene that shows a grid; every operation is static and acts on the current one.
#pragma once

#include "engine/BlockMap.h"
#include "engine/DirtyCells.h"
#include "runtime/AudioClip.h"
#include "runtime/Component.h"
#include "runtime/Math.h"
#include "runtime/SingleInstance.h"
#include "storage/BlockType.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace brixelo {

class Block;

class BlockManager : public rt::Component {
public:
    // Tick length in seconds, and the length of every block's move animation.
    static constexpr float TickRate = 0.1F;
    // Half-size of the world: cells -41 to 41 on each axis are inside.
    static constexpr int xBounds = 42;
    static constexpr int yBounds = 42;
    // The countdown after Pause: the first tick comes one period later than the rest.
    static constexpr float kPausedCountdown = 0.2F;
    // How long after start-up the tick first runs.
    static constexpr float kStartDelay = 0.5F;

    // Spawns a block of a kind and variant at a cell; the level loader installs it for FillArea.
    using SpawnHook = std::function<void(rt::Vec3 position, BlockType type, int variant)>;

    static BlockManager* Instance() { return instance.Get(); }

    // Keeps the existing block when the exact key is taken.
    static void Add(rt::Vec2 position, Block* block);
    static void Remove(rt::Vec2 position);
    // Looks up ToInt(position).
    static bool TryGet(rt::Vec2 position, Block*& block);
    static bool IsWithinBounds(rt::Vec2 position);
    // Marks the 3 x 3 cells around ToInt(position), column by column from the lower left.
    static void AddUpdateCheck(rt::Vec2 position);
    static int32_t ElapsedTicks();
    // False during the start-up delay, before the tick first runs (true without a manager). Input that
    // starts the level waits for it, so that the first tick comes as many steps after the first move
    // however quickly that move is made, and a replay of the play ticks as the play did.
    static bool IsTicking();
    static void Pause(bool state);
    static void ClearData();
    // The map itself; empty when no manager exists.
    static const BlockMap& GetAllBlocks();
    // Spawns `type` into every empty cell of the rectangle, top row first, each row left to right.
    static void FillArea(rt::Vec2 position, int xOffset, int yOffset, BlockType type, int variant);
    // Explodes every cell of the rectangle in the same order as FillArea.
    static void ExplodeArea(rt::Vec2 position, int xOffset, int yOffset, bool shakeCamera, bool playSound);

    static void SetSpawnHook(SpawnHook hook);

    void SetExplosionSound(const rt::AudioClip* clip) { explosionSound = clip; }
    bool IsPaused() const { return paused; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    struct Scheduled {
        float key;
        uint32_t order;
        Block* block;
    };

    void TickStep();
    void UpdateDirtyBlocks();
    void SortTickBlocks(bool wholeKeys, float lowest, float highest);
    void Explode(rt::Vec2 cell);

    // Widest key range sorted by counting; wider ones fall back to a comparison sort.
    static constexpr int kMaxBucketSpan = 4096;

    static inline rt::SingleInstance<BlockManager> instance{rt::InstanceRule::PerScene};
    static SpawnHook spawnHook;

    const rt::AudioClip* explosionSound = nullptr;
    BlockMap blocks;
    DirtyCells updateablePositions;
    bool paused = true;
    bool ticking = false;
    float tick = kPausedCountdown;
    int32_t elapsedTicks = 0;
    // Reused between ticks so that a tick does not allocate once the level has warmed up.
    std::vector<DirtyCells::Cell> tickCells;
    std::vector<Scheduled> tickBlocks;
    std::vector<Scheduled> sortedBlocks;
    std::vector<uint32_t> bucketStarts;
};

} // namespace brixelo
