// A wall: blocks the way. The destroyable variant is removed by explosions.
#pragma once

#include "engine/Block.h"
#include "engine/IDestroyable.h"
#include "runtime/Sprite.h"

#include <memory>
#include <vector>

namespace brixelo {

class Wall : public Block, public IDestroyable {
public:
    std::vector<std::shared_ptr<const rt::Sprite>> wallDestroyable;
    std::vector<std::shared_ptr<const rt::Sprite>> wallNormal;

    bool CanDestroy() const { return canDestroy; }

    bool CompareType(BlockType type) const override { return type == BlockType::Wall; }
    bool IsDestroyable() override { return canDestroy; }

protected:
    void OnLoad(int newVariant) override;

private:
    bool canDestroy = false;
};

} // namespace brixelo
