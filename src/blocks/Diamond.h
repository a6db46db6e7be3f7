// A pickup: by variant a diamond, which falls and counts toward opening the exit, or a key, which
// stays put and opens one lock. The player collects both by stepping in; explosions leave them.
#pragma once

#include "engine/Block.h"
#include "engine/IDestroyable.h"
#include "runtime/AudioClip.h"
#include "runtime/Sprite.h"
#include "runtime/TweenHandle.h"

#include <memory>

namespace brixelo {

class Diamond : public Block, public IDestroyable {
public:
    const rt::AudioClip* obtainDiamond = nullptr;
    const rt::AudioClip* obtainKey = nullptr;
    std::shared_ptr<const rt::Sprite> diamondSprite;
    std::shared_ptr<const rt::Sprite> keySprite;

    bool HasGravity() const { return hasGravity; }

    void OnUpdateBlock() override;
    // Collects the pickup: it leaves the grid and fades out where it is; the player enters.
    bool OnInteract(rt::Vec2 from) override;
    bool CompareType(BlockType type) const override { return type == BlockType::Pickup; }
    bool IsDestroyable() override { return false; }

protected:
    void OnLoad(int newVariant) override;
    void OnStart() override;

private:
    rt::TweenHandle colorTween;
    rt::TweenHandle collectScale;
    rt::TweenHandle collectFade;
    bool hasGravity = true;
};

} // namespace brixelo
