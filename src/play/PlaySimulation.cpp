/*
 * Drives a complete play scene without a window by feeding stick values to the runtime and
 * advancing it one fixed time step per frame. Load builds the scene, spawns the level, sets Core's
 * level data and places the player; after that each Step runs one frame. HeldAt looks up the
 * scheduled direction, and TakeSnapshot reads the state from Core, the block manager and the
 * player. Much of that state is reached through static calls, so simulations should not overlap in
 * lifetime.
 */
#include "play/PlaySimulation.h"

#include "blocks/Player.h"
#include "engine/BlockManager.h"
#include "play/BlockSpawner.h"
#include "runtime/Input.h"
#include "runtime/Runtime.h"
#include "storage/FileHelper.h"

#include <algorithm>
#include <cmath>

namespace brixelo {

namespace {
constexpr const char* kCategory = "Simulation";
constexpr const char* kCollection = "Simulation";
// The highest type number TypeOf tries; a type numbered above it would be reported as None.
constexpr int32_t kLastType = static_cast<int32_t>(BlockType::BombBig);
} // namespace

PlaySimulation::PlaySimulation(rt::Runtime& playRuntime) : runtime(playRuntime) {
    FileHelper::SetPlatform(&runtime.Services());
}

PlaySimulation::~PlaySimulation() {
    FileHelper::SetPlatform(nullptr);
}

bool PlaySimulation::Load(const Level& level, const std::string& levelName,
                          std::vector<InputChange> changes) {
    inputs = std::move(changes);
    scene = PlayScene::Build(runtime);
    // One frame with a centred stick runs before any block is spawned.
    Frame({});
    const auto spawn = scene.spawner->SpawnLevel(level);
    // On failure the scene stays built, but the level data is not set and the player is not
    // placed.
    if (!spawn) return false;
    Core::SetRequiredDiamondCount(level.diamondCount);
    Core::SetScores(level.midScore, level.maxScore);
    Core::SetLevel(levelName, kCategory, kCollection, EDataPath::PersistentData);
    Core::SetLevelAuthor(level.author);
    // The input is sampled a frame before it is delivered, so the first step's direction goes in now,
    // in the frame the loader waits before placing the player.
    Frame(HeldAt(0));
    Core::WarpPlayer(*spawn, true);
    return true;
}

void PlaySimulation::Step() {
    // Looks one step ahead because of the frame between sampling and delivery: Load has already
    // fed step 0, so the first call feeds the direction for step 1.
    Frame(HeldAt(stepsRun + 1));
    ++stepsRun;
}

void PlaySimulation::Frame(rt::Vec2 stick) {
    rt::Input& input = runtime.GetInput();
    input.OnGamepadAxis(rt::GamepadAxis::LeftX, stick.x);
    input.OnGamepadAxis(rt::GamepadAxis::LeftY, stick.y);
    runtime.Frame(kStepSeconds);
}

// The last change at or before the step wins, and before the first change the stick is centred.
// With changes (0, right) and (5, zero), step 4 gives right and step 5 gives zero. Stopping at the
// first later entry relies on the ascending order.
rt::Vec2 PlaySimulation::HeldAt(int64_t step) const {
    rt::Vec2 held;
    for (const auto& [from, direction] : inputs) {
        if (from > step) break;
        held = direction;
    }
    return held;
}

PlaySimulation::Result PlaySimulation::GetResult() const {
    if (!Core::IsGameOver()) return Result::Playing;
    // A loss after a win is ignored, so a dead player means the attempt was lost.
    return scene.player->IsDead() ? Result::Lost : Result::Won;
}

// Asks the block about each type in turn, so one that answers to several is reported under the
// lowest number.
int32_t PlaySimulation::TypeOf(const Block& block) {
    for (int32_t type = 0; type <= kLastType; ++type)
        if (block.CompareType(static_cast<BlockType>(type))) return type;
    return static_cast<int32_t>(BlockType::None);
}

PlaySimulation::Snapshot PlaySimulation::TakeSnapshot() const {
    Snapshot snapshot;
    snapshot.step = stepsRun;
    snapshot.result = GetResult();
    snapshot.moves = Core::GetMovesMade();
    snapshot.diamonds = scene.core->TotalDiamondsCollected();
    snapshot.keys = scene.core->Keys();
    snapshot.elapsedTime = scene.core->ElapsedTime();
    snapshot.score = scene.core->LastScore();
    snapshot.ticks = BlockManager::ElapsedTicks();
    snapshot.player = scene.player->Pos();
    // Cell keys are floats; rounding to the nearest integer keeps 2.9999 in cell 3, where a cast
    // would give 2.
    for (const auto& [cell, block] : BlockManager::GetAllBlocks())
        snapshot.blocks.push_back({static_cast<int32_t>(std::lround(cell.x)),
                                   static_cast<int32_t>(std::lround(cell.y)), TypeOf(*block),
                                   block->GetVariant()});
    // Sorting makes snapshots comparable whatever order the grid is walked in.
    std::sort(snapshot.blocks.begin(), snapshot.blocks.end(),
              [](const BlockEntry& a, const BlockEntry& b) { return a.y != b.y ? a.y > b.y : a.x < b.x; });
    return snapshot;
}

} // namespace brixelo
