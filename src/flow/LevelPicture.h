// Draws a whole level as one picture with a tile set's block pictures, without a window: each cell
// the picture the editor's picker shows for its kind and variant, over the level's dark background.
#pragma once

#include "flow/Main.h"
#include "runtime/Texture.h"
#include "storage/Level.h"

#include <memory>

namespace brixelo {

class LevelPicture {
public:
    // Texels per cell: standard pictures at their drawn size, high-definition ones at full size.
    static constexpr int kSdCellTexels = 16;
    static constexpr int kHdCellTexels = 32;
    static constexpr rt::Color32 kBackground{18, 16, 24, 255};

    // The level's occupied rectangle, one cell of background around it; a set without its own
    // high-definition atlas draws its standard one at the larger size. Null for a level without cells.
    static std::shared_ptr<rt::Texture> Draw(const Level& level, const Main::TileSetTextures& tileSet,
                                             bool hd);
};

} // namespace brixelo
