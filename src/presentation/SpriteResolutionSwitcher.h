// Swaps the picture of the sprite renderer on its object (or a child) for its high-resolution twin
// each time it is enabled.
#pragma once

#include "runtime/Component.h"

namespace brixelo {

namespace rt {
class SpriteRenderer;
}

class SpriteResolutionSwitcher : public rt::Component {
public:
    // The sheet that holds the high-resolution pictures.
    static constexpr int kHighResolutionSheet = 1;

protected:
    void OnEnable() override;

private:
    rt::SpriteRenderer* spriteRenderer = nullptr;
};

} // namespace brixelo
