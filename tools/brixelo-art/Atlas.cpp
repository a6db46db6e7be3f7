/*
 * Draws the block pictures of a theme at the chosen art resolution, enlarges them to the cell size
 * and places them in the shared atlas layout.
 */
#include "Atlas.h"

#include "BlockArt.h"
#include "flow/TileAtlas.h"

namespace brixelo::art {

namespace {

int ArtPixels(bool hd) {
    return hd ? TileAtlas::kHdArtPixels : TileAtlas::kSdArtPixels;
}

} // namespace

Image BuildAtlas(const Theme& theme, bool hd) {
    const int n = ArtPixels(hd);
    // Whole texels per art pixel, so kCellTexels has to be a multiple of n.
    const int factor = TileAtlas::kCellTexels / n;
    Image atlas(TileAtlas::kWidth, TileAtlas::kHeight);
    for (int i = 0; i < TileAtlas::kCellCount; ++i) {
        const auto cell = static_cast<TileAtlas::Cell>(i);
        const Image picture = DrawBlock(cell, theme, n).Scaled(factor);
        // CellRect counts from the bottom; the image counts rows from the top.
        const rt::RectInt rect = TileAtlas::CellRect(cell);
        // A cell with rect.y = 0 ends on the last rows of the image.
        picture.CopyInto(atlas, rect.x, TileAtlas::kHeight - rect.y - rect.height);
    }
    return atlas;
}

Image BuildBoundary(const Theme& theme, bool hd) {
    const int n = ArtPixels(hd);
    return DrawBoundary(theme, n).Scaled(TileAtlas::kCellTexels / n);
}

} // namespace brixelo::art
