/*
 * Adds recording and playback to level scenes as they are built. Install puts one component in the
 * kept scene, and its OnCreate registers two extensions: play scenes go to AddRecorder, replay
 * scenes to AddPlayback. Both work on the parts handed to them and create their helper object in
 * that same scene.
 */
#include "replay/ReplayScenes.h"

#include "blocks/Player.h"
#include "flow/ArtLibrary.h"
#include "flow/LevelScenes.h"
#include "play/Core.h"
#include "play/InputArrow.h"
#include "replay/ReplayLoader.h"
#include "replay/ReplayRecorder.h"
#include "runtime/GameObject.h"
#include "runtime/Runtime.h"
#include "runtime/Scene.h"
#include "runtime/SpriteRenderer.h"

namespace brixelo {

namespace {

// Above the blocks and the player, below the interface.
constexpr int kArrowOrder = 50;

// The swipe arrow rides on the player, centred on its cell; null without its picture.
InputArrow* CreateArrow(Player& player, const ArtLibrary* art) {
    // Without the art library there is no picture either, and playback runs without an arrow.
    const auto picture = art != nullptr ? art->UiSprite("SwipeArrow") : nullptr;
    if (!picture) return nullptr;
    rt::GameObject& object = player.Owner().CreateChild("Input Arrow");
    object.SetLocalPosition(Block::kPictureOffset);
    auto& renderer = object.CreateChild("Arrow").AddComponent<rt::SpriteRenderer>(picture);
    renderer.SetSortingOrder(kArrowOrder);
    auto& arrow = object.AddComponent<InputArrow>();
    arrow.SetSpriteRenderer(&renderer);
    return &arrow;
}

} // namespace

void ReplayScenes::Install(rt::Runtime& runtime, bool savePlays) {
    runtime.Scenes().KeptScene().CreateObject("Replay Scenes").AddComponent<ReplayScenes>(savePlays);
}

void ReplayScenes::OnCreate() {
    // The callback holds a plain pointer to this component, hence the binding to it.
    LevelScenes::Extend(LevelScenes::Kind::Play, [this](const LevelSceneParts& parts) {
        AddRecorder(parts);
    }).BindTo(*this);
    LevelScenes::Extend(LevelScenes::Kind::Replay, [this](const LevelSceneParts& parts) {
        AddPlayback(parts);
    }).BindTo(*this);
}

void ReplayScenes::AddRecorder(const LevelSceneParts& parts) {
    if (parts.core == nullptr) return;
    auto& recorder = parts.scene->CreateObject("Replay Recorder").AddComponent<ReplayRecorder>();
    // Passes the saving choice on to the core; the recorder itself is not told and records either
    // way.
    parts.core->SetRecorder(&recorder, saves);
}

void ReplayScenes::AddPlayback(const LevelSceneParts& parts) {
    if (parts.player == nullptr) return;
    const auto* art = GetRuntime().Scenes().KeptScene().FindComponent<ArtLibrary>();
    // Created first because the loader takes it; it may be null.
    InputArrow* arrow = CreateArrow(*parts.player, art);
    parts.scene->CreateObject("Replay Loader").AddComponent<ReplayLoader>(*parts.player, arrow);
}

} // namespace brixelo
