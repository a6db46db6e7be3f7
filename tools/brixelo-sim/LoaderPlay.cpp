#include "LoaderPlay.h"

#include "blocks/Player.h"
#include "engine/BlockManager.h"
#include "flow/FlowServices.h"
#include "flow/LevelLoader.h"
#include "play/Core.h"
#include "runtime/Log.h"
#include "storage/FileHelper.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string_view>

namespace brixelo::sim {

namespace {
// The fades and scene loads take well under a second; anything longer means the level never came.
constexpr int kLoadFrameLimit = 300;
constexpr std::string_view kFailurePrefix = "Failed to load level";

bool PlayerPlaced() {
    const Player* player = Core::GetPlayer();
    return player != nullptr && player->Enabled();
}
} // namespace

LoaderPlay::LoaderPlay(const std::string& storageRoot) : driver(storageRoot) {
    FileHelper::SetPlatform(&driver.Services());
    FlowServices::Start(driver.Runtime(), {});
    driver.Step(1, PlaySimulation::kStepSeconds);
}

LoaderPlay::~LoaderPlay() {
    FileHelper::SetPlatform(nullptr);
}

bool LoaderPlay::Load(const LoadRequest& request, std::vector<InputChange> changes, std::string& error) {
    inputs = std::move(changes);
    // Without the confirmation window the loader writes its failure text to the log.
    rt::Log::SinkScope sink([&error](rt::LogLevel, std::string_view text) {
        if (text.starts_with(kFailurePrefix))
            error = text;
        else
            std::cerr << text << "\n";
    });
    if (!LevelLoader::Load(request)) {
        error = "the level loader did not start";
        return false;
    }
    // A player not yet placed takes no input, so the first direction can be held from the start.
    driver.MoveStick(HeldAt(0));
    for (int frame = 0; frame < kLoadFrameLimit && error.empty(); ++frame) {
        driver.Step(1, PlaySimulation::kStepSeconds);
        if (PlayerPlaced()) return true;
    }
    if (error.empty()) error = "the level was not placed";
    return false;
}

void LoaderPlay::Step() {
    driver.MoveStick(HeldAt(stepsRun + 1));
    driver.Step(1, PlaySimulation::kStepSeconds);
    ++stepsRun;
}

rt::Vec2 LoaderPlay::HeldAt(int64_t step) const {
    rt::Vec2 held;
    for (const auto& [from, direction] : inputs) {
        if (from > step) break;
        held = direction;
    }
    return held;
}

LoaderPlay::Result LoaderPlay::GetResult() const {
    if (!Core::IsGameOver()) return Result::Playing;
    // A loss after a win is ignored, so a dead player means the attempt was lost.
    return Core::GetPlayer()->IsDead() ? Result::Lost : Result::Won;
}

LoaderPlay::Snapshot LoaderPlay::TakeSnapshot() const {
    const Core& core = *Core::Instance();
    Snapshot snapshot;
    snapshot.step = stepsRun;
    snapshot.result = GetResult();
    snapshot.moves = Core::GetMovesMade();
    snapshot.diamonds = core.TotalDiamondsCollected();
    snapshot.keys = core.Keys();
    snapshot.elapsedTime = core.ElapsedTime();
    snapshot.score = core.LastScore();
    snapshot.ticks = BlockManager::ElapsedTicks();
    snapshot.player = Core::GetPlayer()->Pos();
    for (const auto& [cell, block] : BlockManager::GetAllBlocks())
        snapshot.blocks.push_back({static_cast<int32_t>(std::lround(cell.x)),
                                   static_cast<int32_t>(std::lround(cell.y)), PlaySimulation::TypeOf(*block),
                                   block->GetVariant()});
    std::sort(snapshot.blocks.begin(), snapshot.blocks.end(),
              [](const auto& a, const auto& b) { return a.y != b.y ? a.y > b.y : a.x < b.x; });
    return snapshot;
}

} // namespace brixelo::sim
