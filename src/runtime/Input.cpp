/*
 * Turns raw device events into the state a frame reads. Events arriving between frames change
 * button states, axes and touch tracks at once, but a touch phase that no frame has seen yet makes
 * later ones wait in the track's pending queue. EndFrame then drops finished touches and moves the
 * others one phase on, so it must run after the frame's readers. Left mouse events pass through
 * the same touch functions as fingers, and presses on all devices share one counter so their order
 * can be compared.
 */
#include "runtime/Input.h"

#include <algorithm>

namespace brixelo::rt {

namespace {
bool IsLift(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
}
} // namespace

bool Input::TouchTrack::Lifted() const {
    // The newest reported phase decides, not the one on show: a finger whose Ended is still
    // pending already counts as lifted and takes no more events.
    return IsLift(pending.empty() ? current.phase : pending.back().phase);
}

void Input::OnMouseMotion(Vec2 position) {
    pointer_ = position;
    if (mouse_.Held(MouseButton::Left)) OnTouchMove(kMouseTouchId, position);
}

void Input::OnMouseButtonDown(MouseButton button, Vec2 position) {
    pointer_ = position;
    // A repeated down is dropped here, before it could start a second touch or use up a press
    // number.
    if (mouse_.Held(button)) return;
    mouse_.Down(button, ++pressCounter_);
    if (button == MouseButton::Left) OnTouchDown(kMouseTouchId, position);
}

void Input::OnMouseButtonUp(MouseButton button, Vec2 position) {
    pointer_ = position;
    if (!mouse_.Held(button)) return;
    mouse_.Up(button);
    if (button == MouseButton::Left) OnTouchUp(kMouseTouchId, position);
}

// The pointer goes into tracks_, so it must not be kept across a new touch or EndFrame.
Input::TouchTrack* Input::FindLiveTrack(int id) {
    auto found = std::ranges::find_if(
        tracks_, [id](const TouchTrack& t) { return t.current.id == id && !t.Lifted(); });
    return found == tracks_.end() ? nullptr : &*found;
}

void Input::Report(TouchTrack& track, Touch next) {
    // A phase no frame has seen yet must not be overwritten, except that moves merge.
    const bool mergesMove = next.phase == TouchPhase::Moved;
    // Down, move, move, up between two frames leaves Began in current and queues Moved, with the
    // second position, then Ended: three frames show them one by one.
    if (track.pending.empty() && (track.seen || (mergesMove && track.current.phase == TouchPhase::Moved))) {
        track.current = next;
        track.seen = false;
        return;
    }
    if (!track.pending.empty() && mergesMove && track.pending.back().phase == TouchPhase::Moved) {
        track.pending.back() = next;
        return;
    }
    track.pending.push_back(next);
}

void Input::OnTouchDown(int id, Vec2 position) {
    pointer_ = position;
    if (FindLiveTrack(id) != nullptr) return;
    tracks_.push_back(TouchTrack{.current = {id, position, TouchPhase::Began}, .seen = false, .pending = {}});
}

void Input::OnTouchMove(int id, Vec2 position) {
    TouchTrack* track = FindLiveTrack(id);
    if (track == nullptr) return;
    pointer_ = position;
    Report(*track, {id, position, TouchPhase::Moved});
}

void Input::OnTouchUp(int id, Vec2 position) {
    TouchTrack* track = FindLiveTrack(id);
    if (track == nullptr) return;
    pointer_ = position;
    Report(*track, {id, position, TouchPhase::Ended});
}

void Input::OnTouchCancel(int id) {
    TouchTrack* track = FindLiveTrack(id);
    if (track == nullptr) return;
    // A cancel brings no position, so the newest reported one is reused.
    const Vec2 last = track->pending.empty() ? track->current.position : track->pending.back().position;
    Report(*track, {id, last, TouchPhase::Cancelled});
}

void Input::OnGamepadAxis(GamepadAxis axis, float value) {
    axes_[CodeIndex(axis)] = value;
    if (axis == GamepadAxis::LeftTrigger || axis == GamepadAxis::RightTrigger) SetTriggerButton(axis, value);
}

void Input::SetTriggerButton(GamepadAxis axis, float value) {
    const GamepadButton button =
        axis == GamepadAxis::LeftTrigger ? GamepadButton::LeftTrigger : GamepadButton::RightTrigger;
    // A trigger reports many values per pull: 0.5, 0.8, 1 gives one press, because Down ignores a
    // button already held. The counter still advances, which leaves gaps but keeps the order.
    if (value >= kTriggerPressPoint)
        pad_.Down(button, ++pressCounter_);
    else
        pad_.Up(button);
}

void Input::OnGamepadDisconnected() {
    pad_.ReleaseAll();
    axes_.fill(0);
}

void Input::SetTextEntryActive(bool active) {
    // Both the old and the new state count, so a field that opens or closes within the frame marks
    // all of it as typing.
    typedThisFrame_ = typedThisFrame_ || textEntryActive_ || active;
    textEntryActive_ = active;
}

void Input::EndFrame() {
    // The new frame starts out as typing only if a field still has the keyboard.
    typedThisFrame_ = textEntryActive_;
    keys_.EndFrame();
    pad_.EndFrame();
    mouse_.EndFrame();
    wheel_ = 0;
    typedText_.clear();
    // Must come before the loop below: a touch that turns Ended there has to survive until the
    // next call, or no frame would see it lift.
    std::erase_if(tracks_, [](const TouchTrack& t) { return t.pending.empty() && IsLift(t.current.phase); });
    for (TouchTrack& track : tracks_) {
        if (!track.pending.empty()) {
            track.current = track.pending.front();
            track.pending.erase(track.pending.begin());
            track.seen = false;
            continue;
        }
        // With nothing queued, a Began or Moved lasts one frame; marking it seen lets the next
        // event replace it directly.
        track.current.phase = TouchPhase::Stationary;
        track.seen = true;
    }
}

bool Input::PointerHeld(MouseButton button) const {
    if (mouse_.Held(button)) return true;
    // Goes by the phase on show, so a quick tap still counts as held during its Began frame.
    return button == MouseButton::Left &&
           std::ranges::any_of(tracks_, [](const TouchTrack& t) { return !IsLift(t.current.phase); });
}

bool Input::PointerWentDown(MouseButton button) const {
    if (mouse_.Pressed(button)) return true;
    return button == MouseButton::Left && std::ranges::any_of(tracks_, [](const TouchTrack& t) {
               return t.current.phase == TouchPhase::Began;
           });
}

std::vector<Touch> Input::Touches() const {
    std::vector<Touch> touches;
    touches.reserve(tracks_.size());
    for (const TouchTrack& track : tracks_)
        touches.push_back(track.current);
    return touches;
}

// The result points into tracks_ and is good only until the next touch down or EndFrame.
const Touch* Input::FindTouch(int id) const {
    auto found = std::ranges::find_if(tracks_, [id](const TouchTrack& t) { return t.current.id == id; });
    return found == tracks_.end() ? nullptr : &found->current;
}

} // namespace brixelo::rt
