// The tweening facility: runs every tween once per frame.
#pragma once

namespace brixelo::rt {

class TweenManager {
public:
    void Update(float /*deltaTime*/, float /*unscaledDeltaTime*/) {}
};

} // namespace brixelo::rt
