/*
 * Drives widget focus from two per-frame callbacks. UpdateInput turns the stick and the confirm
 * action into moves and presses; it is subscribed when a widget is added or the manager resumes,
 * and cancelled by a pause or when the last widget is removed. InputTypeCheck runs from OnStart to
 * OnDestroy and follows the pointer and the inactivity clock. They share the selection and the
 * active input type: the stick sets the type to controller, a pointer press sets it to touch and
 * clears the selection. Widgets and scopes are held by handles that may expire, so expired ones
 * are skipped or swept out.
 */
#include "ui/ButtonInputManager.h"

#include "presentation/SoundManager.h"
#include "runtime/ControllerBindings.h"
#include "runtime/GameObject.h"
#include "runtime/Runtime.h"
#include "ui/IInputReference.h"

#include <algorithm>
#include <cmath>

namespace brixelo {

void ButtonInputManager::AddButton(IInputFocus& button) {
    if (instance != nullptr) instance->Add(button);
}

void ButtonInputManager::RemoveButton(IInputFocus& button) {
    if (instance != nullptr) instance->Remove(button);
}

void ButtonInputManager::Pause() {
    if (instance == nullptr || instance->paused) return;
    // Only UpdateInput stops; InputTypeCheck goes on counting inactivity during a pause.
    instance->disposeable.Cancel();
    instance->paused = true;
}

void ButtonInputManager::Resume() {
    if (instance == nullptr || !instance->paused) return;
    instance->paused = false;
    // Add does not subscribe while paused, so widgets added meanwhile are first served from here.
    if (!instance->buttons.empty()) instance->Subscribe();
}

void ButtonInputManager::Select(IInputFocus& button) {
    if (instance == nullptr) return;
    instance->selection = FocusHandle(button);
    // On touch the selection is recorded without a highlight, and the next stick move starts from
    // it.
    if (instance->activeInput == ActiveInputType::Controller) button.OnSelect();
}

void ButtonInputManager::Focus(IInputFocus& button) {
    if (instance == nullptr) return;
    IInputFocus* old = instance->selection.Get();
    if (old != nullptr && old != &button) old->OnDeselect();
    Select(button);
}

void ButtonInputManager::PushScope(rt::GameObject& root) {
    // Removing first keeps a root in the list once: pushing it again moves it to the top, and one
    // pop is enough.
    PopScope(root);
    scopes.push_back(rt::HandleOf(&root));
}

void ButtonInputManager::PopScope(rt::GameObject& root) {
    std::erase_if(scopes, [&](const auto& handle) { return !handle || handle.Get() == &root; });
}

bool ButtonInputManager::InScope(const rt::GameObject& object) {
    // Expired scopes on top are dropped, so an object destroyed without PopScope does not go on
    // limiting navigation.
    while (!scopes.empty() && !scopes.back())
        scopes.pop_back();
    if (scopes.empty()) return true;
    const rt::GameObject* scope = scopes.back().Get();
    // The walk starts at the object itself, so the scope's root counts as inside.
    for (const rt::GameObject* at = &object; at != nullptr; at = at->Parent())
        if (at == scope) return true;
    return false;
}

ActiveInputType ButtonInputManager::GetActiveInputType() {
    return instance != nullptr ? instance->activeInput : ActiveInputType::Unspecified;
}

void ButtonInputManager::OnCreate() {
    instance.Claim(*this);
    // A manager of another scene waits without taking widgets away from the serving one.
    if (instance != this) return;
    // Widgets that registered before this manager existed (windows kept across scene loads).
    for (IInputReference* reference : IInputReference::Registered())
        if (reference->focus != nullptr) Add(*reference->focus);
}

void ButtonInputManager::OnStart() {
    inputTypeCheck = GetRuntime().GetStreams().EveryFrame([this] { InputTypeCheck(); });
}

void ButtonInputManager::OnDestroy() {
    instance.Release(*this);
    disposeable.Cancel();
    inputTypeCheck.Cancel();
}

void ButtonInputManager::Add(IInputFocus& button) {
    buttons.push_back(FocusHandle(button));
    if (!paused) Subscribe();
}

void ButtonInputManager::Remove(IInputFocus& button) {
    // No other widget takes over here; the selection stays empty until a stick move or Select
    // fills it.
    if (selection.Get() == &button) {
        button.OnDeselect();
        selection.Reset();
    }
    // Erases a single entry, so a widget added twice stays registered until it is removed twice.
    auto it = std::ranges::find_if(buttons, [&](const auto& handle) { return handle.Get() == &button; });
    if (it != buttons.end()) buttons.erase(it);
    std::erase_if(buttons, [](const auto& handle) { return !handle; });
    if (buttons.empty()) disposeable.Cancel();
}

void ButtonInputManager::Subscribe() {
    if (disposeable.Active()) return;
    disposeable = GetRuntime().GetStreams().EveryFrame([this] { UpdateInput(); });
}

void ButtonInputManager::UpdateInput() {
    if (paused) return;
    const rt::Input& input = GetRuntime().GetInput();
    const rt::Controller& controller = input.GetController();
    const rt::Vec2 raw{controller.Axis(rt::controls::kMoveHorizontal),
                       controller.Axis(rt::controls::kMoveVertical)};
    // canMove allows one move per push: after a move both axes must read 0 before the next. It
    // starts false, so a stick already held when the manager appears moves nothing.
    if (raw.x == 0 && raw.y == 0) {
        canMove = true;
    } else if ((std::fabs(raw.x) > kMoveThreshold || std::fabs(raw.y) > kMoveThreshold) && canMove) {
        // Only the stronger axis counts: (0.6, 0.3) becomes (0.6, 0). A tie goes to the vertical
        // one.
        const rt::Vec2 direction =
            std::fabs(raw.x) > std::fabs(raw.y) ? rt::Vec2{raw.x, 0} : rt::Vec2{0, raw.y};
        TrySwitchButton(direction);
        SetInputType(ActiveInputType::Controller);
        canMove = false;
    }
    // Enter also ends a text entry; that press belongs to the field, not to the selection.
    if (!controller.WentDown(rt::controls::kConfirm) || input.TypingThisFrame()) return;
    if (IInputFocus* current = selection.Get()) current->OnConfirm();
    SetInputType(ActiveInputType::Controller);
}

void ButtonInputManager::TrySwitchButton(rt::Vec2 direction) {
    // Swept before the empty test, because FirstInScope reads front() and needs a live entry
    // there.
    std::erase_if(buttons, [](const auto& handle) { return !handle; });
    if (paused || buttons.empty()) return;
    // A selection outside the newest scope, such as a menu button behind a window opened since, is
    // dropped so that the move starts inside the scope.
    if (selection && !InScope(selection->FocusComponent().Owner())) {
        selection->OnDeselect();
        selection.Reset();
    }
    if (!selection) selection = FirstInScope();
    IInputFocus* old = selection.Get();
    IInputFocus* next = NearestInDirection(old->FocusComponent().Owner().Position().XY(), direction);
    if (next == nullptr) return;
    // The old widget may never have been highlighted, having been selected on touch or just picked
    // above, so OnDeselect has to cope without an earlier OnSelect.
    old->OnDeselect();
    selection = FocusHandle(*next);
    next->OnSelect();
    SoundManager::PlaySound(moveSound, {1, 1}, "UI");
}

// Registration order decides which widget comes first.
rt::Handle<IInputFocus> ButtonInputManager::FirstInScope() const {
    for (const auto& handle : buttons)
        if (handle && InScope(handle->FocusComponent().Owner())) return handle;
    return buttons.front();
}

IInputFocus* ButtonInputManager::NearestInDirection(rt::Vec2 from, rt::Vec2 direction) const {
    IInputFocus* best = nullptr;
    float bestDistance = 0;
    for (const auto& handle : buttons) {
        IInputFocus* candidate = handle.Get();
        if (candidate == nullptr || candidate == selection.Get()) continue;
        const rt::GameObject& object = candidate->FocusComponent().Owner();
        if (!object.ActiveInHierarchy() || !InScope(object)) continue;
        const rt::Vec2 offset = object.Position().XY() - from;
        // The direction keeps the stick's strength, so a lighter push narrows the cone. At 1.0 the
        // cosine must exceed 0.15, about 81 degrees to either side; at 0.3 it must exceed 0.5,
        // which is 60 degrees.
        if (rt::Vec2::Dot(direction, offset.Normalized()) <= kDirectionCone) continue;
        const float distance = offset.Length();
        // At equal distance the widget registered earlier wins.
        if (best != nullptr && distance >= bestDistance) continue;
        best = candidate;
        bestDistance = distance;
    }
    return best;
}

void ButtonInputManager::InputTypeCheck() {
    timeoutTime += GetRuntime().Time().DeltaTime();
    // The flag makes the notice go out once per quiet spell instead of every frame.
    if (timeoutTime > kTimeoutSeconds && !isTimedOut) {
        isTimedOut = true;
        OnInputTimeout.Notify(true);
    }
    if (paused || !GetRuntime().GetInput().PointerWentDown(rt::MouseButton::Left)) return;
    // A press at 3 s leaves the clock running and one at 6 s sets it to 0, so presses 3 s apart
    // reset it every second time.
    if (timeoutTime > kTouchResetSeconds) {
        timeoutTime = 0;
        OnInputTimeout.Notify(false);
        isTimedOut = false;
    }
    if (IInputFocus* current = selection.Get()) current->OnDeselect();
    selection.Reset();
    SetInputType(ActiveInputType::TouchOrMouse);
}

void ButtonInputManager::SetInputType(ActiveInputType type) {
    if (type == activeInput) return;
    // Stored before the notice, so a listener that reads the type during it sees the new one.
    activeInput = type;
    OnInputFocusChanged.Notify(type);
}

} // namespace brixelo
