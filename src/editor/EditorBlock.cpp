/*
 * Keeps the remembered type and variant in step with the sprite renderer, which is switched off
 * for None so that an empty cell draws nothing.
 */
#include "editor/EditorBlock.h"

#include "flow/BlockResources.h"
#include "runtime/SpriteRenderer.h"

namespace brixelo {

void EditorBlock::Set(BlockType newType, int newVariant) {
    type = newType;
    shownVariant = newVariant;
    SpriteRenderer().SetSprite(BlockResources::GetSprite(newType, newVariant));
    SpriteRenderer().SetEnabled(newType != BlockType::None);
}

void EditorBlock::Clear() {
    type = BlockType::None;
    shownVariant = 0;
    SpriteRenderer().SetSprite(nullptr);
    SpriteRenderer().SetEnabled(false);
}

} // namespace brixelo
