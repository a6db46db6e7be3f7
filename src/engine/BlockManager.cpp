/*
 * Keeps the cell map and runs the tick over marked cells. Static calls act on the claimed
 * instance; without one, those that need the grid do nothing or return a neutral answer. Blocks
 * mark the cells they change, and TickStep counts down in fixed steps until UpdateDirtyBlocks
 * gathers the blocks in marked cells, sorts them by ExecutionOrder and lets those that can tick
 * act. That list is complete before the first block acts, so marks made meanwhile do not extend
 * the round.
 */
#include "engine/BlockManager.h"

#include "engine/Block.h"
#include "engine/IDestroyable.h"
#include "engine/VectorExtentions.h"
#include "presentation/EffectManager.h"
#include "presentation/GameCamera.h"
#include "presentation/SoundManager.h"
#include "runtime/GameObject.h"
#include "runtime/Runtime.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace brixelo {

BlockManager::SpawnHook BlockManager::spawnHook;

namespace {
const BlockMap& EmptyMap() {
    static const BlockMap empty;
    return empty;
}
} // namespace

void BlockManager::Add(rt::Vec2 position, Block* block) {
    if (instance != nullptr) instance->blocks.Insert(position, block);
}

void BlockManager::Remove(rt::Vec2 position) {
    if (instance != nullptr) instance->blocks.Erase(position);
}

bool BlockManager::TryGet(rt::Vec2 position, Block*& block) {
    block = instance != nullptr ? instance->blocks.Find(VectorExtentions::ToInt(position)) : nullptr;
    return block != nullptr;
}

bool BlockManager::IsWithinBounds(rt::Vec2 position) {
    return std::abs(position.x) < static_cast<float>(xBounds) &&
           std::abs(position.y) < static_cast<float>(yBounds);
}

void BlockManager::AddUpdateCheck(rt::Vec2 position) {
    if (instance == nullptr) return;
    instance->updateablePositions.MarkAround(VectorExtentions::ToInt(position));
}

int32_t BlockManager::ElapsedTicks() {
    return instance != nullptr ? instance->elapsedTicks : 0;
}

bool BlockManager::IsTicking() {
    return instance == nullptr || instance->ticking;
}

// Either state restarts the countdown and zeroes the tick counter. A block's move wait begun at
// tick 57 then compares 58 with 0 + 2 and reports on its next step.
void BlockManager::Pause(bool state) {
    if (instance == nullptr) return;
    instance->paused = state;
    instance->tick = kPausedCountdown;
    instance->elapsedTicks = 0;
}

void BlockManager::ClearData() {
    if (instance == nullptr) return;
    instance->blocks.Clear();
    instance->updateablePositions.Clear();
}

const BlockMap& BlockManager::GetAllBlocks() {
    return instance != nullptr ? instance->blocks : EmptyMap();
}

// The offsets are half-sizes: 1 and 2 cover 3 by 5 cells around the position. Without a spawn hook
// nothing is placed.
void BlockManager::FillArea(rt::Vec2 position, int xOffset, int yOffset, BlockType type, int variant) {
    if (instance == nullptr) return;
    for (int i = -yOffset; i <= yOffset; ++i) {
        for (int j = -xOffset; j <= xOffset; ++j) {
            const rt::Vec2 offset(static_cast<float>(j), static_cast<float>(-i));
            const rt::Vec2 cell = VectorExtentions::ToInt(VectorExtentions::Truncate(position + offset));
            if (instance->blocks.Find(cell) != nullptr || !spawnHook) continue;
            spawnHook(rt::Vec3(cell.x, cell.y, 0), type, variant);
        }
    }
}

void BlockManager::ExplodeArea(rt::Vec2 position, int xOffset, int yOffset, bool shakeCamera,
                               bool playSound) {
    if (instance == nullptr) return;
    // Held across the scan: a bomb reached by this explosion runs its own before the scan goes on.
    BlockManager& manager = *instance;
    for (int i = -yOffset; i <= yOffset; ++i) {
        for (int j = -xOffset; j <= xOffset; ++j) {
            const rt::Vec2 offset(static_cast<float>(j), static_cast<float>(-i));
            manager.Explode(VectorExtentions::Truncate(position + offset));
        }
    }
    if (playSound) SoundManager::PlaySound(manager.explosionSound, {0.95F, 1.05F}, "FX");
    if (shakeCamera) GameCamera::ShakeHard();
}

void BlockManager::SetSpawnHook(SpawnHook hook) {
    spawnHook = std::move(hook);
}

void BlockManager::Explode(rt::Vec2 cell) {
    EffectManager::DisplayExplosion(cell);
    Block* block = nullptr;
    if (!TryGet(cell, block)) return;
    auto* destroyable = dynamic_cast<IDestroyable*>(block);
    if (destroyable == nullptr || !destroyable->IsDestroyable()) return;
    // A block destroyed during a tick may still be waiting in tickBlocks; clearing the flag makes
    // UpdateDirtyBlocks pass over it.
    block->SetTickable(false);
    block->Owner().SetActive(false);
    const rt::Vec2 pos = block->Pos();
    Remove(pos);
    AddUpdateCheck(pos);
}

void BlockManager::OnCreate() {
    instance.Claim(*this);
}

void BlockManager::OnStart() {
    AfterSeconds(kStartDelay, [this] {
        // This tells that the step callback is being installed; the grid may still be paused,
        // which TickStep checks itself.
        ticking = true;
        OnEveryFixedStep([this] { TickStep(); });
    });
}

void BlockManager::OnDestroy() {
    instance.Release(*this);
}

void BlockManager::TickStep() {
    if (paused) return;
    tick -= GetRuntime().Time().FixedDeltaTime();
    if (tick >= 0) return;
    if (!updateablePositions.Empty()) UpdateDirtyBlocks();
    // Ticks without dirty cells count too. The counter rises after the blocks have run, so a move
    // started at count 7 within a tick waits for 8 + 2 and reports on the third step instead of
    // the second.
    ++elapsedTicks;
    // Reset, not carried over: the tick period is a whole number of fixed steps.
    tick = TickRate;
}

void BlockManager::UpdateDirtyBlocks() {
    updateablePositions.TakeInto(tickCells);
    tickBlocks.clear();
    bool wholeKeys = true;
    float highest = -std::numeric_limits<float>::infinity();
    float lowest = std::numeric_limits<float>::infinity();
    uint32_t order = 0;
    for (auto it = tickCells.rbegin(); it != tickCells.rend(); ++it) {
        Block* block = it->index != CellKey::kNone ? blocks.AtIndex(it->index) : blocks.Find(it->position);
        if (block == nullptr) continue;
        const float key = block->ExecutionOrder();
        wholeKeys = wholeKeys && key == rt::Floor(key);
        highest = std::max(highest, key);
        lowest = std::min(lowest, key);
        tickBlocks.push_back({key, order++, block});
    }
    SortTickBlocks(wholeKeys, lowest, highest);
    for (const Scheduled& entry : tickBlocks)
        if (entry.block->CanTick()) entry.block->OnUpdateBlock();
}

void BlockManager::SortTickBlocks(bool wholeKeys, float lowest, float highest) {
    // Higher keys first; equal keys keep their collection order, as a stable sort would.
    const size_t count = tickBlocks.size();
    const float span = highest - lowest;
    // With no blocks the span is minus infinity, so this return has to come before the span is
    // used as a size.
    if (count < 2) return;
    // Ten blocks may span up to 40 whole keys before the comparison sort takes over, which keeps
    // the bucket array in proportion to the block count.
    if (!wholeKeys || span > static_cast<float>(kMaxBucketSpan) || span > static_cast<float>(4 * count)) {
        std::sort(tickBlocks.begin(), tickBlocks.end(), [](const Scheduled& a, const Scheduled& b) {
            return a.key != b.key ? a.key > b.key : a.order < b.order;
        });
        return;
    }
    // Keys are whole numbers in a narrow range (rows, and spiders 1000 below): count them into buckets.
    const auto bucketOf = [highest](float key) { return static_cast<size_t>(highest - key); };
    // One slot for each whole key from highest to lowest, plus one because counts are stored one
    // place up. Keys 5, 3, 5 give 0, 2, 0, 1.
    bucketStarts.assign(static_cast<size_t>(span) + 2, 0);
    for (const Scheduled& entry : tickBlocks)
        ++bucketStarts[bucketOf(entry.key) + 1];
    // The running sum turns counts into first positions: 0, 2, 0, 1 becomes 0, 2, 2, 3, so key 5
    // starts at 0 and key 3 at 2.
    for (size_t i = 1; i < bucketStarts.size(); ++i)
        bucketStarts[i] += bucketStarts[i - 1];
    sortedBlocks.resize(count);
    // Each placement advances its bucket's start, so the two blocks with key 5 land at 0 and 1 in
    // collection order.
    for (const Scheduled& entry : tickBlocks)
        sortedBlocks[bucketStarts[bucketOf(entry.key)]++] = entry;
    tickBlocks.swap(sortedBlocks);
}

} // namespace brixelo
