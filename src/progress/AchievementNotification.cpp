/*
 * Display passes a text pair to the single instance, where Queue stores it and starts a chain of
 * timed checks if none is running. Check shows the front pair once the panel is free, and the
 * chain ends when it finds the queue empty. Show slides the container down and back with nested
 * timers, and `displaying` blocks the next pair until the last one has fired. Meanwhile Follow
 * moves and scales the root with the camera, so the slide works purely in local units.
 */
#include "progress/AchievementNotification.h"

#include "presentation/SoundManager.h"
#include "runtime/Camera.h"
#include "runtime/GameObject.h"
#include "runtime/Runtime.h"
#include "runtime/SpriteRenderer.h"
#include "runtime/Templates.h"
#include "runtime/TweenManager.h"
#include "ui/UiStyle.h"

#include <algorithm>

namespace brixelo {

namespace {

// In the pop-up's units (AchievementNotification::kViewHeight tall views). At rest the panel sits just
// above the top edge; the move down shows all of it.
constexpr rt::Vec2 kPanelSize{220, 33};
// The panel's centre rests at 33 / 2 + 1 = 17.5, its lower edge 1 above the view. The offset of
// -35 brings the centre to -17.5, leaving a gap of 1 above the panel.
constexpr float kRestingY = kPanelSize.y / 2 + 1;
constexpr float kTitleSize = 12;
constexpr float kDescriptionSize = 8;
// Both a little above the panel's quarters, so that a description of two lines stays inside the frame.
constexpr float kTitleY = kPanelSize.y / 4 + 1.5F;
// The title sits at 8.25 + 1.5 = 9.75 and the description at -8.25 + 2.5 = -5.75, measured from
// the panel's centre.
constexpr float kDescriptionY = -kPanelSize.y / 4 + 2.5F;
constexpr float kTextMargin = 8;
// The frame's picture is drawn this many times larger, so that its rim reads at the pop-up's scale.
constexpr float kFrameScale = 8;
// Above the dialog windows: a pop-up may come while one is open.
constexpr int kLayer = 600;
const rt::Color kPlainPanel{0.12F, 0.1F, 0.16F, 0.95F};

rt::TextLabel& AddText(rt::GameObject& parent, const char* name, float y, float size) {
    rt::GameObject& object = parent.CreateChild(name);
    object.SetLocalPosition({0, y, 0});
    auto& label = object.AddComponent<rt::TextLabel>();
    label.SetFontName(UiStyle::FontName());
    label.SetFontSize(size);
    label.SetColor(UiStyle::TextColor());
    label.SetWrapWidth(kPanelSize.x - 2 * kTextMargin);
    label.SetSortingOrder(kLayer + 1);
    return label;
}

} // namespace

void AchievementNotification::RegisterTemplate(rt::Templates& templates,
                                               std::shared_ptr<const rt::Sprite> panel,
                                               const rt::AudioClip* sound) {
    templates.Register(kTemplate, [panel = std::move(panel), sound](rt::GameObject& root) {
        rt::GameObject& panelObject = root.CreateChild("Container");
        panelObject.SetLocalPosition({0, kRestingY, 0});
        rt::GameObject& frame = panelObject.CreateChild("Frame");
        frame.SetLocalScale({kFrameScale, kFrameScale, 1});
        auto& renderer = frame.AddComponent<rt::SpriteRenderer>(panel);
        renderer.SetDrawMode(rt::DrawMode::Sliced);
        // Dividing by the frame's scale cancels it: 27.5 by 4.125 drawn 8 times larger is 220 by
        // 33 again, with only the sliced rim enlarged.
        renderer.SetSize({kPanelSize.x / kFrameScale, kPanelSize.y / kFrameScale});
        renderer.SetSortingOrder(kLayer);
        if (!panel) renderer.SetColor(kPlainPanel);
        auto& popUp = root.AddComponent<AchievementNotification>();
        popUp.container = &panelObject;
        popUp.achievementTitle = &AddText(panelObject, "Title", kTitleY, kTitleSize);
        popUp.achievementDescription = &AddText(panelObject, "Description", kDescriptionY, kDescriptionSize);
        popUp.confirmedSound = sound;
        // Only the container is hidden. The root stays active, since it carries the component that
        // runs the timers and Follow.
        panelObject.SetActive(false);
    });
}

AchievementNotification& AchievementNotification::Create(rt::Runtime& runtime) {
    if (instance != nullptr) return *instance;
    // A template the game registered earlier is left alone.
    if (!runtime.GetTemplates().Has(kTemplate)) RegisterTemplate(runtime.GetTemplates(), nullptr, nullptr);
    rt::GameObject* object = runtime.Instantiate(kTemplate);
    runtime.KeepAcrossLoads(*object);
    return *object->GetComponent<AchievementNotification>();
}

void AchievementNotification::Display(const std::string& text, const std::string& description) {
    if (instance != nullptr) instance->Queue(text, description);
}

void AchievementNotification::OnCreate() {
    instance.Claim(*this);
    // Late in the frame, so that camera moves made during the ordinary updates are already
    // included.
    OnEveryLateFrame([this] { Follow(); });
}

void AchievementNotification::OnDestroy() {
    instance.Release(*this);
}

void AchievementNotification::Queue(std::string text, std::string description) {
    // The resting place is read once, before the first slide. Read later, it could be a point
    // halfway through a move, and every following pop-up would start from there.
    if (!placed && container != nullptr) {
        initialPosition = container->LocalPosition();
        initialPosition.z = kRestingDepth;
        placed = true;
    }
    achievementQueue.emplace_back(std::move(text), std::move(description));
    // `checking` keeps a single chain alive. Without it, a pair queued just after the last one was
    // taken would start a second chain beside the first.
    if (achievementQueue.size() == 1 && !checking) ScheduleCheck();
}

void AchievementNotification::ScheduleCheck() {
    checking = true;
    AfterSeconds(kCheckInterval, [this] { Check(); });
}

void AchievementNotification::Check() {
    // The chain runs one more check after the last pair is taken; finding nothing, it stops, and
    // the next Queue restarts it.
    if (achievementQueue.empty()) {
        checking = false;
        return;
    }
    if (!displaying) {
        Show(achievementQueue.front());
        // Removed only after Show returns, because Show reads the texts through a reference to
        // this entry.
        achievementQueue.pop_front();
    }
    ScheduleCheck();
}

void AchievementNotification::Show(const std::pair<std::string, std::string>& texts) {
    if (confirmedSound != nullptr) SoundManager::PlaySound(confirmedSound, {1, 1}, kSoundGroup);
    displaying = true;
    if (achievementTitle != nullptr) achievementTitle->SetText(texts.first);
    if (achievementDescription != nullptr) achievementDescription->SetText(texts.second);
    if (container != nullptr) {
        container->SetActive(true);
        container->SetLocalPosition(initialPosition);
        GetRuntime().Tweens().LocalMoveY(*container, initialPosition.y + displayHeightOffset, easeSpeed);
    }
    // displayTime counts from the start of the slide down: with the defaults the panel moves for
    // 0.5 s, rests for 0.5 s and leaves for 0.5 s. It is hidden and freed at 1.5 s, and the next
    // check may then show another pair.
    AfterSeconds(displayTime, [this] {
        if (container != nullptr) GetRuntime().Tweens().LocalMoveY(*container, initialPosition.y, easeSpeed);
        AfterSeconds(easeSpeed, [this] {
            if (container != nullptr) container->SetActive(false);
            displaying = false;
        });
    });
}

void AchievementNotification::Follow() {
    const rt::Camera* camera = GetRuntime().GetGraphics().MainCamera();
    if (camera == nullptr) return;
    const rt::Vec2 halfView = camera->HalfViewSize();
    const rt::Vec3 centre = camera->Owner().Position();
    // A narrow view fits the panel's width instead, with a margin at either side.
    const float scale =
        std::min(2 * halfView.y / kViewHeight, 2 * halfView.x / (kPanelSize.x + 2 * kTextMargin));
    // The root sits on the view's top edge, which makes local y 0 that edge for the resting and
    // shown positions.
    Owner().SetPosition({centre.x, centre.y + halfView.y, 0});
    Owner().SetLocalScale({scale, scale, 1});
}

} // namespace brixelo
