// The input model: touches, the pointer, keys, and the controller facility of named axes and actions.
#pragma once

namespace brixelo::rt {

class Input {
public:
    // Clears the went-down-this-frame flags; called at the end of every frame.
    void EndFrame() {}
};

} // namespace brixelo::rt
