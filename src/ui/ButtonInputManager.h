// The focus manager of the running scene: moves a highlight between the registered widgets with the
// stick or the direction keys, presses the highlighted one on "Confirm", tells whether the player is on
// a controller or on touch, and reports inactivity. The static operations act on the serving manager (the
// newest of the first scene that has one) and do nothing without one.
#pragma once

#include "runtime/AudioClip.h"
#include "runtime/Component.h"
#include "runtime/GameObject.h"
#include "runtime/Handle.h"
#include "runtime/Math.h"
#include "runtime/SingleInstance.h"
#include "runtime/Subscription.h"
#include "ui/ActiveInputType.h"
#include "ui/IInputFocus.h"

#include <vector>

namespace brixelo {

class ButtonInputManager : public rt::Component {
public:
    static constexpr float kMoveThreshold = 0.25F;
    // Dot product of the stick with the unit vector to a candidate above which the candidate lies in the
    // stick's direction.
    static constexpr float kDirectionCone = 0.15F;
    static constexpr float kTimeoutSeconds = 20;
    // A touch resets the inactivity clock only once it stands above this.
    static constexpr float kTouchResetSeconds = 5;

    static inline rt::CallbackList<ActiveInputType> OnInputFocusChanged;
    // true: nothing touched for kTimeoutSeconds; false: a touch ended such a quiet spell.
    static inline rt::CallbackList<bool> OnInputTimeout;

    static ButtonInputManager* Instance() { return instance.Get(); }

    static void AddButton(IInputFocus& button);
    static void RemoveButton(IInputFocus& button);
    static void Pause();
    static void Resume();
    // Makes `button` the selection, highlighting it on a controller; the old selection stays as it is.
    static void Select(IInputFocus& button);
    // Moves the selection to `button`, un-highlighting the old one (a window taking the focus).
    static void Focus(IInputFocus& button);
    static ActiveInputType GetActiveInputType();
    // While a scope is pushed, navigation stays among the widgets inside the latest one (a modal window).
    static void PushScope(rt::GameObject& root);
    static void PopScope(rt::GameObject& root);

    // Set by the scene.
    const rt::AudioClip* moveSound = nullptr;

    // Read-only views for the scene and tests.
    IInputFocus* Selection() const { return selection.Get(); }
    bool Paused() const { return paused; }
    float TimeoutTime() const { return timeoutTime; }
    size_t ButtonCount() const { return buttons.size(); }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void Add(IInputFocus& button);
    void Remove(IInputFocus& button);
    void Subscribe();
    void UpdateInput();
    void TrySwitchButton(rt::Vec2 direction);
    rt::Handle<IInputFocus> FirstInScope() const;
    IInputFocus* NearestInDirection(rt::Vec2 from, rt::Vec2 direction) const;
    void InputTypeCheck();
    void SetInputType(ActiveInputType type);
    static bool InScope(const rt::GameObject& object);

    static inline rt::SingleInstance<ButtonInputManager> instance{rt::InstanceRule::PerScene};
    static inline std::vector<rt::Handle<rt::GameObject>> scopes;
    std::vector<rt::Handle<IInputFocus>> buttons;
    rt::Handle<IInputFocus> selection;
    ActiveInputType activeInput = ActiveInputType::Unspecified;
    bool canMove = false;
    bool paused = false;
    float timeoutTime = 0;
    rt::Subscription disposeable;
    rt::Subscription inputTypeCheck;
    bool isTimedOut = false;
};

} // namespace brixelo
