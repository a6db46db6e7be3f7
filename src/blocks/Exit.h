// The exit: walkable at all times; once the play rules open it, stepping onto it wins the level.
#pragma once

#include "engine/Block.h"
#include "runtime/AudioClip.h"
#include "runtime/Sprite.h"
#include "runtime/Subscription.h"
#include "runtime/TweenHandle.h"

#include <memory>

namespace brixelo {

namespace rt {
class SpriteRenderer;
}

class Exit : public Block {
public:
    std::shared_ptr<const rt::Sprite> open;
    std::shared_ptr<const rt::Sprite> closed;
    // Played shortly after the exit opens.
    const rt::AudioClip* openSound = nullptr;
    // A pointer shown above the open exit, on a child object of the exit.
    rt::SpriteRenderer* arrow = nullptr;

    bool IsOpen() const { return isOpen; }
    // Opens the exit; the play rules call it with true only, and opening an open exit does nothing.
    void SetOpen(bool state);

    bool OnInteract(rt::Vec2 from) override;
    bool CompareType(BlockType type) const override { return type == BlockType::Exit; }

protected:
    void OnLoad(int newVariant) override;

private:
    void ShowArrow();

    bool isOpen = false;
    rt::TweenHandle punchScaleTweener;
    rt::TweenHandle arrowTween;
    // Pending one-shots, ending with the exit.
    rt::Subscription openSoundTimer;
    rt::Subscription arrowHideTimer;
};

} // namespace brixelo
