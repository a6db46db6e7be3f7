// Plays one level headlessly through the game's level loader and play scene, one fixed step of 0.02 s
// per frame: the load request runs its fades, scene loads and level set-up, and once the player is
// placed a schedule of held directions reaches it through the controller axes, as a stick would.
#pragma once

#include "flow/LoadRequest.h"
#include "platform/headless/HeadlessDriver.h"
#include "play/PlaySimulation.h"

#include <cstdint>
#include <string>
#include <vector>

namespace brixelo::sim {

class LoaderPlay {
public:
    using Result = PlaySimulation::Result;
    using Snapshot = PlaySimulation::Snapshot;
    using InputChange = PlaySimulation::InputChange;

    // Levels and score records are read and written under `storageRoot`.
    explicit LoaderPlay(const std::string& storageRoot);
    LoaderPlay(const LoaderPlay&) = delete;
    LoaderPlay& operator=(const LoaderPlay&) = delete;
    ~LoaderPlay();

    // Runs the request until the player is placed. False, with the reason in `error`, when the level
    // cannot be read.
    bool Load(const LoadRequest& request, std::vector<InputChange> changes, std::string& error);
    void Step();
    int64_t StepsRun() const { return stepsRun; }
    Result GetResult() const;
    Snapshot TakeSnapshot() const;

private:
    rt::Vec2 HeldAt(int64_t step) const;

    platform::HeadlessDriver driver;
    std::vector<InputChange> inputs;
    int64_t stepsRun = 0;
};

} // namespace brixelo::sim
