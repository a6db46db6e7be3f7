/*
 * Feeds the script's changes to the runtime's input as key presses, one fixed step at a time.
 * next_ marks the first change not yet played and step_ the script's own clock, which stands still
 * until a player is enabled and the grid ticks. held_ and tapped_ remember which keys are down so
 * that each gets its release.
 */
#include "app/ScriptedKeys.h"

#include "blocks/Player.h"
#include "engine/BlockManager.h"
#include "play/Core.h"
#include "runtime/Input.h"
#include "runtime/Runtime.h"

#include <utility>

namespace brixelo {

namespace {

// The arrow key of a held direction; none for a release.
std::optional<rt::KeyCode> ArrowOf(rt::Vec2 direction) {
    // Horizontal wins over vertical: (1, 1) gives the right arrow.
    if (direction.x > 0) return rt::KeyCode::RightArrow;
    if (direction.x < 0) return rt::KeyCode::LeftArrow;
    if (direction.y > 0) return rt::KeyCode::UpArrow;
    if (direction.y < 0) return rt::KeyCode::DownArrow;
    return std::nullopt;
}

} // namespace

void ScriptedKeys::OnStart() {
    OnEveryFixedStep([this] { Step(); });
}

void ScriptedKeys::Step() {
    rt::Input& input = GetRuntime().GetInput();
    // Comes before the readiness check: if the tap stopped the grid, the key must still go up on
    // the next step.
    if (tapped_) input.OnKeyUp(*std::exchange(tapped_, std::nullopt));
    const Player* player = Core::GetPlayer();
    if (player == nullptr || !player->Enabled() || !BlockManager::IsTicking()) return;
    const auto& changes = script_.Changes();
    // Changes must be sorted by step. With steps 0, 0 and 3, the first two play in order on the
    // first counted step and the third on the fourth.
    for (; next_ < changes.size() && changes[next_].step <= step_; ++next_) {
        const InputScript::Change& change = changes[next_];
        if (change.tap) {
            // Escape is the game's back key.
            input.OnKeyDown(rt::KeyCode::Escape);
            tapped_ = rt::KeyCode::Escape;
            continue;
        }
        // The old arrow goes up before the new one goes down, so two are never held together; a
        // zero direction just releases.
        Release();
        held_ = ArrowOf(change.direction);
        if (held_) input.OnKeyDown(*held_);
    }
    ++step_;
}

void ScriptedKeys::Release() {
    if (held_) GetRuntime().GetInput().OnKeyUp(*std::exchange(held_, std::nullopt));
}

} // namespace brixelo
