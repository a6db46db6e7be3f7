/*
 * Runs one play of a level, from placing the player to winning or losing. Static calls reach the
 * current play through `instance` and do nothing, or answer zero, false or null, when there is
 * none. The first counted move sets the grid going, diamonds open the exit, and Win or Lose ends
 * the play once. Scoring, the clock and the stored result depend on a HUD having been given, so a
 * play without one keeps only its counts and state.
 */
#include "play/Core.h"

#include "blocks/Exit.h"
#include "blocks/Player.h"
#include "engine/BlockManager.h"
#include "play/GameHud.h"
#include "play/IPlayStatistics.h"
#include "play/IReplayRecorder.h"
#include "play/IScoreIndicator.h"
#include "presentation/GameCamera.h"
#include "presentation/SoundManager.h"
#include "runtime/GameObject.h"
#include "runtime/Log.h"
#include "runtime/Runtime.h"
#include "runtime/TextLabel.h"
#include "storage/ScoreManager.h"

#include <algorithm>
#include <cstdio>

namespace brixelo {

namespace {
constexpr int32_t kPointsPerDiamond = 10000;
constexpr int32_t kPointsPerMove = -100;
// Positive, unlike the points per move: ComputeScore negates the product itself.
constexpr float kPointsPerSecond = 100;
constexpr float kLevelNameSpeed = 0.5F;
constexpr float kLevelNameTime = 1.25F;
constexpr float kExitWait = 1;
} // namespace

Core::Core(Scene sceneObjects) : scene(sceneObjects) {
}

// For example, 12.5 seconds, 20 moves and 3 diamonds give -1250, -2100 and 30000, so a score of
// 26650. With a middle score of 20000 and a maximum of 30000 that earns 2 stars. Reaching a
// threshold exactly is enough for its stars.
Core::Score Core::ComputeScore(float elapsedTime, int32_t movesMade, int32_t diamondsCollected,
                               int32_t midScore, int32_t maxScore) {
    Score result;
    result.timeScore = -static_cast<int32_t>(elapsedTime * kPointsPerSecond);
    // The step onto the exit is counted only after the score, so it is charged here.
    result.moveScore = kPointsPerMove * (movesMade + 1);
    result.diamondScore = kPointsPerDiamond * diamondsCollected;
    result.score = result.timeScore + result.moveScore + result.diamondScore;
    result.stars = 3;
    if (result.score < midScore)
        result.stars = 1;
    else if (result.score < maxScore)
        result.stars = 2;
    return result;
}

// For example, 75.678 seconds become 75678 ms and read 01:15:67: the last field drops the odd
// milliseconds instead of rounding them. Minutes start again at 00 after an hour.
std::string Core::FormatTime(float seconds) {
    // Rounded to the nearest millisecond, halves up, as a time span of that many seconds.
    const auto millis = static_cast<int64_t>(static_cast<double>(seconds) * 1000.0 + 0.5);
    const int minutes = static_cast<int>(millis / 60000 % 60);
    const int wholeSeconds = static_cast<int>(millis / 1000 % 60);
    const int hundredths = static_cast<int>(millis % 1000 / 10);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", minutes, wholeSeconds, hundredths);
    return text;
}

// Needs a play that already exists: without one the values are dropped, not kept for the next
// play. StoreWin files the score under these names.
void Core::SetLevel(const std::string& level, const std::string& category, const std::string& collection,
                    EDataPath dataPath) {
    if (instance == nullptr) return;
    instance->levelName = level;
    instance->levelCategory = category;
    instance->levelCollection = collection;
    instance->dataPath = dataPath;
}

void Core::SetLevelAuthor(const std::string& author) {
    if (instance != nullptr) instance->levelAuthor = author;
}

void Core::SetEditorRequest(bool editorRequest) {
    if (instance != nullptr) instance->editorRequest = editorRequest;
}

void Core::SetScores(int32_t mid, int32_t max) {
    if (instance == nullptr) return;
    instance->midScore = mid;
    instance->maxScore = max;
}

int32_t Core::GetMidScore() {
    return instance != nullptr ? instance->midScore : 0;
}

int32_t Core::GetMaxScore() {
    return instance != nullptr ? instance->maxScore : 0;
}

void Core::SetRequiredDiamondCount(int32_t total) {
    if (instance == nullptr) return;
    instance->totalDiamonds = total;
    if (instance->hudExists && instance->hud) instance->hud->DisplayRequiredDiamonds(total);
}

// Starting from the spawn cell keeps the extent valid for an empty grid, at 1 by 1. For example,
// spawn (0, 0) and a block at (3, -2) give left 0, bottom -3, width 4 and height 3.
rt::Rect Core::LevelExtent(rt::Vec2 spawn) {
    // A block at (x, y) covers the cell from (x, y - 1) to (x + 1, y).
    float left = spawn.x;
    float right = spawn.x + 1;
    float bottom = spawn.y - 1;
    float top = spawn.y;
    for (const auto& [cell, block] : BlockManager::GetAllBlocks()) {
        left = std::min(left, cell.x);
        right = std::max(right, cell.x + 1);
        bottom = std::min(bottom, cell.y - 1);
        top = std::max(top, cell.y);
    }
    return {left, bottom, right - left, top - bottom};
}

// For a load the level's blocks must already be in the grid, since LevelExtent reads them there.
// The exit and the required diamond count must be known too, or the check at the end cannot open
// the exit.
void Core::WarpPlayer(rt::Vec2 position, bool load) {
    if (instance == nullptr || !instance->player) return;
    if (GameCamera* camera = instance->scene.gameCamera) {
        if (load) camera->SetLevelExtent(LevelExtent(position));
        // On load the camera starts above where it will look and glides down.
        const float lift = load ? kCameraDropHeight : 0;
        // The offset leads from the cell's upper-left corner to its middle: a player at (2, 3) is
        // looked at in (2.5, 2.5).
        const rt::Vec2 aim = camera->Goal(position + rt::Vec2{0.5F, -0.5F});
        rt::GameObject& object = camera->Owner();
        object.SetPosition(rt::Vec3(aim.x, aim.y + lift, object.Position().z));
    }
    instance->player->Warp(position);
    instance->player->SetEnabled(true);
    // A level that needs no diamonds may never see one collected, and CountDiamond is the only
    // other place that opens the exit.
    if (instance->totalDiamonds == 0) instance->OpenExit();
}

// The recorder is not owned and must outlive its use here. Set it before the first move, which is
// when OnStart is sent. `record` governs only OnStart and Save; moves reach any recorder that is
// set.
void Core::SetRecorder(IReplayRecorder* recorder, bool record) {
    scene.recorder = recorder;
    scene.recordPlay = record;
}

// Keeps a handle to one exit only, so the last one spawned is the one that opens.
void Core::SpawnedExit(Exit& spawned) {
    if (instance != nullptr) instance->exit = rt::HandleOf(spawned);
}

void Core::TeleportPlayer(rt::Vec2 target) {
    if (instance != nullptr && instance->player) instance->player->Warp(target);
}

void Core::RecordMovement(rt::Vec2 direction) {
    if (instance != nullptr && instance->scene.recorder != nullptr)
        instance->scene.recorder->OnMove(direction);
}

void Core::MovedPlayer() {
    if (instance != nullptr) instance->CountMove();
}

void Core::CollectDiamond() {
    if (instance != nullptr) instance->CountDiamond();
}

void Core::GiveKey() {
    if (instance == nullptr) return;
    ++instance->keys;
    instance->UpdateKeyText();
}

// Expects HasKey to hold, as the count is lowered without a check.
void Core::RemoveKey() {
    if (instance == nullptr) return;
    --instance->keys;
    instance->UpdateKeyText();
}

bool Core::HasKey() {
    return instance != nullptr && instance->keys > 0;
}

void Core::EnterExit() {
    if (instance != nullptr) instance->Win();
}

void Core::CallGameOver() {
    if (instance != nullptr) instance->Lose();
}

int32_t Core::GetMovesMade() {
    return instance != nullptr ? instance->totalMovesMade : 0;
}

bool Core::HasStarted() {
    return GetMovesMade() != 0;
}

Player* Core::GetPlayer() {
    return instance != nullptr ? instance->player.Get() : nullptr;
}

bool Core::IsGameOver() {
    return instance != nullptr && instance->gameOver;
}

Block* Core::Rules::GetPlayer() const {
    return Core::GetPlayer();
}

void Core::OnCreate() {
    instance.Claim(*this);
    if (scene.player != nullptr) player = rt::HandleOf(*scene.player);
    if (scene.hud != nullptr) hud = rt::HandleOf(*scene.hud);
    // Remembers that a HUD was given even after it is destroyed, when the handle turns empty. The
    // flag decides whether the play is timed and scored; the handle decides whether there is still
    // something to write to.
    hudExists = scene.hud != nullptr;
    // Each play restarts the random sequence, so the same draws in the same order give the same
    // numbers.
    RNG().Seed(kSeed);
    PlayEvents::Install(rules);
}

void Core::OnStart() {
    if (!hudExists) return;
    AfterSeconds(kLevelNameDelay, [this] {
        if (hud) hud->DisplayLevelName(levelName, levelAuthor, kLevelNameSpeed, kLevelNameTime);
    });
}

void Core::OnDestroy() {
    timerTick.Cancel();
    PlayEvents::Uninstall(rules);
    instance.Release(*this);
    gameOver = false;
    totalMovesMade = 0;
    totalDiamondsCollected = 0;
    keys = 0;
    // Leaves the grid paused for the next play, whose first move releases it.
    BlockManager::Pause(true);
}

void Core::CountMove() {
    // Read before the count goes up, since only the step from 0 to 1 starts the play.
    const bool first = totalMovesMade == 0;
    ++totalMovesMade;
    if (first) {
        if (hudExists) StartClock();
        // Nothing falls or crawls before the first move.
        BlockManager::Pause(false);
        if (scene.recordPlay && scene.recorder != nullptr) scene.recorder->OnStart(*this);
    }
    if (hudExists && hud) hud->MoveText().SetText(std::to_string(totalMovesMade));
}

void Core::CountDiamond() {
    ++totalDiamondsCollected;
    UpdateDiamondText();
    // With 3 required, the third diamond opens the exit, and any further one merely opens it
    // again.
    if (totalDiamondsCollected < totalDiamonds) return;
    if (exit)
        OpenExit();
    else
        rt::Log::Warning("Please ensure that the level has an exit");
}

void Core::UpdateDiamondText() {
    if (!hudExists || !hud) return;
    hud->DiamondText().SetText(std::to_string(totalDiamondsCollected) + "/" + std::to_string(totalDiamonds));
}

void Core::UpdateKeyText() {
    if (hudExists && hud) hud->KeyText().SetText(std::to_string(keys));
}

void Core::OpenExit() {
    if (exit) exit->SetOpen(true);
}

// Time is the sum of fixed steps rather than a wall clock reading, so it follows the simulation.
// As the start is 0, the time shown equals the elapsedTime that Win scores.
void Core::StartClock() {
    startTime = 0;
    elapsedTime = 0;
    timerTick = GetRuntime().GetStreams().EveryFixedStep([this] {
        elapsedTime += GetRuntime().Time().FixedDeltaTime();
        if (hud) hud->TimeText().SetText(FormatTime(elapsedTime - startTime));
    });
}

void Core::StopClock() {
    timerTick.Cancel();
}

void Core::SwitchOffInput() {
    if (scene.input != nullptr) scene.input->Owner().SetActive(false);
}

void Core::Win() {
    // Win and Lose share this flag, so whichever finishes first decides the play and later calls
    // change nothing.
    if (gameOver) return;
    SoundManager::PlaySound(scene.win, {1, 1}, "FX");
    if (player) player->ExitAnimation(kExitWait);
    SwitchOffInput();
    StopClock();
    if (hudExists) {
        // Taken now and copied into the timer below, so the delayed display and the stored result
        // show the same numbers.
        const Score score =
            ComputeScore(elapsedTime, totalMovesMade, totalDiamondsCollected, midScore, maxScore);
        lastScore = score;
        // Timers of this component end with it: nothing is shown once the play is gone.
        AfterSeconds(kResultDelay, [this, score] {
            if (hud) hud->DisplayNextGameButtons();
            if (scene.scoreIndicator != nullptr)
                scene.scoreIndicator->DisplayScore(score.timeScore, score.moveScore, score.diamondScore,
                                                   score.stars, maxScore, midScore);
        });
        StoreWin(score);
    }
    gameOver = true;
}

// Runs at the moment of the win, without waiting for the delayed result display. A play requested
// by the editor stores its score too but counts only as an editor play; otherwise a three-star win
// raises two counters, completed and flawless.
void Core::StoreWin(const Score& score) {
    ScoreManager::StoreScore(score.score, score.stars, levelName, levelCollection, levelCategory, dataPath);
    if (IPlayStatistics* statistics = scene.statistics) {
        if (editorRequest) {
            statistics->Increment(PlayStatistic::EditorLevelsPlayed);
        } else {
            statistics->Increment(PlayStatistic::LevelsCompleted);
            if (score.stars == 3) statistics->Increment(PlayStatistic::LevelsCompletedFlawlessly);
        }
    }
    if (scene.recordPlay && scene.recorder != nullptr) scene.recorder->Save();
}

void Core::Lose() {
    if (gameOver) return;
    // A death whose own explosion reaches the player runs this again, quietly, from inside here.
    if (player) player->DeathAnimation();
    StopClock();
    SwitchOffInput();
    // The buttons wait for kGameOverDelay, while the clock and the input have already stopped.
    if (hudExists)
        AfterSeconds(kGameOverDelay, [this] {
            if (hud) hud->DisplayGameoverButtons();
        });
    gameOver = true;
}

} // namespace brixelo
