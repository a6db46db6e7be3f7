/*
 * Turns block kinds and level records into live block objects through a table of factories.
 * SpawnLevel walks the record and passes each playable entry to SpawnBlock, which looks up the
 * factory and builds a child object. The same SpawnBlock also serves BlockManager's spawn hook
 * between OnCreate and OnDestroy.
 */
#include "play/BlockSpawner.h"

#include "blocks/Bomb.h"
#include "blocks/Boulder.h"
#include "blocks/Cannon.h"
#include "blocks/Diamond.h"
#include "blocks/Exit.h"
#include "blocks/Lock.h"
#include "blocks/Sand.h"
#include "blocks/Spider.h"
#include "blocks/Teleporter.h"
#include "blocks/Wall.h"
#include "engine/BlockManager.h"
#include "runtime/GameObject.h"
#include "runtime/Log.h"

#include <string>

namespace brixelo {

namespace {
// Wraps adding a component of type T as a factory, so that the table can hold every block class
// under one signature.
template <class T>
BlockSpawner::Factory Make() {
    return [](rt::GameObject& object) -> Block& { return object.AddComponent<T>(); };
}
} // namespace

std::map<BlockType, BlockSpawner::Factory> BlockSpawner::StandardFactories() {
    return {
        {BlockType::Wall, Make<Wall>()},       {BlockType::Sand, Make<Sand>()},
        {BlockType::Boulder, Make<Boulder>()}, {BlockType::Pickup, Make<Diamond>()},
        {BlockType::Exit, Make<Exit>()},       {BlockType::Lock, Make<Lock>()},
        {BlockType::Spider, Make<Spider>()},   {BlockType::Bomb, Make<Bomb>()},
        {BlockType::Cannon, Make<Cannon>()},   {BlockType::Teleporter, Make<Teleporter>()},
    };
}

Block* BlockSpawner::SpawnBlock(rt::Vec3 position, BlockType type, int variant) {
    const auto factory = factories.find(type);
    if (factory == factories.end()) {
        rt::Log::Error("No block for type " + std::to_string(static_cast<int>(type)));
        return nullptr;
    }
    // The order matters: factories expect an inactive object, the position is set before the
    // component joins, and Configure runs on a block whose object is already active.
    rt::GameObject& object = Owner().CreateChild("Block");
    object.SetActive(false);
    object.SetLocalPosition(position);
    Block& block = factory->second(object);
    object.SetActive(true);
    block.Configure(variant);
    return &block;
}

// A Player entry creates no block; it only sets the answer, and the last one counts if there are
// several. Placing the player is left to the caller.
std::optional<rt::Vec2> BlockSpawner::SpawnLevel(const Level& level) {
    const auto& record = level.D();
    if (!record || !record->HasValidCells()) return std::nullopt;
    rt::Vec2 spawn;
    for (size_t i = 0; i < record->type->size(); ++i) {
        const auto type = static_cast<BlockType>((*record->type)[i]);
        // Records may lack the variant array; their blocks all get variant 0.
        const int variant = record->variant ? (*record->variant)[i] : 0;
        const rt::Vec2 cell(static_cast<float>((*record->x)[i]), static_cast<float>((*record->y)[i]));
        if (type == BlockType::None) continue;
        if (type == BlockType::Player) {
            spawn = cell;
            continue;
        }
        SpawnBlock(rt::Vec3(cell.x, cell.y, 0), type, variant);
    }
    return spawn;
}

void BlockSpawner::OnCreate() {
    // The hook captures this object, so OnDestroy must clear it before the object is gone.
    BlockManager::SetSpawnHook(
        [this](rt::Vec3 position, BlockType type, int variant) { SpawnBlock(position, type, variant); });
}

void BlockSpawner::OnDestroy() {
    BlockManager::SetSpawnHook({});
}

} // namespace brixelo
