// A level drawn as a picture: its occupied rectangle with a cell of background around it, each cell the
// tile set's picture for its kind and variant, the top row of the level at the top of the picture.
#include "flow/LevelPicture.h"
#include "flow/PlaceholderTilesets.h"
#include "flow/TileAtlas.h"

#include <gtest/gtest.h>

namespace brixelo {
namespace {

// The texel of atlas cell `cell` that the picture shows at texel (x, y) of a drawn cell.
rt::Color32 AtlasTexel(const rt::Texture& atlas, TileAtlas::Cell cell, int x, int y, int size) {
    const rt::RectInt rect = TileAtlas::CellRect(cell);
    const int step = TileAtlas::kCellTexels / size;
    return atlas.GetPixel(rect.x + x * step, rect.y + y * step);
}

TEST(LevelPictureTest, DrawsEachCellWithItsPictureInPlace) {
    // Flat opaque colours per cell: what is drawn is the atlas texel itself.
    Main::TileSetTextures set;
    set.tex = PlaceholderTilesets::Generate("SD", 1, rt::Color{1, 1, 1, 1}, false);
    set.texHD = PlaceholderTilesets::Generate("HD", 2, rt::Color{1, 1, 1, 1}, true);
    Level level;
    // A wall at the top left and a key two cells right of it, one row down.
    level.SetBlock(-1, 4, BlockType::Wall, 0);
    level.SetBlock(1, 3, BlockType::Pickup, 1);
    for (const bool hd : {false, true}) {
        SCOPED_TRACE(hd ? "high definition" : "standard");
        const int size = hd ? LevelPicture::kHdCellTexels : LevelPicture::kSdCellTexels;
        const rt::Texture& atlas = hd ? *set.texHD : *set.tex;
        const auto picture = LevelPicture::Draw(level, set, hd);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->Width(), 5 * size);
        EXPECT_EQ(picture->Height(), 4 * size);
        // Texture rows count from the bottom: the wall's row is the second from the top.
        EXPECT_EQ(picture->GetPixel(size, 2 * size),
                  AtlasTexel(atlas, TileAtlas::Cell::WallPlain0, 0, 0, size));
        EXPECT_EQ(picture->GetPixel(3 * size + size - 1, size + size - 1),
                  AtlasTexel(atlas, TileAtlas::Cell::Key, size - 1, size - 1, size));
        EXPECT_EQ(picture->GetPixel(0, 0), LevelPicture::kBackground);
        EXPECT_EQ(picture->GetPixel(2 * size, 2 * size), LevelPicture::kBackground);
    }
    EXPECT_EQ(LevelPicture::Draw(Level{}, set, false), nullptr);
}

} // namespace
} // namespace brixelo
