// The queued pop-up that tells the player an achievement was completed and what it unlocked: a panel
// that slides in from the top of the view, stays, and slides out again, one text pair after another.
// It is kept across loads, so a queue survives a change of scene, and it takes no input, so it never
// takes the focus from what the player is doing.
#pragma once

#include "runtime/AudioClip.h"
#include "runtime/Component.h"
#include "runtime/Math.h"
#include "runtime/SingleInstance.h"
#include "runtime/Sprite.h"
#include "runtime/TextLabel.h"

#include <deque>
#include <memory>
#include <string>
#include <utility>

namespace brixelo {

namespace rt {
class Runtime;
class Templates;
} // namespace rt

class AchievementNotification : public rt::Component {
public:
    static constexpr const char* kTemplate = "AchievementNotification";
    static constexpr const char* kSoundGroup = "UI";
    static constexpr float kCheckInterval = 0.1F;
    static constexpr float kRestingDepth = 400;
    // The pop-up's own units: the view is this many of them tall, whatever the camera shows (unless
    // it is too narrow for the panel).
    static constexpr float kViewHeight = 360;

    rt::GameObject* container = nullptr;
    rt::TextLabel* achievementTitle = nullptr;
    rt::TextLabel* achievementDescription = nullptr;
    const rt::AudioClip* confirmedSound = nullptr;
    float easeSpeed = 0.5F;
    float displayTime = 1;
    float displayHeightOffset = -35;

    static inline rt::SingleInstance<AchievementNotification> instance{rt::InstanceRule::WholeRun};

    std::deque<std::pair<std::string, std::string>> achievementQueue;
    rt::Vec3 initialPosition;
    bool displaying = false;

    // The pop-up from its template, made and kept across loads on first use (the plain template
    // unless the game registered its own).
    static AchievementNotification& Create(rt::Runtime& runtime);
    // Queues a pop-up; nothing without a pop-up.
    static void Display(const std::string& text, const std::string& description);
    // Registers (or replaces) the template with the panel's picture (may be null: a plain panel) and
    // the sound of each pop-up (may be null).
    static void RegisterTemplate(rt::Templates& templates, std::shared_ptr<const rt::Sprite> panel,
                                 const rt::AudioClip* sound);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Queue(std::string text, std::string description);
    void ScheduleCheck();
    void Check();
    void Show(const std::pair<std::string, std::string>& texts);
    // Keeps the pop-up at the top of the main camera's view.
    void Follow();

    bool checking = false;
    // initialPosition has been taken from the panel.
    bool placed = false;
};

} // namespace brixelo
