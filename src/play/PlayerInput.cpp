/*
 * Turns the controller axes and finger drags into one four-way request for the listeners. Every
 * frame Sample reads the controller, then the touches, and overwrites the queued direction, raw
 * direction and percentage. Every fixed step Deliver sends whatever is queued, so a held direction
 * repeats and a request replaced between two steps is not seen. The listeners are resolved once in
 * OnStart. Switching off cancels both streams, clears the queue and sends one last zero request.
 */
#include "play/PlayerInput.h"

#include "runtime/ControllerBindings.h"
#include "runtime/GameObject.h"
#include "runtime/Input.h"
#include "runtime/Log.h"
#include "runtime/Runtime.h"
#include "ui/ConfirmationWindow.h"

#include <algorithm>
#include <cmath>

namespace brixelo {

namespace {
constexpr float kDiagonalPoint = 1.35F; // |x| + |y| of a unit vector about 17.3 degrees off a diagonal
constexpr float kDiagonalPenalty = 5;

// The squared length of the given fraction of the screen diagonal, comparable with a drag's
// squared length without a root. For 1920 by 1080 and 0.1 it is 192² + 108² = 48528, about 220
// pixels.
float SquaredPixels(rt::Vec2Int screen, float fraction) {
    const float w = static_cast<float>(screen.x) * fraction;
    const float h = static_cast<float>(screen.y) * fraction;
    return w * w + h * h;
}

bool IsZero(rt::Vec2 v) {
    return v.x == 0 && v.y == 0;
}
} // namespace

// Takes effect only before OnStart, which copies the resolved targets into inputListeners.
void PlayerInput::SetListeners(const std::vector<rt::GameObject*>& objects) {
    listeners.clear();
    for (rt::GameObject* object : objects)
        listeners.push_back(rt::HandleOf(object));
}

void PlayerInput::SetTuning(const Tuning& value) {
    tuning = value;
    CalculateDistances();
}

void PlayerInput::CalculateDistances() {
    const rt::Vec2Int screen = GetRuntime().GetGraphics().ScreenSize();
    touchCenterDistance = SquaredPixels(screen, tuning.maxTouchCenterDistance);
    deadzoneCenterDistance = SquaredPixels(screen, tuning.maxDeadzoneCenterDistance);
}

void PlayerInput::OnCreate() {
    CalculateDistances();
}

void PlayerInput::OnStart() {
    controllerPlayer = &GetRuntime().GetInput().GetController();
    for (const auto& object : listeners) {
        if (!object) continue;
        auto* target = object->GetComponent<IInputListener>();
        if (target == nullptr) continue;
        // The interface pointer cannot tell whether its component still exists, so a component
        // handle is kept beside it for Deliver to check.
        inputListeners.push_back({target, rt::HandleOf(dynamic_cast<rt::Component*>(target))});
    }
    screenDimensionsUpdate = GetRuntime().GetGraphics().OnScreenSizeChanged([this] { CalculateDistances(); });
    if (!inputListeners.empty()) return;
    SetEnabled(false);
    rt::Log::Warning("No Input Listeners Found!");
}

void PlayerInput::OnEnable() {
    auto& streams = GetRuntime().GetStreams();
    disposeableUpdate = streams.EveryFrame([this] { Sample(); });
    disposeableFixedUpdate =
        streams.EveryFixedStep([this] { Deliver(queuedDirection, queuedRawDirection, queuedPercentage); });
}

void PlayerInput::OnDisable() {
    disposeableUpdate.Cancel();
    disposeableFixedUpdate.Cancel();
    // A finger lifted while switched off is never seen, so nothing half-done may outlive the switch.
    Queue({}, {}, 0);
    isTouching = false;
    touchDirection = {};
    firstTouchID = -1;
    // The fixed-step delivery is already cancelled, so the listeners hear of the release through
    // this single callback; without it they would keep the last direction they were sent.
    finalRequest = GetRuntime().GetStreams().EveryNFrames(1, [this] {
        Deliver({}, {}, 0);
        finalRequest.Cancel(); // last: it ends this very callback
    });
}

void PlayerInput::Sample() {
    // Listeners found at start; before that there is nobody to ask.
    if (controllerPlayer == nullptr) return;
    if (ConfirmationWindow::IsDisplaying()) {
        HoldStill();
        return;
    }
    ControllerStep();
    TouchStep();
}

void PlayerInput::HoldStill() {
    // The keys, the stick and the finger answer the window; the player waits, and a finger that was
    // swiping starts afresh.
    Queue({}, {}, 0);
    lastInput = {};
    isTouching = false;
    touchDirection = {};
    firstTouchID = -1;
}

void PlayerInput::ControllerStep() {
    const float h = controllerPlayer->Axis(rt::controls::kMoveHorizontal);
    const float v = controllerPlayer->Axis(rt::controls::kMoveVertical);
    // The stronger axis wins and a tie goes to the vertical one: (0.5, -0.5) becomes (0, -1).
    const rt::Vec2 result = (std::abs(h) > std::abs(v) ? rt::Vec2{h, 0} : rt::Vec2{0, v}).Normalized();
    // A zero is queued only in the frame the stick is released. Queuing it while the controller
    // rests would wipe out the request of a finger that is held.
    if (!IsZero(result))
        Queue(result, result, 1);
    else if (!IsZero(lastInput))
        Queue({}, {}, 0);
    lastInput = result;
}

void PlayerInput::TouchStep() {
    std::vector<rt::Touch> touches = GetRuntime().GetInput().Touches();
    if (!swipeWithMouse)
        std::erase_if(touches, [](const rt::Touch& touch) { return touch.id == rt::Input::kMouseTouchId; });
    if (touches.empty()) {
        firstTouchID = -1;
        startedOnTouchArea = false;
        return;
    }
    // A lone finger becomes the one to follow; a second one landing later does not take over.
    if (touches.size() == 1) firstTouchID = touches.front().id;
    auto followed =
        std::ranges::find_if(touches, [this](const rt::Touch& t) { return t.id == firstTouchID; });
    if (followed == touches.end() || followed->phase == rt::TouchPhase::Began) {
        // Two fingers that land together are followed by neither until one of them lifts.
        const rt::Touch& down = followed == touches.end() ? touches.front() : *followed;
        isTouching = true;
        touchStart = FromBottomLeft(down.position);
        // A finger pressing a button is not a swipe.
        startedOnTouchArea = GetRuntime().GetInput().TouchAreas().AnyAtScreen(down.position);
        return;
    }
    if (followed->phase == rt::TouchPhase::Ended || followed->phase == rt::TouchPhase::Cancelled) {
        isTouching = false;
        startedOnTouchArea = false;
        touchDirection = {};
        Queue({}, {}, 0);
        return;
    }
    // Without a screen size there are no thresholds to measure against.
    if (touchCenterDistance <= 0 || startedOnTouchArea) return;
    Drag(FromBottomLeft(followed->position));
}

void PlayerInput::Drag(rt::Vec2 position) {
    touchCurrent = position;
    const rt::Vec2 delta = touchCurrent - touchStart;
    const float sq = delta.SqrLength();
    lastTouchLength = sq;
    // Lengths here are squared pixels. Past the dead zone, r is the excess relative to the full
    // distance: with a dead zone of 100 and a distance of 900, a squared length of 1900 gives r =
    // 2.
    if (sq > deadzoneCenterDistance) {
        const rt::Vec2 n = delta.Normalized();
        const float r = (sq - deadzoneCenterDistance) / touchCenterDistance;
        // Pulls the start after a finger that has gone far, by 1 pixel for r = 2, so that turning
        // back needs less travel.
        if (r > tuning.followDistance) touchStart += n * std::abs(1 - r);
        const float c = rt::Vec2::Dot(n, touchDirection.Normalized());
        // The threshold is compared with a cosine, not an angle: 0.5 would mean 60 degrees. The
        // dot product is 0 while no direction is held, so a first direction does not count as a
        // switch.
        const bool switched = c != 0 && c < tuning.directionSwitchAngle;
        if (switched) touchDirection = {};
        if (IsZero(touchDirection)) {
            // The larger part of a unit vector is at least 0.707, so rounding gives exactly 1 or
            // -1: (0.8, 0.6) becomes (1, 0).
            if (std::abs(n.x) > std::abs(n.y)) {
                touchDirection = {std::round(n.x), 0};
                // The new axis's drag so far counts again, so the turn moves at once.
                if (switched) touchStart.x -= delta.x;
            } else {
                touchDirection = {0, std::round(n.y)};
                if (switched) touchStart.y -= delta.y;
            }
        }
    } else {
        touchDirection = {};
    }
    // A finger exactly on its start has no direction, so the queued request stays as it was.
    if (sq == 0) return;
    // Measured anew, because the start may have moved above.
    const rt::Vec2 raw = (touchCurrent - touchStart).Normalized();
    const float p = std::clamp((sq - deadzoneCenterDistance) / touchCenterDistance, 0.0F, 1.0F);
    const float e = std::abs(raw.x) + std::abs(raw.y);
    // Zero or negative. On an exact diagonal e is 1.414, so the penalty is about -0.32 and a full
    // swipe drops to 0.68.
    const float penalty = e < kDiagonalPoint ? 0 : (kDiagonalPoint - e) * kDiagonalPenalty;
    Queue(touchDirection.Normalized(), raw, p + penalty);
}

void PlayerInput::Queue(rt::Vec2 direction, rt::Vec2 rawDirection, float percentage) {
    queuedDirection = direction;
    queuedRawDirection = rawDirection;
    queuedPercentage = percentage;
}

void PlayerInput::Deliver(rt::Vec2 direction, rt::Vec2 rawDirection, float percentage) {
    for (const Listener& listener : inputListeners)
        if (listener.alive) listener.target->OnMove(direction, rawDirection, percentage);
}

// Flips y so that it grows upwards: at a height of 1080, 100 becomes 980.
rt::Vec2 PlayerInput::FromBottomLeft(rt::Vec2 screen) const {
    return {screen.x, static_cast<float>(GetRuntime().GetGraphics().ScreenSize().y) - screen.y};
}

} // namespace brixelo
