/*
 * Composes the picture in memory in two passes over the blocks: the first finds their bounds,
 * which size the texture, and the second blends each block's atlas cell over the filled
 * background.
 */
#include "flow/LevelPicture.h"

#include "flow/BlockCatalogue.h"
#include "flow/TileAtlas.h"

#include <algorithm>
#include <climits>

namespace brixelo {

namespace {

uint8_t Blend(uint8_t over, uint8_t under, uint8_t alpha) {
    // The added 127 rounds to nearest: 200 over 100 at alpha 130 gives 38627 / 255 = 151, where
    // plain truncation would give 150.
    return static_cast<uint8_t>((over * alpha + under * (255 - alpha) + 127) / 255);
}

// Copies one atlas cell onto the picture's cell whose lower-left texel is (left, bottom), sampling every
// `step`th texel of the atlas cell.
void DrawCell(rt::Texture& picture, const rt::Texture& atlas, TileAtlas::Cell cell, int left, int bottom,
              int size) {
    const rt::RectInt source = TileAtlas::CellRect(cell);
    // Whole-number division: a size above the atlas cell's side would make the step 0 and repeat a
    // single texel.
    const int step = TileAtlas::kCellTexels / size;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const rt::Color32 over = atlas.GetPixel(source.x + x * step, source.y + y * step);
            const rt::Color32 under = picture.GetPixel(left + x, bottom + y);
            picture.SetPixel(left + x, bottom + y,
                             {Blend(over.r, under.r, over.a), Blend(over.g, under.g, over.a),
                              Blend(over.b, under.b, over.a), 255});
        }
    }
}

} // namespace

std::shared_ptr<rt::Texture> LevelPicture::Draw(const Level& level, const Main::TileSetTextures& tileSet,
                                                bool hd) {
    if (level.blocks.empty()) return nullptr;
    int minX = INT_MAX;
    int maxX = INT_MIN;
    int minY = INT_MAX;
    int maxY = INT_MIN;
    for (const auto& [position, block] : level.blocks) {
        minX = std::min(minX, static_cast<int>(position.x));
        maxX = std::max(maxX, static_cast<int>(position.x));
        minY = std::min(minY, static_cast<int>(position.y));
        maxY = std::max(maxY, static_cast<int>(position.y));
    }
    const int size = hd ? kHdCellTexels : kSdCellTexels;
    const rt::Texture& atlas = hd && tileSet.texHD ? *tileSet.texHD : *tileSet.tex;
    // The 3 is one for the inclusive span and two for the border: x from -2 to 4 makes 9 cells,
    // 144 texels at 16 each.
    auto picture = std::make_shared<rt::Texture>("Level", (maxX - minX + 3) * size, (maxY - minY + 3) * size);
    const std::vector<rt::Color32> background(
        static_cast<size_t>(picture->Width()) * static_cast<size_t>(picture->Height()), kBackground);
    // Must come before the blocks, because DrawCell blends with the texels already there.
    picture->SetPixels(background);
    for (const auto& [position, block] : level.blocks) {
        const auto cell = BlockCatalogue::PictureOf(block.type, block.variant);
        // A block without a picture shows background, though it still counted towards the bounds.
        if (!cell) continue;
        DrawCell(*picture, atlas, *cell, (static_cast<int>(position.x) - minX + 1) * size,
                 (static_cast<int>(position.y) - minY + 1) * size, size);
    }
    return picture;
}

} // namespace brixelo
