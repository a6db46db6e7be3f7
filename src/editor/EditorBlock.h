// The placeholder the editor puts into a grid cell: it registers in the grid like every block but only
// shows the picture of the block type and variant it stands for, and remembers both.
#pragma once

#include "engine/Block.h"

namespace brixelo {

class EditorBlock : public Block {
public:
    BlockType Type() const { return type; }
    int Variant() const { return shownVariant; }

    bool CompareType(BlockType t) const override { return t == type; }
    // Shows the catalogue picture of (type, variant); `None` shows nothing.
    void Set(BlockType newType, int newVariant);
    void Clear();

protected:
    void OnLoad(int /*newVariant*/) override {}

private:
    BlockType type = BlockType::None;
    int shownVariant = 0;
};

} // namespace brixelo
