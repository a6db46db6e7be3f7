/*
 * Cuts one cell out of a texture as a centred sprite and names it by its cell index, such as "Tile
 * 12" for Diamond.
 */
#include "flow/TileAtlas.h"

namespace brixelo {

std::shared_ptr<const rt::Sprite> TileAtlas::CutSprite(const std::shared_ptr<rt::Texture>& texture,
                                                       Cell cell) {
    return std::make_shared<const rt::Sprite>(CellName(cell), texture, CellRect(cell), rt::Vec2{0.5F, 0.5F},
                                              kPixelsPerUnit);
}

std::string TileAtlas::CellName(Cell cell) {
    return "Tile " + std::to_string(static_cast<int>(cell));
}

} // namespace brixelo
