// Receives the player-input requests once per fixed step: the player, the swipe arrow, the editor cursor.
#pragma once

#include "runtime/Math.h"

namespace brixelo {

class IInputListener {
public:
    virtual ~IInputListener() = default;
    // `direction` is four-way (or zero), `rawDirection` the unsnapped one, `percentage` 1 for a full request.
    virtual void OnMove(rt::Vec2 direction, rt::Vec2 rawDirection, float percentage) = 0;
};

} // namespace brixelo
