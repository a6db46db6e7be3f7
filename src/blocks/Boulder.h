// A boulder: falls whenever the cell below is free, rolls off walls, pickups and other boulders to a
// free side, kills a living block it lands on after a fall, and can be pushed sideways when supported.
// The mossy variant never rolls and cannot be pushed.
#pragma once

#include "engine/Block.h"
#include "engine/IDestroyable.h"
#include "runtime/AudioClip.h"
#include "runtime/Sprite.h"
#include "runtime/Subscription.h"
#include "runtime/TweenHandle.h"

#include <array>
#include <memory>
#include <vector>

namespace brixelo {

class Boulder : public Block, public IDestroyable {
public:
    // Kinds a boulder rolls off.
    static constexpr std::array<BlockType, 3> solidBlockTypes{BlockType::Wall, BlockType::Pickup,
                                                              BlockType::Boulder};

    std::vector<std::shared_ptr<const rt::Sprite>> spriteNormal;
    std::vector<std::shared_ptr<const rt::Sprite>> spriteMossy;
    // Played when the boulder is pushed.
    const rt::AudioClip* move = nullptr;
    // Played when the boulder lands or is pushed.
    const rt::AudioClip* hitGround = nullptr;

    // Cells fallen since the boulder last rested.
    int FallIterations() const { return fallIterations; }
    bool CanTumble() const { return canTumble; }
    bool CanBePushed() const { return canBePushed; }

    void OnUpdateBlock() override;
    void OnMoved() override;
    // A push; nobody enters a boulder's cell.
    bool OnInteract(rt::Vec2 from) override;
    bool CompareType(BlockType type) const override { return type == BlockType::Boulder; }
    bool IsDestroyable() override { return true; }

protected:
    void OnLoad(int newVariant) override;

private:
    // Whether the boulder rests on something solid; rolls to a free side when it can.
    bool TryTumble();
    bool SideIsFree(float dx) const;
    void Land();
    void Shake();

    static constexpr float kPictureResetDelay = 0.1F;

    int fallIterations = 0;
    rt::TweenHandle shakeTween;
    rt::Subscription pictureReset;
    bool canTumble = true;
    bool canBePushed = true;
};

} // namespace brixelo
