// Builds recording and playback into the play scenes as they load: "Core" gets a replay recorder that
// saves every won play, "Core Replay" the swipe arrow and the replay loader that drives its player.
#pragma once

#include "runtime/Component.h"

namespace brixelo {

namespace rt {
class Runtime;
class Scene;
} // namespace rt

class ReplayScenes : public rt::Component {
public:
    // Call once per runtime, after the play scenes are registered. Without `savePlays` the recorder
    // records, and its owner saves what it wants.
    static void Install(rt::Runtime& runtime, bool savePlays = true);

    explicit ReplayScenes(bool savePlays) : saves(savePlays) {}

protected:
    void OnCreate() override;

private:
    void OnSceneLoaded(rt::Scene& scene);

    bool saves = true;
};

} // namespace brixelo
