// Sand: dug away when the player walks into it, and blown away by explosions.
#pragma once

#include "engine/Block.h"
#include "engine/IDestroyable.h"
#include "runtime/AudioClip.h"
#include "runtime/Sprite.h"

#include <memory>
#include <vector>

namespace brixelo {

class Sand : public Block, public IDestroyable {
public:
    const rt::AudioClip* obtain = nullptr;
    std::vector<std::shared_ptr<const rt::Sprite>> sprites;

    // Digs the sand away; the player moves in on the same step.
    bool OnInteract(rt::Vec2 from) override;
    bool CompareType(BlockType type) const override { return type == BlockType::Sand; }
    bool IsDestroyable() override { return true; }

protected:
    void OnLoad(int newVariant) override;
};

} // namespace brixelo
