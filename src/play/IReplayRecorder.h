// Records the inputs of one play so that a won play can be saved as a replay.
#pragma once

#include "runtime/Math.h"

namespace brixelo {

class Core;

class IReplayRecorder {
public:
    virtual ~IReplayRecorder() = default;
    // Every accepted step input, in order.
    virtual void OnMove(rt::Vec2 direction) = 0;
    // The first move of the attempt `core` has been counted.
    virtual void OnStart(Core& core) = 0;
    // The attempt was won: write the replay.
    virtual void Save() = 0;
};

} // namespace brixelo
