// Turns a load request into a running level: covers the screen, loads the loader's own scene and the
// play scene beside it, reads the level, spawns its blocks from pools of recycled blocks, hands the
// level's header to the play rules, places the player and uncovers the screen. Also answers what comes
// after a level and restarts or advances. The current request is static state that the play rules, the
// display, the replay recorder and the editor read while the level runs.
//
// Pools: every spawned block is a child of one "PoolContainer" object kept across scene loads, which
// owns them for the whole run. A block that leaves play is deactivated, never destroyed, and thereby
// returns to the pool of its kind; the next spawn of that kind takes the most recently returned one.
#pragma once

#include "flow/FlowPorts.h"
#include "flow/LoadRequest.h"
#include "runtime/Component.h"
#include "runtime/Handle.h"
#include "runtime/Math.h"
#include "runtime/SceneManager.h"
#include "runtime/SingleInstance.h"
#include "storage/BlockType.h"
#include "storage/EDataPath.h"
#include "storage/Level.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace brixelo {

namespace rt {
class GameObject;
class Runtime;
} // namespace rt

class Block;

class LevelLoader : public rt::Component {
public:
    enum class NextLevelState : int32_t { IsEditor = 0, NextLevel = 1, GameDone = 2 };

    static constexpr const char* kLoaderScene = "Level Loader";
    static constexpr const char* kCoreScene = "Core";
    static constexpr const char* kReplayScene = "Core Replay";
    static constexpr float kHideSeconds = 0.25F;
    static constexpr float kDisplaySeconds = 0.35F;
    static constexpr int kCoreFaderOrder = 100;
    static constexpr int kReplayFaderOrder = 1;

    // Makes the loader work in `runtime`: registers the "Level Loader" scene, creates the routine host
    // kept across loads, serves the grid's area fill and resets the static state. Call once per runtime.
    static void Install(rt::Runtime& runtime, FlowPorts ports);

    static LevelLoader* Instance() { return instance.Get(); }
    // The request being loaded or played (the last one after it ends); "Core" in a single load before
    // the first. Going on to the next level changes its level, returning to the editor clears it.
    static const LoadRequest& Current() { return current; }
    // The author written in the current level's file, once the file is read.
    static const std::string& LevelAuthor() { return levelAuthor; }
    static bool IsLoading() { return isLoading; }
    // Null until the first level is set up.
    static rt::GameObject* PoolContainer() { return poolContainer.Get(); }
    // The pooled blocks of one kind, the next to be reused last.
    static std::vector<Block*> InactiveObjects(BlockType type);

    // True when the load started now; a request during a load is queued, a menu replay dropped.
    static bool Load(const LoadRequest& request);
    static void Restart();
    static void LoadNext();
    static NextLevelState GetNextLevelState();
    static void ReturnToEditor();
    // Leaves the level for the menu's level list.
    static void OpenLevelList();
    // Opens the main menu at its start panel (the editor's way out).
    static void OpenMainMenu();
    static void SpawnBlockGlobal(rt::Vec3 position, float rotation, BlockType type, int variant);
    // Deactivates every active direct child of `parent`.
    static void ClearActiveBlocks(rt::GameObject* parent);

    void SpawnBlock(rt::Vec3 position, float rotation, BlockType type, int variant);
    // Spawns every entry of a record with walkable cell arrays, in file order; answers the spawn point.
    rt::Vec2 SpawnLevel(const Level::Data& record);
    // Appends the block to the pool of its kind, creating the pool on first use.
    static void AddToInActiveList(BlockType type, Block& block);
    // The application's quit notice: the pools are then left as they are.
    void OnApplicationQuit() { isQuitting = true; }

    // The text of the window shown when a level cannot be read.
    static std::string FailureText(const std::string& level, ObtainFileResult result);
    // Why the latest load could not read its level; none while it runs and once it has read it.
    static std::optional<ObtainFileResult> LastFailure() { return failure; }

protected:
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static void StartSceneRoutine();
    static rt::Routine SceneRoutine();
    static rt::Routine LoadWhenIdle(LoadRequest request);
    static void ShowFailure(ObtainFileResult result);
    static rt::GameObject& EnsurePoolContainer(rt::Runtime& runtime);
    rt::Routine LevelSetup();
    // The current request's level, read from its file; null with the reason in `result`.
    static const Level* ReadCurrentLevel(ObtainFileResult& result);
    bool SpawnFromPool(rt::Vec3 position, float rotation, BlockType type, int variant);
    void SpawnFromTemplate(rt::Vec3 position, float rotation, BlockType type, int variant);

    static inline rt::SingleInstance<LevelLoader> instance{rt::InstanceRule::PerScene};
    static inline LoadRequest current;
    static inline std::string levelAuthor;
    static inline bool isLoading = false;
    static inline rt::Handle<rt::GameObject> poolContainer;
    // New blocks are built under this inactive child of the pool container, so that they are placed
    // before they register in the grid.
    static inline rt::Handle<rt::GameObject> staging;
    static inline std::map<BlockType, std::vector<rt::Handle<Block>>> inactiveObjects;
    static inline rt::Runtime* runtime = nullptr;
    static inline rt::Handle<rt::Component> host;
    static inline FlowPorts ports;
    static inline std::optional<ObtainFileResult> failure;
    // The level file read last and the level decoded from it.
    struct ReadLevel {
        std::vector<uint8_t> bytes;
        Level level;
    };
    static inline std::optional<ReadLevel> lastRead;

    bool isQuitting = false;
};

} // namespace brixelo
