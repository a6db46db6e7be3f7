// The game's own play scene in a headless runtime: the storage facade on the driver's platform, the
// game's services started, "Core" (or "Core
// Replay") loaded, and blocks spawned from the game's catalogue under one object of the scene, which
// also serves the grid's area fill.
#pragma once

#include "engine/Block.h"
#include "engine/BlockManager.h"
#include "flow/BlockResources.h"
#include "flow/FlowServices.h"
#include "flow/LevelLoader.h"
#include "flow/LevelScenes.h"
#include "platform/headless/HeadlessDriver.h"
#include "runtime/GameObject.h"
#include "storage/FileHelper.h"

#include <functional>
#include <gtest/gtest.h>

namespace brixelo::test {

class CoreSceneHost {
public:
    using Extend = std::function<void(LevelSceneParts&)>;

    // `extend` runs on the scene's parts as it is built and may add to them (may be empty).
    CoreSceneHost(platform::HeadlessDriver& driver, LevelScenes::Kind kind, const Extend& extend = {})
        : runtime(driver.Runtime()) {
        FileHelper::SetPlatform(&driver.Services());
        FlowServices::Start(runtime, {});
        const rt::Subscription capture =
            LevelScenes::Extend(kind, [this, &extend](const LevelSceneParts& built) {
                parts = built;
                if (extend) extend(parts);
            });
        const bool loaded = driver.LoadScene(kind == LevelScenes::Kind::Play ? LevelLoader::kCoreScene
                                                                             : LevelLoader::kReplayScene);
        EXPECT_TRUE(loaded);
        blocks = &runtime.CreateObject("Blocks");
        staging = &blocks->CreateChild("Staging");
        staging->SetActive(false);
        BlockManager::SetSpawnHook(
            [this](rt::Vec3 position, BlockType type, int variant) { Spawn(position, type, variant); });
    }
    ~CoreSceneHost() {
        BlockManager::SetSpawnHook({});
        FileHelper::SetPlatform(nullptr);
    }
    CoreSceneHost(const CoreSceneHost&) = delete;
    CoreSceneHost& operator=(const CoreSceneHost&) = delete;

    // A block of the kind from the catalogue, placed and registered in the grid.
    Block* Spawn(rt::Vec3 position, BlockType type, int variant) {
        Block* block = BlockResources::Instantiate(runtime, type, staging);
        if (block == nullptr) return nullptr;
        block->Owner().SetLocalPosition(position);
        block->Owner().SetParent(blocks, false);
        block->Configure(variant);
        return block;
    }

    rt::Runtime& runtime;
    LevelSceneParts parts;
    rt::GameObject* blocks = nullptr;

private:
    // Inactive, so that a new block is placed before it registers in the grid.
    rt::GameObject* staging = nullptr;
};

} // namespace brixelo::test
