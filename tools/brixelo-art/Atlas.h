// Tile-set atlases: every block picture of one set drawn into the shared texture's layout.
#pragma once

#include "Image.h"
#include "Themes.h"

namespace brixelo::art {

// The whole atlas, TileAtlas::kWidth × kHeight texels, top row first; `hd` draws every texel,
// otherwise every art pixel covers 2 × 2 texels.
Image BuildAtlas(const Theme& theme, bool hd);
// The level edge picture of the set, one cell of texels.
Image BuildBoundary(const Theme& theme, bool hd);

} // namespace brixelo::art
