// Plays a recorded play in the "Core Replay" scene behind the main menu: 2 s after the scene starts it
// hands the player one recorded move per fixed step once that move's time has come, shows the swipe
// arrow for it, and 1 s after the last move unloads the replay scene and the loader's scene, which
// tells the menu to start the next one. The replayed player cannot die.
#pragma once

#include "runtime/Component.h"
#include "runtime/Handle.h"
#include "runtime/Routine.h"
#include "storage/Replay.h"

#include <optional>

namespace brixelo {

class InputArrow;
class Player;

class ReplayLoader : public rt::Component {
public:
    static constexpr float kStartWait = 2;
    static constexpr float kUnloadWait = 1;

    // `arrow` may be null (no arrow shown).
    ReplayLoader(Player& replayPlayer, InputArrow* replayArrow);

    // Asks the level loader for the replay's level in "Core Replay", beside the scenes already loaded,
    // and keeps the replay for the loader that scene brings. Nothing for none or a replay without a
    // level; a level that cannot be found is logged and skipped.
    static void DisplayReplay(std::optional<Replay> replay);
    static const std::optional<Replay>& ActiveReplay() { return activeReplay; }

    // Playback time in seconds; -1 once the replay has ended.
    float PlaybackTime() const { return t; }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    rt::Routine Play();
    void PlaybackStep();
    rt::Routine Unload();
    void UnloadScenes();

    static inline std::optional<Replay> activeReplay;

    rt::Handle<Player> player;
    rt::Handle<InputArrow> arrow;
    float t = 0;
    bool playing = false;
};

} // namespace brixelo
