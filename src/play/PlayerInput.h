// Turns a touch swipe or the controller's move axes into one movement request and hands it, once per
// fixed step, to every input listener of the scene (the player, the swipe arrow, the editor cursor).
//
// A swipe is relative: where the finger went down is its origin, its first clear direction is locked,
// a sharp turn re-locks it, and the origin creeps after a finger that went far past the threshold, so
// a held swipe keeps walking and a turn changes direction without lifting the finger. The request is
// kept and delivered again on every fixed step until a later frame changes it. A finger that goes down
// on a touch area (a button) does not swipe.
#pragma once

#include "engine/IInputListener.h"
#include "runtime/Component.h"
#include "runtime/Handle.h"
#include "runtime/Math.h"
#include "runtime/Subscription.h"

#include <vector>

namespace brixelo {

namespace rt {
class Controller;
struct Touch;
} // namespace rt

class PlayerInput : public rt::Component {
public:
    // Scene settings. Distances are fractions of the screen (see CalculateDistances).
    struct Tuning {
        float maxTouchCenterDistance = 0.15F;    // swipe length for a full request
        float maxDeadzoneCenterDistance = 0.02F; // dead zone around the origin
        float followDistance = 1.2F;             // beyond this ratio the origin follows the finger
        float directionSwitchAngle = 0.5F;       // cosine beyond which the locked direction is re-chosen
    };

    // Whether the mouse swipes like a finger; the editor's mouse edits at the pointer instead.
    bool swipeWithMouse = true;

    // Objects whose input-listener component receives the requests; set before the component starts.
    void SetListeners(const std::vector<rt::GameObject*>& objects);
    void SetTuning(const Tuning& value);
    const Tuning& GetTuning() const { return tuning; }

    // Both thresholds in squared pixels: (width × p)² + (height × p)² for a fraction p of the screen.
    void CalculateDistances();
    float TouchCenterDistance() const { return touchCenterDistance; }
    float DeadzoneCenterDistance() const { return deadzoneCenterDistance; }

    // The request delivered on every fixed step.
    rt::Vec2 QueuedDirection() const { return queuedDirection; }
    rt::Vec2 QueuedRawDirection() const { return queuedRawDirection; }
    float QueuedPercentage() const { return queuedPercentage; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Listener {
        IInputListener* target;
        rt::Handle<rt::Component> alive;
    };

    void Sample();
    // While the message window shows, nothing walks the player.
    void HoldStill();
    void ControllerStep();
    void TouchStep();
    void Drag(rt::Vec2 position);
    void Queue(rt::Vec2 direction, rt::Vec2 rawDirection, float percentage);
    void Deliver(rt::Vec2 direction, rt::Vec2 rawDirection, float percentage);
    // Screen pixels from the bottom-left corner, y up, as the swipe is measured.
    rt::Vec2 FromBottomLeft(rt::Vec2 screen) const;

    std::vector<rt::Handle<rt::GameObject>> listeners;
    Tuning tuning;
    float touchCenterDistance = -1;
    float deadzoneCenterDistance = -1;
    bool isTouching = false;
    rt::Vec2 touchStart;
    rt::Vec2 touchCurrent;
    rt::Vec2 lastInput;
    rt::Vec2 touchDirection;
    float lastTouchLength = 0;
    int firstTouchID = -1;
    bool startedOnTouchArea = false; // the followed finger went down on a button
    std::vector<Listener> inputListeners;
    rt::Subscription disposeableUpdate;
    rt::Subscription disposeableFixedUpdate;
    rt::Subscription finalRequest;
    rt::Subscription screenDimensionsUpdate;
    rt::Vec2 queuedDirection;
    rt::Vec2 queuedRawDirection;
    float queuedPercentage = 0;
    const rt::Controller* controllerPlayer = nullptr;
};

} // namespace brixelo
