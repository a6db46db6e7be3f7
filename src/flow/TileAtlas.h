// The layout of the shared block texture: its size, the size of one cell, and which cell holds which
// block picture. Every tile set, standard or high-definition, is drawn to this one layout so that a
// tile-set switch can copy its pixels straight into the shared texture; the art tool follows this file.
#pragma once

#include "runtime/Math.h"
#include "runtime/Sprite.h"
#include "runtime/Texture.h"

#include <cstdint>
#include <memory>
#include <string>

namespace brixelo {

class TileAtlas {
public:
    // Cells per row and per column.
    static constexpr int kColumns = 8;
    static constexpr int kRows = 8;
    // Texels per cell in the texture. Standard art is drawn at kSdArtPixels per cell and stored with
    // every art pixel doubled; high-definition art uses every texel.
    static constexpr int kCellTexels = 32;
    static constexpr int kSdArtPixels = 16;
    static constexpr int kHdArtPixels = 32;
    static constexpr int kWidth = kColumns * kCellTexels;
    static constexpr int kHeight = kRows * kCellTexels;
    // One cell covers one grid cell in the world.
    static constexpr float kPixelsPerUnit = kCellTexels;

    // Cells in reading order: index i is column i % kColumns of row i / kColumns, rows counted from the
    // top of the picture. The values are the layout; append new cells, never renumber.
    enum class Cell : int32_t {
        WallPlain0 = 0,
        WallPlain1 = 1,
        WallDestroyable0 = 2,
        WallDestroyable1 = 3,
        Sand0 = 4,
        Sand1 = 5,
        Sand2 = 6,
        Sand3 = 7,
        Boulder0 = 8,
        Boulder1 = 9,
        BoulderMossy0 = 10,
        BoulderMossy1 = 11,
        Diamond = 12,
        Key = 13,
        ExitClosed = 14,
        ExitOpen = 15,
        ExitArrow = 16,
        Lock = 17,
        PlayerLeft = 18,
        PlayerRight = 19,
        PlayerForward = 20,
        PlayerBack = 21,
        SpiderLeft = 22,
        SpiderRight = 23,
        SpiderDown = 24,
        SpiderUp = 25,
        SpiderFrame0 = 26,
        SpiderFrame1 = 27,
        SpiderFrame2 = 28,
        SpiderFrame3 = 29,
        BombSmall = 30,
        BombBig = 31,
        CannonSplit = 32,
        CannonVertical = 33,
        CannonHorizontal = 34,
        TeleporterFrame0 = 35,
        TeleporterFrame1 = 36,
        TeleporterFrame2 = 37,
        TeleporterFrame3 = 38,
        TeleporterReceiver = 39,
        // Its lower-left texel is the text colour that goes with the tile set.
        TextColor = 40,
    };
    static constexpr int kCellCount = static_cast<int>(Cell::TextColor) + 1;

    // The cell's texel rectangle, from the texture's lower-left corner.
    static constexpr rt::RectInt CellRect(Cell cell) {
        const int index = static_cast<int>(cell);
        const int column = index % kColumns;
        const int rowFromTop = index / kColumns;
        return {column * kCellTexels, kHeight - (rowFromTop + 1) * kCellTexels, kCellTexels, kCellTexels};
    }

    // A picture of one cell of `texture`, centred, one world unit across.
    static std::shared_ptr<const rt::Sprite> CutSprite(const std::shared_ptr<rt::Texture>& texture,
                                                       Cell cell);
    static std::string CellName(Cell cell);
};

} // namespace brixelo
