// A spider: crawls one cell per tick with a wall on its right-hand side, kills the player next to it,
// and, killed by a boulder or a cannon shot, explodes and may leave diamonds. Acts after every other
// block of a tick.
#pragma once

#include "engine/Block.h"
#include "engine/IDestroyable.h"
#include "engine/IKillable.h"
#include "runtime/Direction.h"
#include "runtime/Sprite.h"

#include <memory>
#include <vector>

namespace brixelo {

class Spider : public Block, public IKillable, public IDestroyable {
public:
    using SpritePtr = std::shared_ptr<const rt::Sprite>;

    // Pictures for the four facings.
    SpritePtr left;
    SpritePtr right;
    SpritePtr down;
    SpritePtr up;
    // Frames of the animated variant.
    std::vector<SpritePtr> animationSprites;

    static constexpr float kExecutionOrder = -1000;
    // Right turns allowed between two runs into a block; then it walks straight on.
    static constexpr int kMaxWallRotations = 4;

    Direction Facing() const { return facing; }
    bool DropsDiamonds() const { return dropDiamonds; }
    bool UsesAnimationSprites() const { return useAnimationSprites; }
    int WallRotations() const { return wallRotations; }
    bool PausesOnce() const { return pauseOnce; }

    void OnUpdateBlock() override;
    float OnExecutionOrder() const override { return kExecutionOrder; }
    bool CompareType(BlockType type) const override { return type == BlockType::Spider; }
    // Struck by a falling boulder or a cannon shot.
    void Kill() override;
    // An explosion removes a spider silently.
    bool IsDestroyable() override { return true; }

protected:
    void OnLoad(int newVariant) override;

private:
    void UpdatePicture();
    void KillNeighbouringPlayer() const;
    void TurnRight();
    void TurnLeft();
    rt::Vec2 Ahead() const { return static_cast<rt::Vec2>(facing); }
    rt::Vec2 RightHand() const;

    bool dropDiamonds = true;
    bool useAnimationSprites = false;
    int wallRotations = 0;
    int activeSpriteIndex = 0;
    bool pauseOnce = false;
    // Stands in for a rotated helper transform: its up is the facing, its right the right-hand side.
    Direction facing{kUp};

    static constexpr int32_t kRight = 0;
    static constexpr int32_t kUp = 1;
    static constexpr int32_t kLeft = 2;
    static constexpr int32_t kDown = 3;
};

} // namespace brixelo
