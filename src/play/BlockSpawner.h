// Spawns level blocks without the level loader's pools: a table from block kind to the component that
// plays it, used by headless runs (the simulator, scenario tests). It also serves the grid's area fill
// while it exists. Every block is a child of the spawner's object, so the blocks go with it.
#pragma once

#include "runtime/Component.h"
#include "runtime/Math.h"
#include "storage/BlockType.h"
#include "storage/Level.h"

#include <functional>
#include <map>
#include <optional>

namespace brixelo {

class Block;

class BlockSpawner : public rt::Component {
public:
    // Adds the block's component to a fresh, still inactive object.
    using Factory = std::function<Block&(rt::GameObject& object)>;

    // Every kind the game's block classes play, with their default tuning.
    static std::map<BlockType, Factory> StandardFactories();

    void Register(BlockType type, Factory factory) { factories[type] = std::move(factory); }
    // The new block, registered in the grid; null (and a log line) for a kind without a factory.
    Block* SpawnBlock(rt::Vec3 position, BlockType type, int variant);
    // Spawns every entry of the level's record in file order, as the loader does, and answers the spawn
    // point ((0, 0) without a Player entry); none when the record's cell arrays cannot be walked.
    std::optional<rt::Vec2> SpawnLevel(const Level& level);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    std::map<BlockType, Factory> factories = StandardFactories();
};

} // namespace brixelo
