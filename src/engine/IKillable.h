// A living block that a falling boulder or a cannon shot can strike.
#pragma once

namespace brixelo {

class IKillable {
public:
    virtual ~IKillable() = default;
    virtual void Kill() = 0;
};

} // namespace brixelo
