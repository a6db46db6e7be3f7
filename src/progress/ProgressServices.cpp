/*
 * Connects the play rules to the statistics manager. Start registers the pop-up template, then
 * puts this component and the manager on one object in the kept scene. OnCreate hooks the play
 * scenes so that their core reports to this component, whose Increment translates the play's
 * counter and passes it to the manager's static operation. The campaign counter comes another way,
 * from OnLevelListCreated, which judges by the loader's current request.
 */
#include "progress/ProgressServices.h"

#include "flow/ArtLibrary.h"
#include "flow/LevelLoader.h"
#include "flow/LevelScenes.h"
#include "play/Core.h"
#include "progress/AchievementNotification.h"
#include "progress/GameAchievements.h"
#include "runtime/GameObject.h"
#include "runtime/Runtime.h"
#include "runtime/Scene.h"
#include "storage/FileHelper.h"

namespace brixelo {

namespace {

constexpr const char* kCampaignCategory = "Main";
constexpr const char* kCampaignCollection = "Main Quest";
constexpr const char* kPopUpSound = "Notification";

Statistic Counted(PlayStatistic statistic) {
    switch (statistic) {
    case PlayStatistic::LevelsCompleted:
        return Statistic::LevelsCompleted;
    case PlayStatistic::LevelsCompletedFlawlessly:
        return Statistic::LevelsCompletedFlawlessly;
    case PlayStatistic::EditorLevelsPlayed:
        return Statistic::EditorLevelsPlayed;
    }
    return Statistic::LevelsCompleted;
}

} // namespace

StatisticManager& ProgressServices::Start(rt::Runtime& runtime, StatisticManager::LocalHour localHour) {
    // The art library may be missing; the template is then registered with a null sprite.
    const auto* art = runtime.Scenes().KeptScene().FindComponent<ArtLibrary>();
    AchievementNotification::RegisterTemplate(
        runtime.GetTemplates(), art != nullptr ? art->UiSprite("AchievementNotification") : nullptr,
        runtime.GetAudio().LoadClip(kPopUpSound));
    GameAchievements::ApplyTilesetLocks();
    rt::GameObject& object = runtime.Scenes().KeptScene().CreateObject("Statistic Manager");
    object.AddComponent<ProgressServices>();
    return object.AddComponent<StatisticManager>(GameAchievements::List(), std::move(localHour));
}

void ProgressServices::OnCreate() {
    LevelScenes::Extend(LevelScenes::Kind::Play, [this](const LevelSceneParts& parts) {
        if (parts.core != nullptr) parts.core->SetStatistics(this);
    }).BindTo(*this);
}

void ProgressServices::Increment(PlayStatistic statistic) {
    StatisticManager::IncrementStatistic(Counted(statistic), 1);
}

void ProgressServices::OnLevelListCreated() {
    const LoadRequest& last = LevelLoader::Current();
    // A request from the editor does not count, even for the campaign's own last level.
    if (last.category != kCampaignCategory || last.collection != kCampaignCollection || last.editorRequest)
        return;
    const auto campaign =
        FileHelper::GetCollection(EDataPath::Resources, kCampaignCategory, kCampaignCollection);
    // With levels A, B and C only C passes; a collection that can't be read or is empty counts
    // nothing.
    if (!campaign || campaign->levels.empty() || campaign->levels.back() != last.level) return;
    StatisticManager::IncrementStatistic(Statistic::MainCampaignCompleted, 1);
}

} // namespace brixelo
