// A teleporter: a sending one (variant 0) moves the player who walks into it to the next teleporter
// along the line of travel; a receiving one (variant 1) is only ever a destination and a walkable cell.
#pragma once

#include "engine/Block.h"
#include "runtime/AudioClip.h"
#include "runtime/Sprite.h"
#include "runtime/Subscription.h"

#include <memory>
#include <vector>

namespace brixelo {

class Teleporter : public Block {
public:
    // The search reaches cells 1 to maxDistance - 1 away: by default the whole line of the world.
    int maxDistance = kWholeLine;
    // Frames of the sending teleporter.
    std::vector<std::shared_ptr<const rt::Sprite>> animationSprites;
    std::shared_ptr<const rt::Sprite> recieverSprite;
    const rt::AudioClip* warpSound = nullptr;

    // One more than the farthest two cells of a row or column inside the bounds can be apart.
    static constexpr int kWholeLine = 83;
    // Seconds each frame of the sending teleporter is shown.
    static constexpr float kFrameSeconds = 0.1F;

    bool CanWarp() const { return canWarp; }
    bool Animated() const { return animated; }
    int ActiveFrame() const { return activeFrame; }

    // A warp, or a step onto this cell.
    bool OnInteract(rt::Vec2 from) override;
    bool CompareType(BlockType type) const override { return type == BlockType::Teleporter; }

protected:
    void OnLoad(int newVariant) override;
    void OnDisable() override;

private:
    Block* FindDestination(rt::Vec2 direction, int& distance) const;
    void ShowNextFrame();

    int activeFrame = 0;
    bool canWarp = true;
    bool animated = true;
    rt::Subscription updateSprite;
};

} // namespace brixelo
