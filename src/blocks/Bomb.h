// A bomb: falls like a boulder, goes off when it lands after a fall or when an explosion reaches it,
// never while it rests, and can be pushed sideways along supported ground.
#pragma once

#include "engine/Block.h"
#include "engine/IDestroyable.h"
#include "runtime/Sprite.h"

#include <memory>
#include <vector>

namespace brixelo {

class Bomb : public Block, public IDestroyable {
public:
    // Explosion half-size per variant: variant 0 blows up 3 x 3 cells, variant 1 5 x 5.
    std::vector<int> explosionRadius{1, 2};
    // Picture per variant.
    std::vector<std::shared_ptr<const rt::Sprite>> sprites;

    int ActiveExplosionRadius() const { return activeExplosionRadius; }
    bool HasExploded() const { return hasExploded; }

    void OnUpdateBlock() override;
    // A push; nobody enters a bomb's cell.
    bool OnInteract(rt::Vec2 from) override;
    bool CompareType(BlockType type) const override { return type == BlockType::Bomb; }
    // Sets the bomb off, so explosions chain from bomb to bomb.
    bool IsDestroyable() override;

protected:
    void OnLoad(int newVariant) override;

private:
    bool IsArmedRestingPlace(const Block& below) const;
    void TryExplode();

    int activeExplosionRadius = 1;
    int fallIterations = 0;
    bool hasExploded = false;
};

} // namespace brixelo
