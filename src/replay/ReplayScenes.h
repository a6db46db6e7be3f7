// Extends the level scenes with recording and playback: "Core" gets a replay recorder that
// saves every won play, "Core Replay" the swipe arrow and the replay loader that drives its player.
#pragma once

#include "runtime/Component.h"

namespace brixelo {

namespace rt {
class Runtime;
}

struct LevelSceneParts;

class ReplayScenes : public rt::Component {
public:
    // Call once per runtime, after the game's services (and their level scenes) have started. Without
    // `savePlays` the recorder records, and its owner saves what it wants.
    static void Install(rt::Runtime& runtime, bool savePlays = true);

    explicit ReplayScenes(bool savePlays) : saves(savePlays) {}

protected:
    void OnCreate() override;

private:
    void AddRecorder(const LevelSceneParts& parts);
    void AddPlayback(const LevelSceneParts& parts);

    bool saves = true;
};

} // namespace brixelo
