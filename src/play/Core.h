// The rules and state of one attempt at one level: moves, diamonds and keys, the clock, the end of the
// attempt as a win or a loss, the score and stars of a win, and the play's seeded generator. One Core
// lives in each play scene; its operations are static and act on the current one (or do nothing).
#pragma once

#include "blocks/PlayEvents.h"
#include "runtime/AudioClip.h"
#include "runtime/Component.h"
#include "runtime/Handle.h"
#include "runtime/Math.h"
#include "runtime/Random.h"
#include "runtime/SingleInstance.h"
#include "runtime/Subscription.h"
#include "storage/EDataPath.h"

#include <cstdint>
#include <optional>
#include <string>

namespace brixelo {

class Exit;
class GameCamera;
class GameHud;
class IPlayStatistics;
class IReplayRecorder;
class IScoreIndicator;
class Player;

class Core : public rt::Component {
public:
    // The objects of the play scene that the rules drive. Only `player` is required.
    struct Scene {
        Player* player = nullptr;
        // The player-input component; its object is switched off when the attempt ends.
        rt::Component* input = nullptr;
        // The in-game display; absent in the menu's background replays.
        GameHud* hud = nullptr;
        IScoreIndicator* scoreIndicator = nullptr;
        IReplayRecorder* recorder = nullptr;
        IPlayStatistics* statistics = nullptr;
        GameCamera* gameCamera = nullptr;
        const rt::AudioClip* win = nullptr;
        bool recordPlay = false;
    };

    // A win's score: the three parts, their sum and the stars.
    struct Score {
        int32_t timeScore = 0;
        int32_t moveScore = 0;
        int32_t diamondScore = 0;
        int32_t score = 0;
        int32_t stars = 0;
        bool operator==(const Score&) const = default;
    };

    static constexpr int32_t kSeed = 1337;
    static constexpr float kLevelNameDelay = 0.25F;
    static constexpr float kResultDelay = 1.25F;
    static constexpr float kGameOverDelay = 0.4F;
    static constexpr float kCameraDropHeight = 5;

    explicit Core(Scene scene);

    static Core* Instance() { return instance.Get(); }
    // The play scene's recorder, given by the layer that builds recording into the scene; with `record`
    // a win saves the replay.
    void SetRecorder(IReplayRecorder* recorder, bool record);
    // The player's statistics that wins count into, given by the layer that keeps them; none counts
    // nothing (tools and background replays).
    void SetStatistics(IPlayStatistics* statistics) { scene.statistics = statistics; }

    // Score and stars of a win after `elapsedTime` seconds, with `movesMade` moves counted before the
    // step onto the exit (which is charged too).
    static Score ComputeScore(float elapsedTime, int32_t movesMade, int32_t diamondsCollected,
                              int32_t midScore, int32_t maxScore);
    // The clock's text: minutes (0-59), seconds and hundredths, "01:07:45" for 67.45 s.
    static std::string FormatTime(float seconds);

    // Set by the level loader.
    static void SetLevel(const std::string& level, const std::string& category, const std::string& collection,
                         EDataPath dataPath);
    static void SetLevelAuthor(const std::string& author);
    static void SetEditorRequest(bool editorRequest);
    static void SetScores(int32_t mid, int32_t max);
    static int32_t GetMidScore();
    static int32_t GetMaxScore();
    static void SetRequiredDiamondCount(int32_t total);
    static void WarpPlayer(rt::Vec2 position, bool load);
    // The world rectangle covered by the grid's cells and the player's cell at `spawn`.
    static rt::Rect LevelExtent(rt::Vec2 spawn);

    // Reported by blocks.
    static void SpawnedExit(Exit& spawned);
    static void TeleportPlayer(rt::Vec2 target);
    static void RecordMovement(rt::Vec2 direction);
    static void MovedPlayer();
    static void CollectDiamond();
    static void GiveKey();
    static void RemoveKey();
    static bool HasKey();
    static void EnterExit();
    static void CallGameOver();

    static int32_t GetMovesMade();
    static bool HasStarted();
    static Player* GetPlayer();
    static bool IsGameOver();
    static rt::PlayRandom& RNG() { return PlayEvents::RNG(); }

    int32_t TotalDiamonds() const { return totalDiamonds; }
    int32_t TotalDiamondsCollected() const { return totalDiamondsCollected; }
    int32_t Keys() const { return keys; }
    float ElapsedTime() const { return elapsedTime; }
    // The last win's score; none until the attempt is won with the display.
    const std::optional<Score>& LastScore() const { return lastScore; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    // The calls blocks make, forwarded to the statics above.
    class Rules final : public PlayEvents::Rules {
    public:
        void CollectDiamond() override { Core::CollectDiamond(); }
        void GiveKey() override { Core::GiveKey(); }
        void RemoveKey() override { Core::RemoveKey(); }
        bool HasKey() const override { return Core::HasKey(); }
        void EnterExit() override { Core::EnterExit(); }
        void CallGameOver() override { Core::CallGameOver(); }
        void SpawnedExit(Exit& spawned) override { Core::SpawnedExit(spawned); }
        void TeleportPlayer(rt::Vec2 target) override { Core::TeleportPlayer(target); }
        Block* GetPlayer() const override;
        void RecordMovement(rt::Vec2 direction) override { Core::RecordMovement(direction); }
        void MovedPlayer() override { Core::MovedPlayer(); }
        bool HasStarted() const override { return Core::HasStarted(); }
    };

    void CountMove();
    void CountDiamond();
    void Win();
    void Lose();
    void StartClock();
    void StopClock();
    void SwitchOffInput();
    void OpenExit();
    void StoreWin(const Score& score);
    void UpdateDiamondText();
    void UpdateKeyText();

    static inline rt::SingleInstance<Core> instance{rt::InstanceRule::PerScene};

    Rules rules;
    Scene scene;
    rt::Handle<Exit> exit;
    rt::Handle<Player> player;
    rt::Handle<GameHud> hud;
    int32_t totalDiamonds = 0;
    int32_t totalDiamondsCollected = 0;
    int32_t totalMovesMade = 0;
    bool gameOver = false;
    bool hudExists = false;
    int32_t midScore = 0;
    int32_t maxScore = 0;
    float startTime = 0;
    float elapsedTime = 0;
    rt::Subscription timerTick;
    std::string levelName;
    std::string levelAuthor;
    std::string levelCategory;
    std::string levelCollection;
    EDataPath dataPath = EDataPath::Resources;
    bool editorRequest = false;
    int32_t keys = 0;
    std::optional<Score> lastScore;
};

} // namespace brixelo
