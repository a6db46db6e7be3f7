/*
 * Crawls along walls by trying the right-hand cell first, then the cell ahead, then turning left.
 * Each update also refreshes the picture and kills a player one cell away, before any turn or
 * move. The turn count and the one-tick pause carry over between updates and shape the next one.
 * Being killed stops the ticking, explodes the surroundings and may fill them with diamonds.
 */
#include "blocks/Spider.h"

#include "blocks/PlayEvents.h"
#include "engine/BlockManager.h"
#include "runtime/SpriteRenderer.h"

namespace brixelo {

namespace {
// Directions are numbered counter-clockwise: right 0, up 1, left 2, down 3.
Direction Clockwise(Direction d) {
    // Adding 3 steps back by one without going negative: right (0) becomes 3, which is down.
    return Direction((d.direction + 3) % 4);
}

Direction CounterClockwise(Direction d) {
    return Direction((d.direction + 1) % 4);
}
} // namespace

void Spider::OnLoad(int newVariant) {
    wallRotations = 0;
    pauseOnce = false;
    facing = Direction(kUp);
    activeSpriteIndex = 0;
    SpriteRenderer().SetSprite(down);
    if (newVariant == 0) {
        dropDiamonds = true;
        useAnimationSprites = false;
    } else if (newVariant == 1) {
        dropDiamonds = false;
        useAnimationSprites = true;
        if (!animationSprites.empty()) SpriteRenderer().SetSprite(animationSprites.front());
    }
}

void Spider::OnUpdateBlock() {
    // A spider is updated on every tick, moving or not.
    BlockManager::AddUpdateCheck(Pos());
    const rt::Vec2 rightHand = RightHand();
    UpdatePicture();
    // The tick after running into a block is spent standing: the picture has changed, but the
    // player check, the turn and the move all wait.
    if (pauseOnce) {
        pauseOnce = false;
        return;
    }
    KillNeighbouringPlayer();
    Block* beside = nullptr;
    // The count is cleared on running into a block or on loading. In open space the spider turns
    // right on four ticks, up to right, down, left and up again, and then keeps going up.
    if (!BlockManager::TryGet(Pos() + rightHand, beside) && wallRotations < kMaxWallRotations) {
        TurnRight();
        ++wallRotations;
    }
    if (Move(Ahead(), rt::Ease::Linear)) return;
    Block* blocking = nullptr;
    // If the move failed with no block ahead, the spider still turns left, but without pausing or
    // clearing its turn count.
    if (BlockManager::TryGet(Pos() + Ahead(), blocking)) {
        wallRotations = 0;
        pauseOnce = true;
    }
    TurnLeft();
}

void Spider::UpdatePicture() {
    if (useAnimationSprites) {
        if (animationSprites.empty()) return;
        activeSpriteIndex = (activeSpriteIndex + 1) % static_cast<int>(animationSprites.size());
        SpriteRenderer().SetSprite(animationSprites[static_cast<size_t>(activeSpriteIndex)]);
        return;
    }
    switch (facing.direction) {
    case kRight:
        SpriteRenderer().SetSprite(right);
        break;
    case kUp:
        SpriteRenderer().SetSprite(up);
        break;
    case kLeft:
        SpriteRenderer().SetSprite(left);
        break;
    default:
        SpriteRenderer().SetSprite(down);
        break;
    }
}

void Spider::KillNeighbouringPlayer() const {
    Block* player = PlayEvents::GetPlayer();
    if (player == nullptr) return;
    // The dot product is the squared distance: an offset of (1, 0) gives 1 and kills, while (1, 1)
    // gives 2 and does not.
    const rt::Vec2 offset = player->Pos() - Pos();
    // Diagonal neighbours are safe.
    if (rt::Vec2::Dot(offset, offset) != 1) return;
    if (auto* killable = dynamic_cast<IKillable*>(player)) killable->Kill();
}

void Spider::TurnRight() {
    facing = Clockwise(facing);
}

void Spider::TurnLeft() {
    facing = CounterClockwise(facing);
}

rt::Vec2 Spider::RightHand() const {
    return static_cast<rt::Vec2>(Clockwise(facing));
}

void Spider::Kill() {
    SetTickable(false);
    // Copied before the blast, so the diamonds are laid around the same cell whatever the blast
    // does to this block.
    const rt::Vec2 cell = Pos();
    BlockManager::ExplodeArea(cell, 1, 1, true, true);
    if (dropDiamonds) BlockManager::FillArea(cell, 1, 1, BlockType::Pickup, 0);
}

} // namespace brixelo
