// What an explosion asks of a block it reaches.
#pragma once

namespace brixelo {

class IDestroyable {
public:
    virtual ~IDestroyable() = default;
    // Whether the explosion removes this block; also the block's notice that an explosion reached it.
    virtual bool IsDestroyable() = 0;
};

} // namespace brixelo
