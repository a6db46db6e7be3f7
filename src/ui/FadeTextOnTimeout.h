// A label that fades away while the player is idle and comes back on the next touch, also one the
// scene had switched off.
#pragma once

#include "runtime/TextLabel.h"
#include "ui/FadeOnTimeout.h"

namespace brixelo {

class FadeTextOnTimeout : public FadeOnTimeout<rt::TextLabel> {
public:
    explicit FadeTextOnTimeout(rt::TextLabel& textLabel) : FadeOnTimeout(textLabel, false) {}
};

} // namespace brixelo
